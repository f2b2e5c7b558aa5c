#include "ui/Unit3.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "core/calculation.h"
#include "core/decimal_mark.h"
#include "core/remember.h"
#include "core/startup.h"
#include "shell/density.h"
#include "shell/error_box.h"
#include "shell/form3_layout.h"
#include "shell/main_menu.h"
#include "shell/support_page_address.h"
#include "ui/layout_window.h"
#include "ui/list_field.h"
#include "ui/placement.h"
#include "ui/shell_types.h"
#include "ui/space_wrap_label.h"
#include "ui/Unit4.h"
#include "ui/window_font.h"

namespace {

using ui::ToQString;
using ui::ToU16;

constexpr Qt::WindowFlags kFrameFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

// Where a field stands among the fields of its kind, in the order of core::Field.
std::size_t PlaceInKind(core::Field field) {
  const core::FieldKind kind = core::DefOf(field).kind;
  std::size_t place = 0;
  for (const core::FieldDef& def : core::kFieldDefs) {
    if (def.field == field) break;
    if (def.kind == kind) ++place;
  }
  return place;
}

Qt::Alignment ToQt(shell::Alignment alignment) {
  switch (alignment) {
    case shell::Alignment::Left:
      return Qt::AlignLeft;
    case shell::Alignment::Right:
      return Qt::AlignRight;
    case shell::Alignment::Centre:
      return Qt::AlignHCenter;
  }
  return Qt::AlignLeft;
}

QString ToQString(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A key the menu takes with no modifier, from its Windows key code: the
// function keys F1 to F24 are the codes 112 to 135.
QKeySequence KeyOf(int key_code) {
  constexpr int kF1 = 112;
  constexpr int kF24 = 135;
  if (key_code < kF1 || key_code > kF24) return {};
  return QKeySequence(Qt::Key_F1 + (key_code - kF1));
}

QFrame* MakeDivider(QWidget* client) {
  auto* line = new QFrame(client);
  line->setFrameShape(QFrame::NoFrame);
  line->setBackgroundRole(QPalette::Dark);  // the button-shadow colour
  line->setAutoFillBackground(true);
  return line;
}

// A label sized to its text keeps its left edge, or its right edge when it is
// right-aligned.
QLabel* MakeLabel(const shell::ControlDef& def, const QString& text, const QRect& scaled, QWidget* client,
                  const QFontMetrics& metrics) {
  auto* label = def.sizing == shell::LabelSizing::WordWrap ? new ui::SpaceWrapLabel(text, client)
                                                           : new QLabel(text, client);
  label->setTextFormat(Qt::PlainText);  // runs of spaces stay as they are
  label->setAlignment(ToQt(def.alignment) | Qt::AlignTop);
  label->setGeometry(
      ui::ToQRect(shell::SizedToText(def, ui::ToShell(scaled), metrics.horizontalAdvance(text), metrics.height())));
  return label;
}

QLineEdit* MakeResultField(const QString& text, QWidget* client) {
  auto* edit = new QLineEdit(text, client);
  edit->setReadOnly(true);
  edit->setAlignment(Qt::AlignCenter);
  edit->setInputMethodHints(Qt::ImhDigitsOnly);
  edit->setFocusPolicy(Qt::ClickFocus);
  return edit;
}

ui::ListField* MakeListField(core::Field field, const QString& text, QWidget* client) {
  auto* list = new ui::ListField(client);
  list->setEditText(text);
  // Only the source value has a limit; QLineEdit's default of 32767 would
  // silently cut a pasted width or height.
  const int limit = core::DefOf(field).typed_limit;
  list->lineEdit()->setMaxLength(limit > 0 ? limit : std::numeric_limits<int>::max());
  return list;
}

QPushButton* MakeButton(const QString& text, QWidget* client) {
  auto* button = new QPushButton(text, client);
  button->setFocusPolicy(Qt::ClickFocus);
  button->setAutoDefault(false);
  return button;
}

// The window's members for the menu table's headings and command items.
constexpr std::pair<std::string_view, QMenu* TForm3::*> kHeadingMembers[] = {
    {"File1", &TForm3::File1}, {"Window1", &TForm3::Window1}, {"Help1", &TForm3::Help1}};

struct MenuCommandSlot {
  QAction* TForm3::*item;
  void (TForm3::*handler)(QObject*);
};

MenuCommandSlot SlotOf(shell::MenuCommand command) {
  switch (command) {
    case shell::MenuCommand::Adapt1Click:
      return {&TForm3::Adapt1, &TForm3::Adapt1Click};
    case shell::MenuCommand::Exit1Click:
      return {&TForm3::Exit1, &TForm3::Exit1Click};
    case shell::MenuCommand::N1Click:
      return {&TForm3::N1, &TForm3::N1Click};
    case shell::MenuCommand::N2Click:
      return {&TForm3::N2, &TForm3::N2Click};
    case shell::MenuCommand::link_clicked:
      return {&TForm3::N791, &TForm3::link_clicked};
    case shell::MenuCommand::None:
      break;
  }
  return {nullptr, nullptr};
}

}  // namespace

TForm3::TForm3(ui::ErrorPresenter present_error, ui::WebAddressOpener open_web_address)
    : QMainWindow(nullptr, kFrameFlags),
      present_error_(std::move(present_error)),
      open_web_address_(std::move(open_web_address)) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(ToQString(shell::kForm3Caption));
  setWindowIcon(QIcon(QStringLiteral(":/icons/coordcalc-32.png")));
  setFont(ui::WindowFont());
  CreateMenu();
  CreateControls(fontMetrics().height());
  // min size == max size: no resizing, and no maximising under X11 window
  // managers that ignore the missing maximise button.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  WireEvents();
  ui::CentreWhenFirstShown(*this, ui::CentringArea::Desktop);
  Run([this] { FormCreate(this); });
}

