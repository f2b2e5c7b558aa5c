#include "ui/scene_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {
namespace {

constexpr double kMargin = 6;  // pixels around the canvas: room for what lies just beyond it

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QColor ColourOf(scene::State state) {
  switch (state) {
    case scene::State::Kept: return QColor(0x77, 0x77, 0x77);
    case scene::State::Changed: return QColor(0x1e, 0x6f, 0xd9);
    case scene::State::Warned: return QColor(0xe0, 0x70, 0x00);
  }
  return Qt::gray;
}

const QColor kOffScreen(0xd0, 0x10, 0x10);
const QColor kHighlight(0xff, 0xb3, 0x00);

// A texture's piece of its image, without copying the pixels.
void DrawTexture(QPainter& painter, const QRectF& target, const scene::TexturePiece& piece) {
  const scene::Image& image = *piece.image;
  const QImage view(image.rgba.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888);
  painter.drawImage(target, view, QRectF(piece.source.left, piece.source.top, piece.source.width, piece.source.height));
}

}  // namespace

ScenePicture::ScenePicture(const filewin::Pictures& pictures, scene::Version version, QWidget* parent)
    : QWidget(parent), pictures_(pictures), version_(version) {
  const filewin::PictureTexts texts = filewin::TextsOf(version);
  setObjectName(version == scene::Version::Before ? QStringLiteral("BeforePicture") : QStringLiteral("AfterPicture"));
  setAccessibleName(Utf8(texts.accessible_name));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize ScenePicture::sizeHint() const { return {440, 250}; }
QSize ScenePicture::minimumSizeHint() const { return {160, 120}; }

QTransform ScenePicture::CanvasToWidget() const {
  const scene::Canvas& canvas = pictures_.scene().CanvasIn(version_);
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

void ScenePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0xe8, 0xe8, 0xe8));
  const scene::Scene& scene = pictures_.scene();
  const scene::Canvas& canvas = scene.CanvasIn(version_);
  const QTransform transform = CanvasToWidget();
  const QRectF shown = transform.mapRect(QRectF(0, 0, canvas.width, canvas.height));
  painter.fillRect(shown, Qt::white);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(shown);

  const auto elements = scene.Elements();
  const auto draw = [&](std::size_t i, bool highlighted) {
    const scene::Element& e = elements[i];
    const scene::Rect& r = scene::Scene::RectIn(e, version_);
    const QRectF target = transform.mapRect(QRectF(r.left, r.top, r.width, r.height));
    const bool off = scene::Scene::OffScreenIn(e, version_);
    const scene::TexturePiece* texture = pictures_.TextureOf(i);
    if (texture && !highlighted) DrawTexture(painter, target, *texture);
    QColor colour = highlighted ? kHighlight : ColourOf(e.state);
    QPen pen(off && !highlighted ? kOffScreen : colour, highlighted ? 3 : 1, off ? Qt::DashLine : Qt::SolidLine);
    colour.setAlpha(highlighted ? 90 : texture ? 0 : 28);
    painter.setPen(pen);
    painter.setBrush(colour);
    painter.drawRect(target);
    if (off && !target.intersects(shown)) {
      // Wholly off the canvas: a mark on its edge, toward the element.
      const QPointF toward(std::clamp(target.center().x(), shown.left(), shown.right()),
                           std::clamp(target.center().y(), shown.top(), shown.bottom()));
      painter.setPen(Qt::NoPen);
      painter.setBrush(kOffScreen);
      painter.drawEllipse(toward, 4, 4);
    }
  };
  for (std::size_t i = 0; i < elements.size(); ++i) draw(i, false);
  if (const std::optional<std::size_t> picked = pictures_.Highlighted()) draw(*picked, true);
}

void ScenePicture::mousePressEvent(QMouseEvent* event) {
  const QPointF at = CanvasToWidget().inverted().map(event->position());
  if (const std::optional<std::size_t> row = pictures_.RowAt(version_, at.x(), at.y()))
    emit rowPicked(static_cast<int>(*row));
}

ScenePane::ScenePane(const filewin::Preview& preview, QWidget* parent)
    : QWidget(parent), pictures_(preview, scene::DecodeDds) {
  setObjectName(QStringLiteral("Pictures"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  file_ = new QLabel(this);
  file_->setObjectName(QStringLiteral("PicturesFile"));
  layout->addWidget(file_);
  for (const scene::Version version : {scene::Version::Before, scene::Version::After}) {
    auto* picture = new ScenePicture(pictures_, version, this);
    auto* caption = new QLabel(Utf8(filewin::TextsOf(version).caption), this);
    caption->setBuddy(picture);
    layout->addWidget(caption);
    layout->addWidget(picture, 1);
    connect(picture, &ScenePicture::rowPicked, this, &ScenePane::rowPicked);
    (version == scene::Version::Before ? before_ : after_) = picture;
  }
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("TextureNote"));
  note_->setWordWrap(true);
  layout->addWidget(note_);
}

void ScenePane::Show(std::optional<filewin::RowRef> picked) {
  pictures_.Show(picked);
  file_->setText(Utf8(pictures_.FileName()));
  note_->setText(Utf8(pictures_.TextureNote()));
  if (pictures_.Changed(scene::Version::Before)) before_->Refresh();
  if (pictures_.Changed(scene::Version::After)) after_->Refresh();
}

}  // namespace ui
