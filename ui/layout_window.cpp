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
#include <QResizeEvent>
#include <QSettings>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <algorithm>

#include "ui/asking.h"
#include "ui/file_drops.h"
#include "ui/function_table_model.h"
#include "ui/item_views.h"
#include "ui/placement.h"
#include "ui/scene_view.h"
#include "ui/wrapping_row.h"

namespace ui {
namespace {

using presenter::ControlKind;
using presenter::Id;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// This window's own settings: its size, the table's columns and what the
// session keeps; nothing of the main window's.
QSettings WindowSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("coordcalc"),
                   QStringLiteral("layout-window"));
}
// The columns' widths and order as the header keeps them, under a name of
// this order of the columns: those kept for another would land on the wrong ones.
const QString kColumnsKey = QStringLiteral("table-columns");

// The size the window opens at on a screen with room for it.
constexpr QSize kOpeningSize(1400, 760);

// A cell of the preview's visible rows as the description words and colours it.
QVariant CellOf(const presenter::Preview& preview, int row, int column, Qt::ItemDataRole role) {
  const presenter::ColumnDescription& described = presenter::Columns()[static_cast<std::size_t>(column)];
  const presenter::RowView view = preview.Row(static_cast<std::size_t>(row));
  const std::optional<presenter::Colour> background = presenter::BackgroundOf(presenter::ToneOf(view));
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(presenter::CellText(view, described.column));
    case Qt::BackgroundRole:
      return background ? QVariant(QColor(background->red, background->green, background->blue)) : QVariant();
    case Qt::ForegroundRole:  // the backgrounds are light in every palette
      return background ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::TextAlignmentRole:
      return described.right_aligned ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::ToolTipRole:
      return described.cut_in_middle ? QString::fromStdString(presenter::CellText(view, described.column)) : QVariant();
    default:
      return {};
  }
}

bool AskToConfirmWrite(QWidget* parent, const QString& text) {
  return AskYesOrNo(parent, Utf8(presenter::kWindowTitle), Utf8(presenter::kConfirmQuestion), Utf8(presenter::kConfirmYes),
                    Utf8(presenter::kConfirmNo), text);
}

std::optional<std::filesystem::path> AskInDialog(QWidget* parent, presenter::Question question,
                                                 const std::filesystem::path& start) {
  const presenter::QuestionDescription& asked = presenter::DescriptionOf(question);
  return AskForPath(parent, {Utf8(asked.title), asked.folder, asked.save, Utf8(asked.filter_name)}, start);
}

}  // namespace

LayoutWindow::LayoutWindow(QWidget* owner, WriteConfirmer confirm, PathAsker ask)
    : QWidget(owner, Qt::Window),
      confirm_(confirm ? std::move(confirm) : AskToConfirmWrite),
      ask_(ask ? std::move(ask) : PathAsker(AskInDialog)),
      session_(*this) {
  setObjectName(QStringLiteral("LayoutWindow"));
  setWindowTitle(Utf8(presenter::kWindowTitle));
  setWindowIcon(QIcon(QStringLiteral(":/icons/coordcalc-32.png")));
  setAccessibleName(windowTitle());
  PlaceControls();
  TakeFileDrops(*this, [this](const std::filesystem::path& path) { session_.Dropped(path); });
  QSettings settings = WindowSettings();
  if (!restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray())) {
    resize(kOpeningSize.boundedTo(screen()->availableSize()).expandedTo(minimumSize()));
    CentreWhenFirstShown(*this, CentringArea::WorkArea);
  }
  As<QTableView>(Id::Rows)->horizontalHeader()->restoreState(settings.value(kColumnsKey).toByteArray());
  const presenter::KeptSettings kept = presenter::KeptFrom([&settings](std::string_view key) {
    const QVariant value = settings.value(Utf8(key));
    return value.isValid() ? std::optional(value.toString().toStdString()) : std::nullopt;
  });
  session_.Start(kept);
  WidgetOf(Id::Source)->setFocus();
}

LayoutWindow::~LayoutWindow() {
  if (isVisible()) SaveState();
}

QWidget* LayoutWindow::WidgetOf(Id id) const {
  return std::visit([](auto* widget) -> QWidget* { return widget; }, widgets_[static_cast<std::size_t>(id)]);
}

