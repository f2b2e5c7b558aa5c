#include "ui/layout_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include "layout/file_io.h"
#include "presenter/kept_settings.h"
#include "ui/layout_rows_model.h"
#include "ui/scene_view.h"

namespace ui {
namespace {

constexpr std::size_t kExcerptRadius = 3;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::filesystem::path PathOf(const QString& text) { return std::filesystem::path(text.toStdU16String()); }

// This window's own settings: its size and the table's columns, nothing of the main window.
QSettings WindowSettings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("coordcalc"),
                   QStringLiteral("layout-window"));
}

long double SizeIn(const QLineEdit* field) {
  // An unreadable size counts as none: the presenter then says what is missing.
  return filewin::ReadSize(field->text().trimmed().toStdString()).value_or(0);
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

QLineEdit* SizeField(const char* name, const QString& accessible_name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setAccessibleName(accessible_name);
  field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000000000")));
  return field;
}

// A line of the excerpt as rich text, its number marked.
QString ExcerptHtml(const filewin::ExcerptLine& line) {
  const std::string_view text = line.text;
  const QString head = Utf8(text.substr(0, line.mark_begin)).toHtmlEscaped();
  const QString mark = Utf8(text.substr(line.mark_begin, line.mark_size)).toHtmlEscaped();
  const QString tail = Utf8(text.substr(line.mark_begin + line.mark_size)).toHtmlEscaped();
  const QString colour = line.adapted ? QStringLiteral("#b8e8b8") : QStringLiteral("#f8c0c0");
  const QString number = line.adapted ? QStringLiteral("     →") : QStringLiteral("%1").arg(line.number, 6);
  QString html = number.toHtmlEscaped() + QStringLiteral("  ") + head;
  if (line.mark_size > 0)
    html += QStringLiteral("<span style=\"background-color:%1; color:#000000\"><b>%2</b></span>").arg(colour, mark);
  return html + tail;
}

}  // namespace

bool AskToConfirmWrite(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Пересчёт файлов разметки"),
                  QStringLiteral("Записать пересчитанные файлы?"), QMessageBox::NoButton, parent);
  QPushButton* write = box.addButton(QStringLiteral("Записать"), QMessageBox::AcceptRole);
  box.setDefaultButton(box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole));
  // A long list goes behind "Show Details…"; the first lines are seen at once.
  const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  constexpr int kShownLines = 15;
  box.setInformativeText(lines.mid(0, kShownLines).join(QLatin1Char('\n')) +
                         (lines.size() > kShownLines ? QStringLiteral("\n…") : QString()));
  if (lines.size() > kShownLines) box.setDetailedText(text);
  box.exec();
  return box.clickedButton() == write;
}