TForm3::~TForm3() {
  // Hiding and destroying the controls moves the focus; nothing that happens
  // then is the user's doing, and the window is half gone.
  for (ui::ListField* list : lists_) disconnect(list, nullptr, this, nullptr);
}

void TForm3::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(ToQString(shell::kMainMenuName));
  std::vector<std::pair<std::string_view, QMenu*>> headings;
  for (const shell::MenuEntryDef& entry : shell::kMainMenu) {
    if (entry.parent.empty()) {
      headings.emplace_back(entry.name, AddMenuHeading(entry));
      continue;
    }
    for (const auto& [name, menu] : headings)
      if (name == entry.parent) AddMenuItem(entry, *menu);
  }
}

QMenu* TForm3::AddMenuHeading(const shell::MenuEntryDef& entry) {
  QMenu* menu = MainMenu1->addMenu(ToQString(entry.caption));
  menu->setObjectName(ToQString(entry.name));
  // Drop-down menus are windows of their own and do not inherit the font.
  menu->setFont(font());
  for (const auto& [name, member] : kHeadingMembers)
    if (name == entry.name) this->*member = menu;
  if (entry.key_code != 0) {
    // A heading's key has no command of its own: the key is taken so that it
    // reaches no control, and nothing happens.
    auto* key = new QShortcut(KeyOf(entry.key_code), this);
    key->setObjectName(ToQString(entry.name) + QStringLiteral("Shortcut"));
  }
  return menu;
}

void TForm3::AddMenuItem(const shell::MenuEntryDef& entry, QMenu& menu) {
  QAction* item = menu.addAction(ToQString(entry.caption));
  item->setObjectName(ToQString(entry.name));
  item->setCheckable(entry.checkable);  // shows the check mark; the command alone changes it
  const MenuCommandSlot slot = SlotOf(entry.command);
  if (slot.item == nullptr) return;
  this->*slot.item = item;
  const auto handler = slot.handler;
  if (entry.checkable) {
    // Qt flips a checkable item before it reports the click; the flip is undone
    // here so that the command, which inverts the mark itself, owns it.
    connect(item, &QAction::triggered, this, [this, item, handler](bool checked_by_qt) {
      item->setChecked(!checked_by_qt);
      Run([&] { (this->*handler)(item); });
    });
  } else {
    connect(item, &QAction::triggered, this, [this, item, handler] { Run([&] { (this->*handler)(item); }); });
  }
}

void TForm3::CreateControls(int text_height) {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setBackgroundRole(QPalette::Button);  // the button-face colour
  client->setAutoFillBackground(true);
  client->setFixedSize(ui::ToQSize(shell::ScaleToTextHeight(shell::kDesignClientSize, text_height)));
  const QFontMetrics metrics = fontMetrics();

  for (const shell::ControlDef& def : shell::kForm3Controls) {
    QWidget* control = CreateControl(def, client, metrics);
    control->setObjectName(ToQString(def.name));
    if (!def.accessible_name.empty()) control->setAccessibleName(ToQString(def.accessible_name));
    if (!def.accessible_description.empty())
      control->setAccessibleDescription(ToQString(def.accessible_description));
  }
  setCentralWidget(client);
}