LayoutWindow::Widget LayoutWindow::Make(const presenter::Control& control) {
  const Id id = control.id;
  const QString text = Utf8(control.text);
  const auto chosen = [this, id](int index) { session_.Chosen(id, index); };
  switch (control.kind) {
    case ControlKind::Label:
      return new QLabel(text, this);
    case ControlKind::Field: {
      auto* field = new QLineEdit(this);
      field->setPlaceholderText(text);
      field->setAcceptDrops(false);  // a dropped folder goes to the window, which loads it
      connect(field, &QLineEdit::textEdited, this,
              [this, id](const QString& typed) { session_.Edited(id, typed.toStdString()); });
      connect(field, &QLineEdit::returnPressed, this, [this, id] { session_.Entered(id); });
      return field;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(text, this);
      connect(button, &QPushButton::clicked, this, [this, id] { session_.Clicked(id); });
      return button;
    }
    case ControlKind::MenuButton: {
      auto* button = new QPushButton(text, this);
      button->setMenu(new QMenu(button));
      for (int i = 0; i < static_cast<int>(control.choices.size()); ++i)
        button->menu()->addAction(Utf8(control.choices[static_cast<std::size_t>(i)].text), this, [=] { chosen(i); });
      return button;
    }
    case ControlKind::Choice: {
      auto* choice = new QComboBox(this);
      for (const presenter::Choice& item : control.choices) choice->addItem(Utf8(item.text));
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
      tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
      connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, tree] {
        if (showing_) return;
        std::vector<std::uint32_t> nodes;
        for (const QModelIndex& picked : tree->selectionModel()->selectedIndexes())
          nodes.push_back(picked.data(Qt::UserRole).toUInt());
        session_.PickNodes(std::move(nodes));
      });
      return tree;
    }
    case ControlKind::Table: {
      QStringList headers;
      for (const presenter::ColumnDescription& column : presenter::Columns()) headers << Utf8(column.header);
      auto* table = new QTableView(this);
      table->setModel(rows_ = new FunctionTableModel(
                          headers, [this] { return static_cast<int>(session_.preview().RowCount()); },
                          [this](int row, int column, Qt::ItemDataRole role) {
                            return CellOf(session_.preview(), row, column, role);
                          },
                          table));
      MakeLongTable(*table);
      for (int i = 0; i < headers.size(); ++i) {
        table->setColumnWidth(i, presenter::Columns()[i].width);
        if (presenter::Columns()[i].cut_in_middle) CutInMiddle(*table, i);
      }
      const auto picked = [this, table] {
        const QModelIndex current = table->currentIndex();
        if (!showing_)
          session_.PickRows(PickedRows(*table->selectionModel()),
                            current.isValid() ? std::optional<std::size_t>(current.row()) : std::nullopt);
      };
      connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, picked);
      connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, picked);
      return table;
    }
    case ControlKind::Excerpt: {
      auto* excerpt = new QTextEdit(this);
      MakeSourceViewer(*excerpt);
      return excerpt;
    }
    case ControlKind::Pictures: {
      auto* pictures = new ScenePane(session_.preview(), this);
      connect(pictures, &ScenePane::rowPicked, this,
              [this](int row) { session_.PickedInPicture(static_cast<std::size_t>(row)); });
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
  Q_UNREACHABLE();
}