LayoutWindow::LayoutWindow(QWidget* owner, WriteConfirmer confirm)
    : QWidget(owner, Qt::Window), confirm_(std::move(confirm)) {
  setObjectName(QStringLiteral("LayoutWindow"));
  setWindowTitle(QStringLiteral("Пересчёт файлов разметки"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/coordcalc-32.png")));
  setAccessibleName(windowTitle());
  setAcceptDrops(true);
  CreateControls();
  WireEvents();
  RestoreState();
  ApplySettings();
  // The folder of the last run, when it is still there.
  std::error_code error;
  if (!loaded_folder_.isEmpty() && std::filesystem::exists(PathOf(loaded_folder_), error)) LoadSource(loaded_folder_);
}

LayoutWindow::~LayoutWindow() {
  if (isVisible()) SaveState();
}

void LayoutWindow::CreateControls() {
  auto* layout = new QVBoxLayout(this);

  source_ = new QLineEdit(this);
  source_->setObjectName(QStringLiteral("SourcePath"));
  source_->setAccessibleName(QStringLiteral("Файл или папка с файлами разметки"));
  source_->setPlaceholderText(QStringLiteral("Путь к файлу или папке; Enter загружает"));
  // Dropped files go to the window, which loads them, not into the text.
  source_->setAcceptDrops(false);
  browse_ = new QPushButton(QStringLiteral("&Обзор…"), this);
  browse_->setObjectName(QStringLiteral("BrowseSource"));
  browse_->setAccessibleName(QStringLiteral("Обзор"));
  auto* browse_menu = new QMenu(browse_);
  browse_menu->addAction(QStringLiteral("&Папка…"), this, [this] { BrowseSource(true); });
  browse_menu->addAction(QStringLiteral("&Файл…"), this, [this] { BrowseSource(false); });
  browse_->setMenu(browse_menu);
  auto* source_row = new QHBoxLayout;
  source_row->addWidget(BuddyLabel(QStringLiteral("&Источник:"), source_, this));
  source_row->addWidget(source_, 1);
  source_row->addWidget(browse_);
  layout->addLayout(source_row);

  from_width_ = SizeField("FromWidth", QStringLiteral("Исходная ширина"), this);
  from_height_ = SizeField("FromHeight", QStringLiteral("Исходная высота"), this);
  to_width_ = SizeField("ToWidth", QStringLiteral("Новая ширина"), this);
  to_height_ = SizeField("ToHeight", QStringLiteral("Новая высота"), this);
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("Kind"));
  kind_->setAccessibleName(QStringLiteral("Вид пересчёта"));
  for (const filewin::KindChoice& choice : filewin::kKindChoices) kind_->addItem(Utf8(choice.text));
  exact_ = new QCheckBox(QStringLiteral("&точные коэффициенты"), this);
  exact_->setObjectName(QStringLiteral("ExactFactors"));
  exact_->setAccessibleName(QStringLiteral("точные коэффициенты"));
  filter_ = new QComboBox(this);
  filter_->setObjectName(QStringLiteral("Filter"));
  filter_->setAccessibleName(QStringLiteral("Какие строки показать"));
  filter_->addItems({QStringLiteral("все"), QStringLiteral("только предупреждения"), QStringLiteral("только ошибки")});
  auto* inputs_row = new QHBoxLayout;
  inputs_row->addWidget(BuddyLabel(QStringLiteral("Исходное &разрешение:"), from_width_, this));
  inputs_row->addWidget(from_width_);
  inputs_row->addWidget(new QLabel(QStringLiteral("×"), this));
  inputs_row->addWidget(from_height_);
  inputs_row->addSpacing(12);
  inputs_row->addWidget(BuddyLabel(QStringLiteral("&Новое разрешение:"), to_width_, this));
  inputs_row->addWidget(to_width_);
  inputs_row->addWidget(new QLabel(QStringLiteral("×"), this));
  inputs_row->addWidget(to_height_);
  inputs_row->addSpacing(12);
  inputs_row->addWidget(BuddyLabel(QStringLiteral("&Вид:"), kind_, this));
  inputs_row->addWidget(kind_);
  inputs_row->addWidget(exact_);
  inputs_row->addStretch(1);
  inputs_row->addWidget(BuddyLabel(QStringLiteral("По&казать:"), filter_, this));
  inputs_row->addWidget(filter_);
  name_filter_ = new QLineEdit(this);
  name_filter_->setObjectName(QStringLiteral("NameFilter"));
  name_filter_->setAccessibleName(QStringLiteral("Только файлы, в имени которых есть"));
  name_filter_->setPlaceholderText(QStringLiteral("имя файла"));
  name_filter_->setClearButtonEnabled(true);
  inputs_row->addWidget(name_filter_);
  layout->addLayout(inputs_row);

  // The makers' own widescreen files to learn from, and the user's anchors kept in a file.
  stock_ = new QLineEdit(this);
  stock_->setObjectName(QStringLiteral("StockFolder"));
  stock_->setAccessibleName(QStringLiteral("Папка игры с файлами ИМЯ_16.xml разработчиков"));
  stock_->setPlaceholderText(QStringLiteral("не задана: по правилам; Enter применяет"));
  stock_->setAcceptDrops(false);
  auto* stock_browse = new QPushButton(QStringLiteral("Указать…"), this);
  stock_browse->setObjectName(QStringLiteral("BrowseStock"));
  stock_browse->setAccessibleName(QStringLiteral("Выбрать папку игры"));
  connect(stock_browse, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Папка игры с файлами _16"));
    if (folder.isEmpty()) return;
    stock_->setText(QDir::toNativeSeparators(folder));
    Guarded([this] { ApplyStockFolder(); });
  });
  auto* load_roles = new QPushButton(QStringLiteral("Загрузить привязки…"), this);
  load_roles->setObjectName(QStringLiteral("LoadRoles"));
  connect(load_roles, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Загрузить привязки"), {},
                                                      QStringLiteral("Привязки (*.txt);;Все файлы (*)"));
    if (!file.isEmpty()) Guarded([&] { LoadRoles(file); });
  });
  auto* save_roles = new QPushButton(QStringLiteral("Сохранить привязки…"), this);
  save_roles->setObjectName(QStringLiteral("SaveRoles"));
  connect(save_roles, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить привязки"), {},
                                                      QStringLiteral("Привязки (*.txt)"));
    if (!file.isEmpty()) Guarded([&] { SaveRoles(file); });
  });
  auto* stock_row = new QHBoxLayout;
  stock_row->addWidget(BuddyLabel(QStringLiteral("&Учиться у папки игры:"), stock_, this));
  stock_row->addWidget(stock_, 1);
  stock_row->addWidget(stock_browse);
  stock_row->addSpacing(12);
  stock_row->addWidget(load_roles);
  stock_row->addWidget(save_roles);
  layout->addLayout(stock_row);

  model_ = new LayoutRowsModel(preview_, this);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("Rows"));
  table_->setAccessibleName(QStringLiteral("Изменения"));
  table_->setModel(model_);
  table_->setItemDelegateForColumn(LayoutRowsModel::Role, new RoleDelegate(table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
  table_->setWordWrap(false);
  // Rows of one height, never measured one by one: smooth with tens of thousands.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setColumnWidth(LayoutRowsModel::File, 160);
  table_->setColumnWidth(LayoutRowsModel::Line, 60);
  table_->setColumnWidth(LayoutRowsModel::Element, 230);
  table_->setColumnWidth(LayoutRowsModel::Attribute, 70);
  table_->setColumnWidth(LayoutRowsModel::Role, 250);  // "от правого края (по положению центра)"
  table_->setColumnWidth(LayoutRowsModel::Old, 70);
  table_->setColumnWidth(LayoutRowsModel::New, 70);
  excerpt_ = new QTextEdit(this);
  excerpt_->setObjectName(QStringLiteral("Excerpt"));
  excerpt_->setAccessibleName(QStringLiteral("Строки файла вокруг выбранного значения"));
  excerpt_->setReadOnly(true);
  excerpt_->setAcceptDrops(false);
  excerpt_->setLineWrapMode(QTextEdit::NoWrap);
  excerpt_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Layout files indent with tabs, deeply: four columns keep the lines in view.
  excerpt_->setTabStopDistance(QFontMetricsF(excerpt_->font()).horizontalAdvance(QLatin1Char(' ')) * 4);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName(QStringLiteral("PreviewSplitter"));
  splitter->addWidget(table_);
  splitter->addWidget(excerpt_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  pictures_ = new ScenePane(preview_, this);
  auto* beside = new QSplitter(Qt::Horizontal, this);
  beside->setObjectName(QStringLiteral("PicturesSplitter"));
  beside->addWidget(splitter);
  beside->addWidget(pictures_);
  // A wider window widens the table; the pictures keep their height's width.
  beside->setStretchFactor(0, 1);
  beside->setStretchFactor(1, 0);
  layout->addWidget(BuddyLabel(QStringLiteral("Из&менения:"), table_, this));
  layout->addWidget(beside, 1);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("Status"));
  status_->setAccessibleDescription(QStringLiteral("Сколько файлов, изменений, предупреждений и ошибок"));
  layout->addWidget(status_);

  target_ = new QComboBox(this);
  target_->setObjectName(QStringLiteral("Target"));
  target_->setAccessibleName(QStringLiteral("Куда записать"));
  target_->addItems({QStringLiteral("рядом, как ИМЯ_16.xml"), QStringLiteral("в папку"),
                     QStringLiteral("на место исходных (с копиями)")});
  target_folder_ = new QLineEdit(this);
  target_folder_->setObjectName(QStringLiteral("TargetFolder"));
  target_folder_->setAccessibleName(QStringLiteral("Папка для записи"));
  target_folder_->setEnabled(false);
  target_browse_ = new QPushButton(QStringLiteral("Вы&брать…"), this);
  target_browse_->setObjectName(QStringLiteral("BrowseTarget"));
  target_browse_->setAccessibleName(QStringLiteral("Выбрать папку для записи"));
  target_browse_->setEnabled(false);
  write_ = new QPushButton(QStringLiteral("&Записать"), this);
  write_->setObjectName(QStringLiteral("Write"));
  write_->setAccessibleName(QStringLiteral("Записать"));
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("WriteProgress"));
  progress_->setAccessibleName(QStringLiteral("Ход записи"));
  progress_->setRange(0, 1);
  progress_->setValue(0);
  undo_ = new QPushButton(QStringLiteral("Отм&енить запись"), this);
  undo_->setObjectName(QStringLiteral("UndoWrite"));
  undo_->setAccessibleName(QStringLiteral("Отменить запись"));
  undo_->setEnabled(false);
  auto* write_row = new QHBoxLayout;
  write_row->addWidget(BuddyLabel(QStringLiteral("Ку&да записать:"), target_, this));
  write_row->addWidget(target_);
  write_row->addWidget(BuddyLabel(QStringLiteral("Па&пка:"), target_folder_, this));
  write_row->addWidget(target_folder_, 1);
  write_row->addWidget(target_browse_);
  write_row->addWidget(write_);
  write_row->addWidget(progress_);
  write_row->addWidget(undo_);
  layout->addLayout(write_row);

  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("Summary"));
  summary_->setAccessibleDescription(QStringLiteral("Итог последней записи"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(summary_);
}

template <class Handler>
void LayoutWindow::Guarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    status_->setText(QStringLiteral("Ошибка: ") + QString::fromLocal8Bit(error.what()));
  }
}