QWidget* TForm3::CreateControl(const shell::ControlDef& def, QWidget* client, const QFontMetrics& metrics) {
  const QString text = ToQString(shell::InitialText(def));
  const QRect scaled = ui::ToQRect(shell::ScaleToTextHeight(def.rect, metrics.height()));
  QWidget* control = nullptr;
  switch (def.kind) {
    case shell::ControlKind::Divider:
      control = MakeDivider(client);
      break;
    case shell::ControlKind::Label: {
      QLabel* label = MakeLabel(def, text, scaled, client, metrics);
      if (def.field) ratios_.at(PlaceInKind(*def.field)) = label;
      return label;  // placed by its text
    }
    case shell::ControlKind::ResultField:
      control = results_.at(PlaceInKind(def.field.value())) = MakeResultField(text, client);
      break;
    case shell::ControlKind::ListField:
      control = lists_.at(PlaceInKind(def.field.value())) = MakeListField(def.field.value(), text, client);
      break;
    case shell::ControlKind::Button:
      control = button1_ = MakeButton(text, client);
      break;
  }
  control->setGeometry(scaled);
  return control;
}

void TForm3::WireEvents() {
  for (ui::ListField* list : lists_)
    connect(list, &ui::ListField::textChangedByUser, this, [this, list] { Run([&] { calc(list); }); });
  connect(button1_, &QPushButton::clicked, this, [this] { Run([&] { Button1Click(button1_); }); });
}

template <class Handler>
void TForm3::Run(Handler&& handler) noexcept {
  QString message;
  try {
    handler();
    return;
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (...) {
    message = ToQString(shell::kUnknownErrorMessage);
  }
  // The box comes from the event loop once the handler's event is done, not
  // from inside the widget code that raised the event.
  QMetaObject::invokeMethod(
      this, [this, message] { present_error_(this, message); }, Qt::QueuedConnection);
}

// --- the window model over the widgets ---

std::u16string TForm3::ReadText(core::Field field) const {
  const std::size_t place = PlaceInKind(field);
  switch (core::DefOf(field).kind) {
    case core::FieldKind::ListField:
      return ToU16(lists_[place]->currentText());
    case core::FieldKind::RatioLabel:
      return ToU16(ratios_[place]->text());
    case core::FieldKind::ResultField:
      return ToU16(results_[place]->text());
  }
  return {};
}

void TForm3::WriteText(core::Field field, std::u16string_view text) {
  const std::size_t place = PlaceInKind(field);
  switch (core::DefOf(field).kind) {
    case core::FieldKind::ListField:
      lists_[place]->setEditText(ToQString(text));
      break;
    case core::FieldKind::RatioLabel:
      ratios_[place]->setText(ToQString(text));
      break;
    case core::FieldKind::ResultField:
      results_[place]->setText(ToQString(text));
      break;
  }
}

void TForm3::AppendChoice(core::Field field, std::u16string_view text) {
  lists_[PlaceInKind(field)]->AppendChoice(ToQString(text));
}

std::optional<std::size_t> TForm3::FindChoice(core::Field field, std::u16string_view text) const {
  const std::optional<int> index = lists_[PlaceInKind(field)]->FindChoice(ToQString(text));
  if (!index) return std::nullopt;
  return static_cast<std::size_t>(*index);
}

// --- event handlers ---

void TForm3::FormCreate(QObject* /*sender*/) { core::FormCreate(*this); }

void TForm3::calc(QObject* /*sender*/) { core::calc(*this, core::DecimalMark()); }

void TForm3::Button1Click(QObject* /*sender*/) { core::RememberSourceValue(*this, core::DecimalMark()); }

// The event loop ends at once; main returns 0 and the windows are destroyed.
void TForm3::Exit1Click(QObject* /*sender*/) { QCoreApplication::exit(0); }

// The mark changes even when the host refuses the window's new place in the
// stack; the window keeps its position and size either way.
void TForm3::N1Click(QObject* /*sender*/) {
  N1->setChecked(!N1->isChecked());
  ui::platform::KeepOnTop(*this, N1->isChecked());
}

// Shows the one About window, or brings it forward when it is already open.
void TForm3::N2Click(QObject* /*sender*/) {
  if (Form4 == nullptr) Form4 = new TForm4(this);
  Form4->show();
  Form4->raise();
  Form4->activateWindow();
}

// Whether a page opens is not reported: the host's handler is the one to tell.
void TForm3::link_clicked(QObject* /*sender*/) {
  open_web_address_(QString::fromUtf16(shell::SupportPageAddress), this);
}

// Shows the one layout-file window, with the resolutions it kept from its
// last run (the calculator's own are for one value, often not a game's
// screen), or brings it forward as it is when it is already open.
void TForm3::Adapt1Click(QObject* /*sender*/) {
  if (layout_window_ == nullptr) layout_window_ = new ui::LayoutWindow(this);
  layout_window_->show();
  layout_window_->raise();
  layout_window_->activateWindow();
}

// --- end of the run ---

void TForm3::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // Closing the main window ends the run even while another window is open.
  if (event->isAccepted()) QCoreApplication::exit(0);
}
