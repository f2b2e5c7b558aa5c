#include "ui/layout_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <algorithm>
#include <stdexcept>

#include "ui/asking.h"
#include "ui/file_drops.h"
#include "ui/function_table_model.h"
#include "ui/item_views.h"
#include "ui/scene_view.h"

namespace ui {
namespace {

using filewin::ControlKind;
using filewin::Id;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// This window's own settings: its size, the table's columns and what the
// session keeps; nothing of the main window's.
QSettings WindowSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("coordcalc"),
                   QStringLiteral("layout-window"));
}

std::optional<QColor> ColourOf(filewin::Tone tone) {
  const std::optional<filewin::Colour> colour = filewin::BackgroundOf(tone);
  return colour ? std::optional(QColor(colour->red, colour->green, colour->blue)) : std::nullopt;
}

// A cell of the preview's visible rows as the description words and colours it.
QVariant CellOf(const filewin::Preview& preview, int row, int column, Qt::ItemDataRole role) {
  const filewin::ColumnDescription& described = filewin::Columns()[static_cast<std::size_t>(column)];
  const filewin::RowView view = preview.Row(static_cast<std::size_t>(row));
  const std::optional<QColor> background = ColourOf(filewin::ToneOf(view));
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(filewin::CellText(view, described.column));
    case Qt::BackgroundRole:
      return background ? QVariant(*background) : QVariant();
    case Qt::ForegroundRole:  // the backgrounds are light in every palette
      return background ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::TextAlignmentRole:
      return described.right_aligned ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
      return {};
  }
}

// A line of the excerpt as rich text, its number marked: light red as read,
// light green as it will be written (the description has no colours for the
// marks yet: asked for).
QString ExcerptHtml(const filewin::ExcerptLine& line) {
  const std::string_view text = line.text;
  const QString mark = Utf8(text.substr(line.mark_begin, line.mark_size)).toHtmlEscaped();
  const QColor colour = line.adapted ? QColor(0xb8, 0xe8, 0xb8) : QColor(0xf8, 0xc0, 0xc0);
  QString html = (line.adapted ? QStringLiteral("     →") : QStringLiteral("%1").arg(line.number, 6)) +
                 QStringLiteral("  ") + Utf8(text.substr(0, line.mark_begin)).toHtmlEscaped();
  if (line.mark_size > 0)
    html += QStringLiteral("<span style=\"background-color:%1; color:#000000\"><b>%2</b></span>")
                .arg(colour.name(), mark);
  return html + Utf8(text.substr(line.mark_begin + line.mark_size)).toHtmlEscaped();
}

bool AskToConfirmWrite(QWidget* parent, const QString& text) {
  return AskYesOrNo(parent, Utf8(filewin::kWindowTitle), Utf8(filewin::kConfirmQuestion),
                    Utf8(filewin::kConfirmYes), Utf8(filewin::kConfirmNo), text);
}

std::optional<std::filesystem::path> AskInDialog(QWidget* parent, filewin::Question question,
                                                 const std::filesystem::path& start) {
  const filewin::QuestionDescription& asked = filewin::DescriptionOf(question);
  return AskForPath(parent, {Utf8(asked.title), asked.folder, asked.save, Utf8(asked.filter_name)}, start);
}

}  // namespace

LayoutWindow::LayoutWindow(QWidget* owner, WriteConfirmer confirm, PathAsker ask)
    : QWidget(owner, Qt::Window),
      confirm_(confirm ? std::move(confirm) : AskToConfirmWrite),
      ask_(ask ? std::move(ask) : PathAsker(AskInDialog)),
      session_(*this) {
  setObjectName(QStringLiteral("LayoutWindow"));
  setWindowTitle(Utf8(filewin::kWindowTitle));
  setWindowIcon(QIcon(QStringLiteral(":/icons/coordcalc-32.png")));
  setAccessibleName(windowTitle());
  PlaceControls();
  TakeFileDrops(*this, [this](const std::filesystem::path& path) { Guarded([&] { session_.Dropped(path); }); });
  QSettings settings = WindowSettings();
  if (!restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray())) resize(1400, 760);
  As<QTableView>(Id::Rows)->horizontalHeader()->restoreState(settings.value(QStringLiteral("columns")).toByteArray());
  const filewin::KeptSettings kept = filewin::KeptFrom([&settings](std::string_view key) {
    const QVariant value = settings.value(Utf8(key));
    return value.isValid() ? std::optional(value.toString().toStdString()) : std::nullopt;
  });
  Guarded([&] { session_.Start(kept); });
  WidgetOf(Id::Source)->setFocus();
}

