/*
 * Draws one scene in two versions, Before and After, and turns mouse clicks into row picks. The
 * pane owns the pictures presenter, and both pictures read from it by reference, so they show the
 * same state. Show() moves the presenter on first, then refills the labels and refreshes the
 * pictures that changed. Painting and hit testing share one canvas-to-widget transform, so a click
 * is tested against the geometry as drawn. A pick only leaves as a signal; nothing is highlighted
 * here until Show() is called.
 */
#include "ui/scene_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace ui {
namespace {

constexpr double kMargin = 6;  // pixels around the canvas: room for what lies just beyond it

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QColor Native(const scene::Colour& colour, std::uint8_t alpha = 255) {
  return QColor(colour.red, colour.green, colour.blue, alpha);
}

QPen PenOf(const std::optional<scene::Pen>& pen) {
  if (!pen) return Qt::NoPen;
  QPen drawn(Native(pen->colour), pen->width, Qt::SolidLine);
  // Qt counts dash lengths in pen widths, so a pen of width 2 doubles both on screen.
  if (pen->dashed) drawn.setDashPattern({scene::kDashOn, scene::kDashOff});
  return drawn;
}

// A texture's piece of its image, without copying the pixels.
void DrawTexture(QPainter& painter, const QRectF& target, const scene::TexturePiece& piece) {
  const scene::Image& image = *piece.image;
  // The QImage borrows the pixel buffer, which must stay alive until drawImage returns. Rows are
  // packed at four bytes a pixel: an image 100 wide has 400 bytes per row.
  const QImage view(image.rgba.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888);
  painter.drawImage(target, view, QRectF(piece.source.left, piece.source.top, piece.source.width, piece.source.height));
}

}  // namespace

// The presenter is kept by reference, so it must outlive any painting or click.
ScenePicture::ScenePicture(const presenter::Pictures& pictures, scene::Version version, QWidget* parent)
    : QWidget(parent), pictures_(pictures), version_(version) {
  const presenter::PictureTexts texts = presenter::TextsOf(version);
  setObjectName(version == scene::Version::Before ? QStringLiteral("BeforePicture") : QStringLiteral("AfterPicture"));
  setAccessibleName(Utf8(texts.accessible_name));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize ScenePicture::sizeHint() const { return {440, 250}; }
QSize ScenePicture::minimumSizeHint() const { return {160, 120}; }

QTransform ScenePicture::CanvasToWidget() const {
  const scene::Canvas& canvas = pictures_.scene().CanvasIn(version_);
  // The tighter side decides. A 1000 x 500 canvas in a 440 x 250 widget gives min(0.428, 0.476) =
  // 0.428, hence left 6 and top 18. The floor of 0.01 keeps the transform invertible when the
  // widget is smaller than its margins.
  const double scale = std::max(0.01, std::min((width() - 2 * kMargin) / canvas.width,
                                               (height() - 2 * kMargin) / canvas.height));
  const double left = (width() - canvas.width * scale) / 2;
  const double top = (height() - canvas.height * scale) / 2;
  return QTransform(scale, 0, 0, scale, left, top);
}

QPointF ScenePicture::WidgetPoint(double x, double y) const { return CanvasToWidget().map(QPointF(x, y)); }

void ScenePicture::Refresh() {
  const std::optional<std::size_t> picked = pictures_.Highlighted();
  const scene::Scene& scene = pictures_.scene();
  setAccessibleDescription(picked ? Utf8(scene.PathOf(scene.Elements()[*picked])) : QString());
  update();
}

// The pictures presenter's shapes, bottom to top.
void ScenePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Native(scene::kBackground));
  // Shapes are mapped one by one and the painter stays untransformed, so pen widths and dot radii
  // do not scale with the canvas.
  const QTransform transform = CanvasToWidget();
  for (const scene::Shape& shape : pictures_.Shapes(version_)) {
    const scene::Rect& r = shape.rect;
    const scene::Style& style = shape.style;
    painter.setPen(PenOf(style.pen));
    painter.setBrush(style.fill_alpha == 0 ? QBrush(Qt::NoBrush) : QBrush(Native(style.fill, style.fill_alpha)));
    switch (shape.kind) {
      case scene::ShapeKind::Canvas:
      case scene::ShapeKind::Box:
        painter.drawRect(transform.mapRect(QRectF(r.left, r.top, r.width, r.height)));
        break;
      case scene::ShapeKind::Texture:
        DrawTexture(painter, transform.mapRect(QRectF(r.left, r.top, r.width, r.height)), *shape.texture);
        break;
      case scene::ShapeKind::EdgeDot:
        // Only the rectangle's corner counts here: it is the dot's centre.
        painter.drawEllipse(transform.map(QPointF(r.left, r.top)), scene::kDotRadius, scene::kDotRadius);
        break;
    }
  }
}

void ScenePicture::mousePressEvent(QMouseEvent* event) {
  // Undoes the drawing transform: with scale 0.428, left 6 and top 18, a click at (220, 125) is
  // canvas point (500, 250).
  const QPointF at = CanvasToWidget().inverted().map(event->position());
  if (const std::optional<std::size_t> row = pictures_.RowAt(version_, at.x(), at.y()))
    emit rowPicked(static_cast<int>(*row));
}

ScenePane::ScenePane(const presenter::Preview& preview, QWidget* parent)
    : QWidget(parent), pictures_(preview, scene::DecodeDds) {
  setObjectName(QStringLiteral("Pictures"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  file_ = new QLabel(this);
  file_->setObjectName(QStringLiteral("PicturesFile"));
  layout->addWidget(file_);
  for (const scene::Version version : {scene::Version::Before, scene::Version::After}) {
    auto* picture = new ScenePicture(pictures_, version, this);
    auto* caption = new QLabel(Utf8(presenter::TextsOf(version).caption), this);
    caption->setBuddy(picture);
    layout->addWidget(caption);
    // Only the pictures stretch, so they share the spare height equally.
    layout->addWidget(picture, 1);
    connect(picture, &ScenePicture::rowPicked, this, &ScenePane::rowPicked);
    (version == scene::Version::Before ? before_ : after_) = picture;
  }
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("TextureNote"));
  note_->setWordWrap(true);
  layout->addWidget(note_);
}

void ScenePane::Show(std::optional<presenter::RowRef> picked) {
  // Must come first: the texts and Changed() below are read from the presenter's new state.
  pictures_.Show(picked);
  file_->setText(Utf8(pictures_.FileName()));
  note_->setText(Utf8(pictures_.TextureNote()));
  if (pictures_.Changed(scene::Version::Before)) before_->Refresh();
  if (pictures_.Changed(scene::Version::After)) after_->Refresh();
}

}  // namespace ui