void LayoutWindow::WireEvents() {
  connect(source_, &QLineEdit::returnPressed, this, [this] { Guarded([this] { LoadSource(source_->text()); }); });
  const auto apply = [this] { Guarded([this] { ApplySettings(); }); };
  for (QLineEdit* size : {from_width_, from_height_, to_width_, to_height_})
    connect(size, &QLineEdit::textEdited, this, apply);
  connect(kind_, &QComboBox::currentIndexChanged, this, apply);
  connect(exact_, &QCheckBox::toggled, this, apply);
  connect(filter_, &QComboBox::currentIndexChanged, this, [this](int index) {
    Guarded([&] { ChangePreview([&] { preview_.SetFilter(static_cast<filewin::Filter>(index)); }); });
  });
  connect(name_filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    Guarded([&] { ChangePreview([&] { preview_.SetNameFilter(text.toStdString()); }); });
  });
  connect(stock_, &QLineEdit::returnPressed, this, [this] { Guarded([this] { ApplyStockFolder(); }); });
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &LayoutWindow::ShowExcerpt);
  connect(model_, &LayoutRowsModel::roleChanged, this, [this] {
    ShowStatus();
    ShowExcerpt();
  });
  // The selected value stays selected when new rows come, if it is still shown.
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { selected_ = CurrentValue(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { SelectValue(selected_); });
  connect(target_, &QComboBox::currentIndexChanged, this, [this](int index) {
    const bool folder = static_cast<filewin::Target>(index) == filewin::Target::Folder;
    target_folder_->setEnabled(folder);
    target_browse_->setEnabled(folder);
  });
  connect(pictures_, &ScenePane::rowPicked, this,
          [this](int row) { table_->setCurrentIndex(model_->index(row, LayoutRowsModel::Role)); });
  connect(target_browse_, &QPushButton::clicked, this, &LayoutWindow::BrowseTargetFolder);
  connect(write_, &QPushButton::clicked, this, [this] { Guarded([this] { WriteFiles(); }); });
  connect(undo_, &QPushButton::clicked, this, [this] { Guarded([this] { UndoWrite(); }); });
}