LayoutWindow::~LayoutWindow() {
  if (isVisible()) SaveState();
}

QWidget* LayoutWindow::WidgetOf(Id id) const {
  return std::visit([](auto* widget) -> QWidget* { return widget; }, widgets_[static_cast<std::size_t>(id)]);
}

LayoutWindow::Widget LayoutWindow::Make(const filewin::Control& control) {
  const Id id = control.id;
  const QString text = Utf8(control.text);
  const auto chosen = [this, id](int index) { Guarded([&] { session_.Chosen(id, index); }); };
  switch (control.kind) {
    case ControlKind::Label:
      return new QLabel(text, this);
    case ControlKind::Field: {
      auto* field = new QLineEdit(this);
      field->setPlaceholderText(text);
      field->setAcceptDrops(false);  // a dropped folder goes to the window, which loads it
      connect(field, &QLineEdit::textEdited, this,
              [this, id](const QString& typed) { Guarded([&] { session_.Edited(id, typed.toStdString()); }); });
      connect(field, &QLineEdit::returnPressed, this, [this, id] { Guarded([&] { session_.Entered(id); }); });
      return field;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(text, this);
      connect(button, &QPushButton::clicked, this, [this, id] { Guarded([&] { session_.Clicked(id); }); });
      return button;
    }
    case ControlKind::MenuButton: {
      auto* button = new QPushButton(text, this);
      button->setMenu(new QMenu(button));
      for (int i = 0; i < static_cast<int>(control.choices.size()); ++i)
        button->menu()->addAction(Utf8(control.choices[static_cast<std::size_t>(i)]), this, [=] { chosen(i); });
      return button;
    }
    case ControlKind::Choice: {
      auto* choice = new QComboBox(this);
      for (const std::string_view item : control.choices) choice->addItem(Utf8(item));
      connect(choice, &QComboBox::activated, this, chosen);  // the user's picks, even of the item shown
      return choice;
    }
    case ControlKind::Check: {
      auto* check = new QCheckBox(text, this);
      connect(check, &QCheckBox::clicked, this, [=](bool on) { chosen(on ? 1 : 0); });
      return check;
    }
    case ControlKind::Tree: {
      auto* tree = new QTreeView(this);
      tree->setModel(tree_ = new QStandardItemModel(tree));
      tree->setHeaderHidden(true);
      tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
      tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
      connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, &LayoutWindow::ForwardNodePicks);
      return tree;
    }
    case ControlKind::Table: {
      QStringList headers;
      for (const filewin::ColumnDescription& column : filewin::Columns()) headers << Utf8(column.header);
      auto* table = new QTableView(this);
      table->setModel(rows_ = new FunctionTableModel(
                          headers, [this] { return static_cast<int>(session_.preview().RowCount()); },
                          [this](int row, int column, Qt::ItemDataRole role) {
                            return CellOf(session_.preview(), row, column, role);
                          },
                          table));
      MakeLongTable(*table);
      for (int i = 0; i < headers.size(); ++i) table->setColumnWidth(i, filewin::Columns()[i].width);
      connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &LayoutWindow::ForwardRowPicks);
      connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &LayoutWindow::ForwardRowPicks);
      return table;
    }
    case ControlKind::Excerpt: {
      auto* excerpt = new QTextEdit(this);
      MakeSourceViewer(*excerpt);
      return excerpt;
    }
    case ControlKind::Pictures: {
      auto* pictures = new ScenePane(session_.preview(), this);
      connect(pictures, &ScenePane::rowPicked, this, [this](int row) {
        Guarded([&] { session_.PickedInPicture(static_cast<std::size_t>(row)); });
      });
      return pictures;
    }
    case ControlKind::Text: {
      auto* line = new QLabel(this);
      line->setWordWrap(true);
      line->setTextInteractionFlags(Qt::TextSelectableByMouse);
      return line;
    }
    case ControlKind::Bar:
      return new QProgressBar(this);
  }
  throw std::logic_error("a control of no known kind");
}

