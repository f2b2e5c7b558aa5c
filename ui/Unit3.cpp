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

#include "core/calculation.h"
#include "core/decimal_mark.h"
#include "core/remember.h"
#include "core/startup.h"
#include "ui/density.h"
#include "ui/form3_layout.h"
#include "ui/layout_window.h"
#include "ui/list_field.h"
#include "ui/placement.h"
#include "ui/space_wrap_label.h"
#include "ui/support_page_address.h"
#include "ui/Unit4.h"
#include "ui/window_font.h"

namespace {

constexpr Qt::WindowFlags kFrameFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

std::size_t IndexOf(core::Field field) { return static_cast<std::size_t>(field); }

QString ToQString(std::u16string_view text) { return ui::ToQString(text); }

std::u16string ToU16(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

const core::FieldSpec* ModelFieldNamed(std::string_view name) {
  for (const core::FieldSpec& field : core::kFieldSpecs)
    if (field.name == name) return &field;
  return nullptr;
}

// Places a label, sizing it to its text where it is meant to: a left-aligned one
// keeps its left edge, a right-aligned one its right edge.
QRect LabelGeometry(const ui::ControlDef& def, const QRect& scaled, const QString& text,
                    const QFontMetrics& metrics) {
  if (def.sizing != ui::LabelSizing::ToText) return scaled;
  const int width = metrics.horizontalAdvance(text);
  const int left = def.alignment == Qt::AlignRight ? scaled.x() + scaled.width() - width : scaled.x();
  return {left, scaled.y(), width, metrics.height()};
}

QWidget* CreateControl(const ui::ControlDef& def, const QString& text, QWidget* client,
                       const QFontMetrics& metrics) {
  const QRect scaled = ui::ScaleToTextHeight(def.rect, metrics.height());
  switch (def.kind) {
    case ui::ControlKind::Divider: {
      auto* line = new QFrame(client);
      line->setFrameShape(QFrame::NoFrame);
      line->setBackgroundRole(QPalette::Dark);  // the button-shadow colour
      line->setAutoFillBackground(true);
      line->setGeometry(scaled);
      return line;
    }
    case ui::ControlKind::Label: {
      auto* label = def.sizing == ui::LabelSizing::WordWrap ? new ui::SpaceWrapLabel(text, client)
                                                            : new QLabel(text, client);
      label->setTextFormat(Qt::PlainText);  // runs of spaces stay as they are
      label->setAlignment(def.alignment | Qt::AlignTop);
      label->setGeometry(LabelGeometry(def, scaled, text, metrics));
      return label;
    }
    case ui::ControlKind::ResultField: {
      auto* edit = new QLineEdit(text, client);
      edit->setReadOnly(true);
      edit->setAlignment(Qt::AlignCenter);
      edit->setInputMethodHints(Qt::ImhDigitsOnly);
      edit->setFocusPolicy(Qt::ClickFocus);
      edit->setGeometry(scaled);
      return edit;
    }
    case ui::ControlKind::ListField: {
      auto* list = new ui::ListField(client);
      list->setEditText(text);
      list->setGeometry(scaled);
      return list;
    }
    case ui::ControlKind::Button: {
      auto* button = new QPushButton(text, client);
      button->setFocusPolicy(Qt::ClickFocus);
      button->setAutoDefault(false);
      button->setGeometry(scaled);
      return button;
    }
  }
  return nullptr;
}

}  // namespace

TForm3::TForm3(ui::ErrorPresenter present_error, ui::WebAddressOpener open_web_address)
    : QMainWindow(nullptr, kFrameFlags),
      present_error_(std::move(present_error)),
      open_web_address_(std::move(open_web_address)) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("Калькулятор координат и длин"));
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
  for (QWidget* field : fields_) disconnect(field, nullptr, this, nullptr);
}

void TForm3::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  // Drop-down menus are windows of their own and do not inherit the font.
  auto add_menu = [this](const char* name, const QString& caption) {
    QMenu* menu = MainMenu1->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->setFont(font());
    return menu;
  };
  auto add_item = [](QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
  };
  File1 = add_menu("File1", QStringLiteral("&Файл"));
  Adapt1 = add_item(File1, "Adapt1", QStringLiteral("&Пересчитать файлы разметки…"));
  Exit1 = add_item(File1, "Exit1", QStringLiteral("&Выход"));
  Window1 = add_menu("Window1", QStringLiteral("&Окно"));
  N1 = add_item(Window1, "N1", QStringLiteral("Поверх всех окон"));
  N1->setCheckable(true);  // shows the check mark; N1Click alone changes it
  Help1 = add_menu("Help1", QStringLiteral("&Помощь"));
  N2 = add_item(Help1, "N2", QStringLiteral("О программе"));
  N791 = add_item(Help1, "N791", QStringLiteral("Техподдержка"));

  // F1 belongs to the Help heading, which has no command of its own: the key is
  // taken so that it reaches no control, and nothing happens.
  auto* help_key = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help_key->setObjectName(QStringLiteral("Help1Shortcut"));
}