void LayoutWindow::ApplyStockFolder() {
  const QString folder = stock_->text().trimmed();
  ChangePreview([&] {
    preview_.SetStockFolder(folder.isEmpty() ? std::nullopt : std::optional<std::filesystem::path>(PathOf(folder)));
  });
}

void LayoutWindow::SaveRoles(const QString& file) {
  layout::WriteAtomically(PathOf(file), preview_.RolesText());
  summary_->setText(QStringLiteral("Привязки сохранены в ") + file);
}

void LayoutWindow::LoadRoles(const QString& file) {
  std::string problem;
  ChangePreview([&] { problem = preview_.TakeRoles(layout::ReadWholeFile(PathOf(file))); });
  summary_->setText(problem.empty() ? QStringLiteral("Привязки загружены из ") + file : Utf8(problem));
}

void LayoutWindow::SetResolutions(const QString& from_width, const QString& from_height, const QString& to_width,
                                  const QString& to_height) {
  from_width_->setText(from_width);
  from_height_->setText(from_height);
  to_width_->setText(to_width);
  to_height_->setText(to_height);
  ApplySettings();
}

void LayoutWindow::ApplySettings() {
  layout::Settings settings;
  settings.from = {SizeIn(from_width_), SizeIn(from_height_)};
  settings.to = {SizeIn(to_width_), SizeIn(to_height_)};
  settings.kind = filewin::kKindChoices[static_cast<std::size_t>(std::max(0, kind_->currentIndex()))].kind;
  settings.exact_factors = exact_->isChecked();
  ChangePreview([&] { preview_.SetSettings(settings); });
}