// Each band is a row of the window, but the area: side by side the tree, the
// table with the excerpt under it, and the pictures. A label stands before
// its control in a row, above it in the area, and is its buddy. Fields and
// texts take what the others in their row leave; the rest their own width.
void LayoutWindow::PlaceControls() {
  auto* bands = new QVBoxLayout(this);
  auto* area = new QSplitter(Qt::Horizontal, this);
  area->setObjectName(QStringLiteral("Area"));
  area->setChildrenCollapsible(false);
  QHBoxLayout* row = nullptr;
  std::optional<filewin::Band> band;
  QLabel* label = nullptr;          // waiting for its buddy
  QVBoxLayout* labelled = nullptr;  // a column of the area under its label
  QList<int> widths;                // of the area's columns
  for (const filewin::Control& control : filewin::Controls()) {
    widgets_[static_cast<std::size_t>(control.id)] = Make(control);
    QWidget* widget = WidgetOf(control.id);
    widget->setObjectName(Utf8(control.object_name));
    // A text's own words are what a screen reader should hear of it; its meaning goes aside.
    if (!control.accessible_name.empty())
      control.kind == ControlKind::Text ? widget->setAccessibleDescription(Utf8(control.accessible_name))
                                        : widget->setAccessibleName(Utf8(control.accessible_name));
    if (label) label->setBuddy(widget);
    label = control.kind == ControlKind::Label ? As<QLabel>(control.id) : nullptr;
    if (band != control.band) {
      if ((band = control.band) == filewin::Band::Area) bands->addWidget(area, 1);
      else bands->addLayout(row = new QHBoxLayout);
    }
    if (control.band != filewin::Band::Area) {
      if (control.width > 0) widget->setFixedWidth(control.width);
      const bool fills = control.kind == ControlKind::Field || control.kind == ControlKind::Text;
      row->addWidget(widget, control.width == 0 && fills ? 1 : 0);
    } else if (control.kind == ControlKind::Excerpt) {
      auto* under = new QSplitter(Qt::Vertical);
      under->addWidget(area->replaceWidget(area->count() - 1, under));
      under->addWidget(widget);
      under->setStretchFactor(0, 3);
      under->setStretchFactor(1, 1);
    } else {
      if (control.width > 0) widget->setMinimumWidth(control.width);
      if (labelled) {
        labelled->addWidget(widget, 1);
        labelled = nullptr;
      } else if (label) {  // a column of the area begins with its label
        auto* column = new QWidget;
        (labelled = new QVBoxLayout(column))->setContentsMargins(0, 0, 0, 0);
        labelled->addWidget(widget);
        area->addWidget(column);
        continue;
      } else {
        area->addWidget(widget);
      }
      // A wider window widens the table; the tree and the pictures keep their width. Sizes
      // count as shares: the table's outweighs the others', which then keep their least width.
      area->setStretchFactor(area->count() - 1, control.width == 0 ? 1 : 0);
      widths << (control.width > 0 ? control.width : QWIDGETSIZE_MAX);
    }
  }
  area->setSizes(widths);
}

void LayoutWindow::ForwardRowPicks() {
  if (showing_) return;
  const QModelIndex current = As<QTableView>(Id::Rows)->currentIndex();
  Guarded([&] {
    session_.PickRows(PickedRows(*As<QTableView>(Id::Rows)->selectionModel()),
                      current.isValid() ? std::optional<std::size_t>(current.row()) : std::nullopt);
  });
}

void LayoutWindow::ForwardNodePicks() {
  if (showing_) return;
  std::vector<std::uint32_t> nodes;
  for (const QModelIndex& picked : As<QTreeView>(Id::Tree)->selectionModel()->selectedIndexes())
    nodes.push_back(picked.data(Qt::UserRole).toUInt());
  std::sort(nodes.begin(), nodes.end());
  Guarded([&] { session_.PickNodes(std::move(nodes)); });
}

// Runs one handler to its end: an error that escapes the session (out of
// memory, a file system failing in a way not foreseen) is shown in the
// status line instead of passing through Qt's frames.
template <class Handler>
void LayoutWindow::Guarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    As<QLabel>(Id::Status)->setText(Utf8(filewin::kErrorPrefix) + QString::fromLocal8Bit(error.what()));
  }
}

void LayoutWindow::SetText(Id id, std::string_view text) {
  std::visit(
      [text](auto* widget) {
        if constexpr (requires { widget->setText(QString()); }) widget->setText(Utf8(text));
      },
      widgets_[static_cast<std::size_t>(id)]);
}