void TForm3::CreateControls(int text_height) {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setBackgroundRole(QPalette::Button);  // the button-face colour
  client->setAutoFillBackground(true);
  client->setFixedSize(ui::ScaleToTextHeight(ui::kDesignClientSize, text_height));
  const QFontMetrics metrics = fontMetrics();

  for (const ui::ControlDef& def : ui::kForm3Controls) {
    const core::FieldSpec* model_field = ModelFieldNamed(def.name);
    const QString text = ToQString(model_field ? model_field->initial_text : def.text);
    QWidget* control = CreateControl(def, text, client, metrics);
    control->setObjectName(QLatin1String(def.name.data(), static_cast<qsizetype>(def.name.size())));
    if (!def.accessible_name.empty()) control->setAccessibleName(ToQString(def.accessible_name));
    if (!def.accessible_description.empty())
      control->setAccessibleDescription(ToQString(def.accessible_description));
    if (!model_field) continue;
    fields_[IndexOf(model_field->field)] = control;
    if (model_field->kind == core::FieldKind::ListField) {
      // Only the source value has a limit; QLineEdit's default of 32767 would
      // silently cut a pasted width or height.
      const int limit = model_field->typed_limit > 0 ? model_field->typed_limit : std::numeric_limits<int>::max();
      static_cast<ui::ListField*>(control)->lineEdit()->setMaxLength(limit);
    }
  }
  setCentralWidget(client);
}

void TForm3::WireEvents() {
  for (const core::FieldSpec& field : core::kFieldSpecs) {
    if (field.kind != core::FieldKind::ListField) continue;
    auto* list = static_cast<ui::ListField*>(fields_[IndexOf(field.field)]);
    connect(list, &ui::ListField::textChangedByUser, this, [this, list] { Run([&] { calc(list); }); });
  }
  auto* button = findChild<QPushButton*>(QStringLiteral("Button1"));
  connect(button, &QPushButton::clicked, this, [this, button] { Run([&] { Button1Click(button); }); });
  connect(Exit1, &QAction::triggered, this, [this] { Run([&] { Exit1Click(Exit1); }); });
  // Qt flips a checkable item before it reports the click; the flip is undone
  // here so that N1Click, which inverts the mark itself, owns it.
  connect(N1, &QAction::triggered, this, [this](bool checked_by_qt) {
    N1->setChecked(!checked_by_qt);
    Run([&] { N1Click(N1); });
  });
  connect(N2, &QAction::triggered, this, [this] { Run([&] { N2Click(N2); }); });
  connect(N791, &QAction::triggered, this, [this] { Run([&] { link_clicked(N791); }); });
  connect(Adapt1, &QAction::triggered, this, [this] { Run([&] { Adapt1Click(Adapt1); }); });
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
    message = QStringLiteral("Unknown error");
  }
  // The box comes from the event loop once the handler's event is done, not
  // from inside the widget code that raised the event.
  QMetaObject::invokeMethod(
      this, [this, message] { present_error_(this, message); }, Qt::QueuedConnection);
}

// --- the window model over the widgets ---

std::u16string TForm3::ReadText(core::Field field) const {
  const QWidget* widget = fields_[IndexOf(field)];
  switch (core::SpecOf(field).kind) {
    case core::FieldKind::ListField:
      return ToU16(static_cast<const ui::ListField*>(widget)->currentText());
    case core::FieldKind::RatioLabel:
      return ToU16(static_cast<const QLabel*>(widget)->text());
    case core::FieldKind::ResultField:
      return ToU16(static_cast<const QLineEdit*>(widget)->text());
  }
  return {};
}

void TForm3::WriteText(core::Field field, std::u16string_view text) {
  QWidget* widget = fields_[IndexOf(field)];
  switch (core::SpecOf(field).kind) {
    case core::FieldKind::ListField:
      static_cast<ui::ListField*>(widget)->setEditText(ToQString(text));
      break;
    case core::FieldKind::RatioLabel:
      static_cast<QLabel*>(widget)->setText(ToQString(text));
      break;
    case core::FieldKind::ResultField:
      static_cast<QLineEdit*>(widget)->setText(ToQString(text));
      break;
  }
}

void TForm3::AppendChoice(core::Field field, std::u16string_view text) {
  static_cast<ui::ListField*>(fields_[IndexOf(field)])->AppendChoice(ToQString(text));
}

std::optional<std::size_t> TForm3::FindChoice(core::Field field, std::u16string_view text) const {
  const std::optional<int> index =
      static_cast<const ui::ListField*>(fields_[IndexOf(field)])->FindChoice(ToQString(text));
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
  open_web_address_(QString::fromUtf16(ui::SupportPageAddress), this);
}

// Shows the one layout-file window with the resolutions typed here, or brings
// it forward as it is when it is already open.
void TForm3::Adapt1Click(QObject* /*sender*/) {
  if (layout_window_ == nullptr) layout_window_ = new ui::LayoutWindow(this);
  if (!layout_window_->isVisible()) {
    const auto text = [this](core::Field field) { return ToQString(ReadText(field)); };
    layout_window_->SetResolutions(text(core::Field::ComboBox2), text(core::Field::ComboBox4),
                                   text(core::Field::ComboBox3), text(core::Field::ComboBox5));
  }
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