void LayoutWindow::LoadSource(const QString& path) {
  source_->setText(path);
  ChangePreview([&] { load_error_ = Utf8(preview_.Load(PathOf(path.trimmed()))); });
  if (load_error_.isEmpty()) loaded_folder_ = path.trimmed();
  // A write of an earlier run can still be undone.
  last_write_ = filewin::LastWriteOf(preview_);
  undo_->setEnabled(last_write_.has_value());
  if (model_->rowCount() > 0) table_->setCurrentIndex(model_->index(0, LayoutRowsModel::Role));
  ShowExcerpt();
}

void LayoutWindow::ChangePreview(const std::function<void()>& change) {
  model_->BeginChange();
  try {
    change();
  } catch (...) {
    model_->EndChange();
    throw;
  }
  model_->EndChange();
  ShowStatus();
  ShowExcerpt();
}

void LayoutWindow::ShowStatus() {
  status_->setText(load_error_.isEmpty() ? Utf8(preview_.StatusText()) : load_error_);
}

void LayoutWindow::ShowExcerpt() {
  // The pictures follow the picked row and every change, as the excerpt does.
  pictures_->Show(CurrentValue());
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid() || current.row() >= model_->rowCount()) {
    excerpt_->clear();
    return;
  }
  QStringList lines;
  for (const filewin::ExcerptLine& line : preview_.Excerpt(static_cast<std::size_t>(current.row()), kExcerptRadius))
    lines << ExcerptHtml(line);
  excerpt_->setHtml(QStringLiteral("<pre>") + lines.join(QLatin1Char('\n')) + QStringLiteral("</pre>"));
}

std::optional<filewin::RowRef> LayoutWindow::CurrentValue() const {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid() || current.row() >= model_->rowCount()) return std::nullopt;
  return preview_.RefAt(static_cast<std::size_t>(current.row()));
}

void LayoutWindow::SelectValue(std::optional<filewin::RowRef> value) {
  if (!value) return;
  if (const std::optional<std::size_t> row = preview_.VisibleRowOf(*value))
    table_->setCurrentIndex(model_->index(static_cast<int>(*row), LayoutRowsModel::Role));
}