void LayoutWindow::SetEnabled(Id id, bool enabled) { WidgetOf(id)->setEnabled(enabled); }

void LayoutWindow::SetChoice(Id id, int index) {
  std::visit(
      [index](auto* widget) {
        if constexpr (requires { widget->setCurrentIndex(0); }) widget->setCurrentIndex(index);
        else if constexpr (requires { widget->setChecked(true); }) widget->setChecked(index != 0);
      },
      widgets_[static_cast<std::size_t>(id)]);
}

void LayoutWindow::RowsChanged() {
  QItemSelectionModel* picks = As<QTableView>(Id::Rows)->selectionModel();
  showing_ = true;
  rows_->Reset();
  picks->select(RowSelection(*rows_, session_.PickedRows()), QItemSelectionModel::ClearAndSelect);
  if (const std::optional<std::size_t> current = session_.CurrentRow()) {
    picks->setCurrentIndex(rows_->index(static_cast<int>(*current), 0), QItemSelectionModel::NoUpdate);
    As<QTableView>(Id::Rows)->scrollTo(picks->currentIndex());
  }
  showing_ = false;
}

void LayoutWindow::TreeChanged() {
  QTreeView* view = As<QTreeView>(Id::Tree);
  const std::span<const filewin::ElementNode> nodes = session_.Tree().Nodes();
  constexpr int kPath = Qt::UserRole + 1;
  showing_ = true;
  // New labels for the same nodes keep the items, and with them what the user opened.
  if (items_.size() != nodes.size() || !std::equal(nodes.begin(), nodes.end(), items_.begin(), [](auto& node, auto* item) {
        return item->data(kPath).toString() == Utf8(node.path);
      })) {
    tree_->clear();
    items_.clear();
    for (const filewin::ElementNode& node : nodes) {  // each after its parent
      auto* item = new QStandardItem;
      item->setData(static_cast<uint>(items_.size()), Qt::UserRole);
      item->setData(Utf8(node.path), kPath);
      (node.parent == filewin::ElementNode::kNone ? tree_->invisibleRootItem() : items_[node.parent])->appendRow(item);
      items_.push_back(item);
    }
    view->expandToDepth(2);  // the file, its root and the windows in it
  }
  for (std::size_t node = 0; node < nodes.size(); ++node) items_[node]->setText(Utf8(nodes[node].label));
  QItemSelection picked;
  for (const std::uint32_t node : session_.PickedNodes()) picked.select(items_[node]->index(), items_[node]->index());
  view->selectionModel()->select(picked, QItemSelectionModel::ClearAndSelect);
  showing_ = false;
}

void LayoutWindow::ExcerptChanged() {
  QStringList lines;
  for (const filewin::ExcerptLine& line : session_.Excerpt()) lines << ExcerptHtml(line);
  As<QTextEdit>(Id::Excerpt)->setHtml(QStringLiteral("<pre>") + lines.join(QLatin1Char('\n')) + QStringLiteral("</pre>"));
  const std::optional<std::size_t> current = session_.CurrentRow();
  As<ScenePane>(Id::Pictures)->Show(current ? std::optional(session_.preview().RefAt(*current)) : std::nullopt);
}

void LayoutWindow::SetProgress(std::size_t done, std::size_t total) {
  As<QProgressBar>(Id::Bar)->setRange(0, static_cast<int>(std::max<std::size_t>(total, 1)));
  As<QProgressBar>(Id::Bar)->setValue(static_cast<int>(done));
}

bool LayoutWindow::Confirm(std::string_view details) { return confirm_(this, Utf8(details)); }

std::optional<std::filesystem::path> LayoutWindow::Ask(filewin::Question question,
                                                       const std::filesystem::path& start) {
  return ask_(this, question, start);
}

void LayoutWindow::Wake() {
  QMetaObject::invokeMethod(this, [this] { Guarded([this] { session_.RunPosted(); }); }, Qt::QueuedConnection);
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
  SaveState();
  QWidget::closeEvent(event);
}

void LayoutWindow::SaveState() {
  QSettings settings = WindowSettings();
  settings.setValue(QStringLiteral("geometry"), saveGeometry());
  settings.setValue(QStringLiteral("columns"), As<QTableView>(Id::Rows)->horizontalHeader()->saveState());
  for (const auto& [key, text] : filewin::EntriesOf(session_.Kept())) settings.setValue(Utf8(key), Utf8(text));
}

}  // namespace ui