// Each band is a row of the window, but the area: side by side the tree, the
// table with the excerpt under it, and the pictures. A label stands before
// its control in a row, above it in the area, and is its buddy. Fields and
// texts take what the others in their row leave; the rest their own width.
// A row too wide for the window goes on on more lines (the window's least
// height follows its width).
void LayoutWindow::PlaceControls() {
  auto* bands = new QVBoxLayout(this);
  auto* area = new QSplitter(Qt::Horizontal, this);
  area->setObjectName(QStringLiteral("Area"));
  area->setChildrenCollapsible(false);
  WrappingRow* row = nullptr;
  QBoxLayout* group = nullptr;
  std::optional<presenter::Band> band;
  QLabel* label = nullptr;        // waiting for its buddy
  QVBoxLayout* column = nullptr;  // of the area, while it waits for a label's control
  QList<int> widths;              // of the area's columns
  for (const presenter::Control& control : presenter::Controls()) {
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
      if ((band = control.band) == presenter::Band::Area)
        bands->addWidget(area, 1);
      else
        bands->addLayout(row = new WrappingRow);
      group = nullptr;
    }
    if (control.band != presenter::Band::Area) {
      const bool fills =
          control.width == 0 && (control.kind == ControlKind::Field || control.kind == ControlKind::Text);
      if (control.width > 0) widget->setFixedWidth(control.width);
      if (fills) {
        widget->setMinimumWidth(presenter::kNarrowestShare);
        widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
      }
      if (!group || presenter::MayBeginLine(control)) group = &row->AddGroup();
      group->addWidget(widget, fills ? 1 : 0);
    } else if (control.kind == ControlKind::Excerpt) {
      auto* under = new QSplitter(Qt::Vertical);
      under->addWidget(area->replaceWidget(area->count() - 1, under));
      under->addWidget(widget);
      under->setStretchFactor(0, 3);
      under->setStretchFactor(1, 1);
    } else {  // a column of the area: a label, or a control under its label or alone
      if (control.width > 0) widget->setMinimumWidth(control.width);
      if (!column) {
        area->addWidget(new QWidget);
        (column = new QVBoxLayout(area->widget(area->count() - 1)))->setContentsMargins(0, 0, 0, 0);
      }
      column->addWidget(widget, control.kind == ControlKind::Label ? 0 : 1);
      if (control.kind == ControlKind::Label) continue;
      column = nullptr;
      // A wider window widens the table; the tree and the pictures keep their width. Sizes
      // count as shares: the table's outweighs the others', which then keep their least width.
      area->setStretchFactor(area->count() - 1, control.width == 0 ? 1 : 0);
      widths << (control.width > 0 ? control.width : QWIDGETSIZE_MAX);
    }
  }
  area->setSizes(widths);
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
        if constexpr (requires { widget->setCurrentIndex(0); })
          widget->setCurrentIndex(index);
        else if constexpr (requires { widget->setChecked(true); })
          widget->setChecked(index != 0);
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
  std::vector<TreeNode> nodes;
  for (const presenter::ElementNode& node : session_.Tree().Nodes())
    nodes.push_back({node.parent == node.kNone ? std::nullopt : std::optional<std::size_t>(node.parent),
                     Utf8(node.path), Utf8(node.label)});
  showing_ = true;
  if (ShowTree(*tree_, items_, nodes)) As<QTreeView>(Id::Tree)->expandToDepth(2);  // the file, its root, its windows
  QItemSelection picked;
  for (const std::uint32_t node : session_.PickedNodes()) picked.select(items_[node]->index(), items_[node]->index());
  As<QTreeView>(Id::Tree)->selectionModel()->select(picked, QItemSelectionModel::ClearAndSelect);
  showing_ = false;
}

void LayoutWindow::ExcerptChanged() {
  std::vector<SourceLine> lines;
  for (const presenter::ExcerptLine& line : session_.Excerpt()) {
    const std::string_view text = line.text;
    const presenter::Colour mark = presenter::MarkOf(line.adapted);
    lines.push_back({line.adapted ? QStringLiteral("→") : QString::number(line.number),
                     Utf8(text.substr(0, line.mark_begin)), Utf8(text.substr(line.mark_begin, line.mark_size)),
                     Utf8(text.substr(line.mark_begin + line.mark_size)), QColor(mark.red, mark.green, mark.blue)});
  }
  ShowSourceLines(*As<QTextEdit>(Id::Excerpt), lines);
  const std::optional<std::size_t> current = session_.CurrentRow();
  As<ScenePane>(Id::Pictures)->Show(current ? std::optional(session_.preview().RefAt(*current)) : std::nullopt);
}

void LayoutWindow::SetProgress(std::size_t done, std::size_t total) {
  As<QProgressBar>(Id::Bar)->setRange(0, static_cast<int>(std::max<std::size_t>(total, 1)));
  As<QProgressBar>(Id::Bar)->setValue(static_cast<int>(done));
}

bool LayoutWindow::Confirm(std::string_view details) { return confirm_(this, Utf8(details)); }

std::optional<std::filesystem::path> LayoutWindow::Ask(presenter::Question question, const std::filesystem::path& start) {
  return ask_(this, question, start);
}

void LayoutWindow::Wake() {
  QMetaObject::invokeMethod(this, [this] { session_.RunPosted(); }, Qt::QueuedConnection);
}

// The rows take more lines in a narrower window: it is never lower than they
// and the area's least height need at its width. Qt keeps a window's least
// height from its layout's least size, which does not know the width.
void LayoutWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  setMinimumHeight(layout()->totalMinimumHeightForWidth(width()));
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
  SaveState();
  QWidget::closeEvent(event);
}

void LayoutWindow::SaveState() {
  QSettings settings = WindowSettings();
  settings.setValue(QStringLiteral("geometry"), saveGeometry());
  settings.setValue(kColumnsKey, As<QTableView>(Id::Rows)->horizontalHeader()->saveState());
  for (const auto& [key, text] : presenter::EntriesOf(session_.Kept())) settings.setValue(Utf8(key), Utf8(text));
}

}  // namespace ui