void LayoutWindow::BrowseSource(bool folder) {
  const QString start = source_->text();
  const QString chosen =
      folder ? QFileDialog::getExistingDirectory(this, QStringLiteral("Папка с файлами разметки"), start)
             : QFileDialog::getOpenFileName(this, QStringLiteral("Файл разметки"), start,
                                            QStringLiteral("Файлы разметки (*.xml);;Все файлы (*)"));
  if (!chosen.isEmpty()) LoadSource(QDir::toNativeSeparators(chosen));
}

void LayoutWindow::BrowseTargetFolder() {
  const QString chosen =
      QFileDialog::getExistingDirectory(this, QStringLiteral("Папка для записи"), target_folder_->text());
  if (!chosen.isEmpty()) target_folder_->setText(QDir::toNativeSeparators(chosen));
}

void LayoutWindow::WriteFiles() {
  const auto target = static_cast<filewin::Target>(target_->currentIndex());
  const filewin::WritePlan plan = filewin::PlanWrite(preview_, target, PathOf(target_folder_->text().trimmed()));
  const QString confirmation = Utf8(filewin::ConfirmationText(preview_, plan));
  if (plan.files.empty()) {
    summary_->setText(confirmation.trimmed());
    return;
  }
  if (!confirm_(this, confirmation)) return;
  progress_->setRange(0, static_cast<int>(plan.files.size()));
  progress_->setValue(0);
  const filewin::WriteRecord record = filewin::Write(preview_, plan, [this](std::size_t done, std::size_t) {
    progress_->setValue(static_cast<int>(done));
    // The bar moves during a long write; the user's input waits until it is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  summary_->setText(Utf8(filewin::SummaryText(record)));
  undo_->setEnabled(!record.files.empty());
  last_write_ = record;
}

void LayoutWindow::UndoWrite() {
  if (!last_write_) return;
  summary_->setText(Utf8(filewin::SummaryText(filewin::Undo(*last_write_))));
  last_write_.reset();
  undo_->setEnabled(false);
  progress_->setValue(0);
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
  SaveState();
  QWidget::closeEvent(event);
}

void LayoutWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.front().isLocalFile()) event->acceptProposedAction();
}

void LayoutWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  LoadSource(QDir::toNativeSeparators(urls.front().toLocalFile()));
}

void LayoutWindow::SaveState() const {
  QSettings settings = WindowSettings();
  settings.setValue(QStringLiteral("geometry"), saveGeometry());
  settings.setValue(QStringLiteral("columns"), table_->horizontalHeader()->saveState());
  filewin::KeptSettings kept;
  kept.from_width = from_width_->text().toStdString();
  kept.from_height = from_height_->text().toStdString();
  kept.to_width = to_width_->text().toStdString();
  kept.to_height = to_height_->text().toStdString();
  kept.kind = filewin::kKindChoices[static_cast<std::size_t>(std::max(0, kind_->currentIndex()))].kind;
  kept.exact_factors = exact_->isChecked();
  kept.folder = loaded_folder_.toStdString();
  for (const auto& [key, text] : filewin::EntriesOf(kept)) settings.setValue(Utf8(key), Utf8(text));
}

void LayoutWindow::RestoreState() {
  QSettings settings = WindowSettings();
  if (!restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray())) resize(1400, 760);
  table_->horizontalHeader()->restoreState(settings.value(QStringLiteral("columns")).toByteArray());
  const filewin::KeptSettings kept = filewin::KeptFrom([&settings](std::string_view key) -> std::optional<std::string> {
    const QVariant value = settings.value(Utf8(key));
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
  });
  from_width_->setText(Utf8(kept.from_width));
  from_height_->setText(Utf8(kept.from_height));
  to_width_->setText(Utf8(kept.to_width));
  to_height_->setText(Utf8(kept.to_height));
  kind_->setCurrentIndex(filewin::ChoiceOf(kept.kind));
  exact_->setChecked(kept.exact_factors);
  loaded_folder_ = Utf8(kept.folder);
  source_->setText(loaded_folder_);
}

}  // namespace ui
