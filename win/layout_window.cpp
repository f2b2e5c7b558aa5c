#include "win/layout_window.h"

#include <algorithm>
#include <array>
#include <exception>

#include "presenter/texts.h"
#include "win/control_states.h"
#include "win/described_controls.h"
#include "win/enter_key.h"
#include "win/form_messages.h"
#include "win/kept_place.h"
#include "win/layout_files_program.h"
#include "win/numbered_lines.h"
#include "win/registry_texts.h"
#include "win/text.h"
#include "win/virtual_list.h"

namespace win {
namespace {

using presenter::Band;
using presenter::ControlKind;
using presenter::Id;

// The session's worker asks for RunPosted with this message.
constexpr UINT kWakeMessage = WM_APP + 1;
// The table's picks changed: read once the list has sent all it has to say
// about one click (several items, the focus).
constexpr UINT kPicksMessage = WM_APP + 2;
// What changes often is shown once what changed it is done: the current row's
// excerpt and pictures (a change of the rows often moves the current row too),
// and the progress's start and end.
constexpr UINT kShowMessage = WM_APP + 3;
// A load reports every file it reads, faster than a screen shows them: the
// bar moves at most once a frame, its start and its end at once.
constexpr UINT_PTR kProgressTimer = 1;
constexpr UINT kFrameMilliseconds = 16;
// The bands above the area and below it, from the top.
constexpr Band kAbove[] = {Band::Source, Band::Settings, Band::Roles};
constexpr Band kBelow[] = {Band::Status, Band::Write, Band::Summary};

std::u16string Utf16(std::string_view utf8) { return FromUtf8(utf8); }

// The table's columns whose texts lose their middle, not their end, when too long.
std::array<bool, presenter::kColumnCount> CutInMiddle() {
  std::array<bool, presenter::kColumnCount> cut{};
  for (const presenter::ColumnDescription& column : presenter::Columns())
    cut[static_cast<std::size_t>(column.column)] = column.cut_in_middle;
  return cut;
}

// A row's texts that may be drawn cut, whole, one a line: what its tip shows.
std::u16string WholeTexts(const presenter::RowView& row) {
  std::u16string tip;
  for (const presenter::ColumnDescription& column : presenter::Columns())
    if (column.cut_in_middle) {
      if (!tip.empty()) tip += u'\n';
      tip += Utf16(presenter::CellText(row, column.column));
    }
  return tip;
}

const presenter::Control* DescribedControl(int control_id) {
  const int index = control_id - LayoutWindow::kFirstControl;
  if (index < 0 || static_cast<std::size_t>(index) >= presenter::kIdCount) return nullptr;
  return &presenter::Controls()[static_cast<std::size_t>(index)];
}

}  // namespace

LayoutWindow::LayoutWindow(HINSTANCE instance, LayoutWindowHooks hooks) : hooks_(std::move(hooks)) {
  RegisterFormClass(instance, kLayoutWindowClass, FormWindowProc<LayoutWindow>);
  CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, kLayoutWindowClass, Wide(Utf16(presenter::kWindowTitle)),
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance,
                  this);
  dots_per_inch_ = GetDpiForWindow(window_);
  MakeFonts();
  session_ = std::make_unique<presenter::Session>(*this);
  CreateControls();
  SetClientSize(window_, Scaled(1180), Scaled(720));
  FitInto(window_, WorkAreaOf(window_));
  placed_ = RestorePlace(window_, Control(Id::Rows), kLayoutWindowStateKey);
  session_->Start(presenter::KeptFrom([](std::string_view key) -> std::optional<std::string> {
    const std::optional<std::u16string> text = ReadRegistryText(kLayoutWindowStateKey, Utf16(key));
    return text ? std::optional<std::string>(ToUtf8(*text)) : std::nullopt;
  }));
}

LayoutWindow::~LayoutWindow() {
  // The session's work stops before the window it wakes goes.
  session_.reset();
  if (window_ != nullptr) DestroyWindow(window_);
}

void LayoutWindow::Show() {
  if (!std::exchange(placed_, true)) CentreOnWorkArea(window_, window_);
  ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(window_);
}

template <class Action>
void LayoutWindow::Forward(Action&& action) noexcept {
  try {
    action();
  } catch (const std::exception& error) {
    SetControlText(Control(Id::Status), Utf16(std::string(presenter::kErrorPrefix) + presenter::ErrorText(error)));
  }
}

// One native control for each of the description's, in its order: the tab
// order, and each label just before its control, which takes its access key.
void LayoutWindow::CreateControls() {
  for (const presenter::Control& control : presenter::Controls()) {
    HWND made = MakeNativeControl(window_, control, ControlId(control.id), dots_per_inch_);
    if (control.kind == ControlKind::Field)
      TakeEnter(made, [this, id = control.id] { Forward([&] { session_->Entered(id); }); });
    if (control.kind == ControlKind::Pictures)
      pictures_ = std::make_unique<ScenePane>(
          window_, session_->preview(), [this](std::size_t row) { Forward([&] { session_->PickedInPicture(row); }); });
  }
  OnDpiChanged(dots_per_inch_, {});
}

void LayoutWindow::MakeFonts() {
  font_ = std::make_unique<WindowFont>(dots_per_inch_);
  fixed_font_.Reset(CreateFontW(-font_->TextHeight(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                                L"Courier New"));
  fixed_line_ = LineHeightOf(fixed_font_.Get());
}

// At another density: the fonts made again, the columns scaled with them, and
// the place the system suggests (none while the controls are first made).
void LayoutWindow::OnDpiChanged(UINT dots_per_inch, const RECT& suggested) {
  const UINT old = std::exchange(dots_per_inch_, dots_per_inch);
  if (old != dots_per_inch) MakeFonts();
  for (const presenter::Control& control : presenter::Controls()) {
    const HFONT font = control.kind == ControlKind::Excerpt ? fixed_font_.Get() : font_->Handle();
    SendMessageW(Control(control.id), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  pictures_->SetFont(font_->Handle());
  ScaleColumns(Control(Id::Rows), static_cast<int>(dots_per_inch), static_cast<int>(old));
  if (suggested.right > suggested.left)
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  LayOut();
}

// A band's controls side by side; the summary may take two lines.
ControlRow LayoutWindow::BandOf(Band band) const {
  const int line = font_->TextHeight();
  ControlRow placed{{}, (band == Band::Summary ? 2 * line : line) + Scaled(10)};
  for (const presenter::Control& control : presenter::Controls())
    if (control.band == band)
      placed.cells.push_back(CellOf(control, Control(control.id), *font_, dots_per_inch_, placed.height));
  return placed;
}

// The excerpt's lines whole, over its horizontal scroll bar.
int LayoutWindow::ExcerptHeight() const {
  const UINT dpi = dots_per_inch_;
  return presenter::kExcerptLines * fixed_line_ + GetSystemMetricsForDpi(SM_CYHSCROLL, dpi) +
         2 * GetSystemMetricsForDpi(SM_CYEDGE, dpi) + Scaled(2);
}

// The area's columns from the left: the tree, the table over the excerpt,
// and the pictures as wide as a 16:9 picture of the area's height needs,
// never more than half of it, nor than the table leaves when it shows the
// values old and new whole, but that down to their described width.
std::vector<AreaColumn> LayoutWindow::AreaColumns(const RECT& area) const {
  std::vector<AreaColumn> columns;
  HWND label = nullptr;
  for (const presenter::Control& control : presenter::Controls()) {
    if (control.band != Band::Area) continue;
    if (control.kind == ControlKind::Label) {
      label = Control(control.id);
    } else if (control.kind == ControlKind::Excerpt && !columns.empty()) {
      columns.back().foot = Control(control.id);
      columns.back().foot_height = ExcerptHeight();
    } else if (control.kind == ControlKind::Pictures) {
      const int fitting = std::min<int>(ScenePane::WidthFor(area.bottom - area.top, font_->TextHeight(), Scaled(6)),
                                        (area.right - area.left) / 2);
      int left = area.right - area.left - WidthShowing(Control(Id::Rows), static_cast<int>(presenter::Column::New) + 1);
      for (const AreaColumn& before : columns) left -= before.width + Scaled(6);
      columns.push_back({std::exchange(label, nullptr), nullptr, nullptr,
                         std::min(fitting, std::max(left, Scaled(control.width))), 0,
                         [this](const RECT& place) { pictures_->Place(place, font_->TextHeight(), Scaled(6)); }});
    } else {
      columns.push_back({std::exchange(label, nullptr), Control(control.id), nullptr, Scaled(control.width)});
    }
  }
  return columns;
}

// Every band's controls whole and the area with a few rows of the table, as
// far as the work area allows.
shell::Size LayoutWindow::MinimumClientSize() const {
  const int gap = Scaled(6), narrowest = Scaled(presenter::kNarrowestShare), line = font_->TextHeight();
  const int area_height = 2 * line + Scaled(80) + ExcerptHeight() + 2 * gap;
  int width = -gap;
  for (const AreaColumn& column : AreaColumns({0, 0, 4 * narrowest, area_height}))
    width += (column.width == 0 ? narrowest : column.width) + gap;
  std::vector<ControlRow> bands;
  for (const Band band : {kAbove[0], kAbove[1], kAbove[2], kBelow[0], kBelow[1], kBelow[2]})
    width = std::max(width, NarrowestWidth(bands.emplace_back(BandOf(band)), gap, narrowest));
  int height = area_height;
  for (const ControlRow& band : bands) height += HeightOf(band, width, gap, narrowest) + gap;
  return {width + 2 * Scaled(8), height + 2 * Scaled(8)};
}

void LayoutWindow::LayOut() {
  RECT client{};
  GetClientRect(window_, &client);
  const int margin = Scaled(8), gap = Scaled(6);
  std::vector<ControlRow> above, below;
  for (const Band band : kAbove) above.push_back(BandOf(band));
  for (const Band band : kBelow) below.push_back(BandOf(band));
  const RECT area = PlaceBands(above, below, {margin, margin, client.right - margin, client.bottom - margin}, gap,
                               Scaled(presenter::kNarrowestShare));
  PlaceColumns(AreaColumns(area), area, gap, font_->TextHeight() + Scaled(3));
}

void LayoutWindow::SetText(Id id, std::string_view text) {
  echoing_ = true;
  SetTextIfNew(Control(id), Utf16(text));
  echoing_ = false;
}

void LayoutWindow::SetEnabled(Id id, bool enabled) { SetEnabledIfNew(Control(id), enabled); }

void LayoutWindow::SetChoice(Id id, int index) {
  if (presenter::ControlOf(id).kind == ControlKind::Check)
    SendMessageW(Control(id), BM_SETCHECK, index != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  else
    SendMessageW(Control(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void LayoutWindow::RowsChanged() {
  echoing_ = true;
  ShowItems(Control(Id::Rows), session_->preview().RowCount(), session_->PickedRows(), session_->CurrentRow());
  echoing_ = false;
}

void LayoutWindow::TreeChanged() {
  std::vector<TreeItems::Node> nodes;
  for (const presenter::ElementNode& node : session_->Tree().Nodes())
    nodes.push_back(
        {node.parent == presenter::ElementNode::kNone ? TreeItems::kTop : node.parent, node.path, Utf16(node.label)});
  echoing_ = true;
  tree_.Show(Control(Id::Tree), nodes);
  tree_.Select(Control(Id::Tree), session_->PickedNodes());
  echoing_ = false;
}

void LayoutWindow::PostShow() {
  if (!std::exchange(show_posted_, true)) PostMessageW(window_, kShowMessage, 0, 0);
}

void LayoutWindow::ExcerptChanged() {
  excerpt_changed_ = true;
  PostShow();
}

// The current row's lines, its number marked, the adapted line under it
// with an arrow; the pictures follow.
void LayoutWindow::ShowExcerpt() {
  std::vector<NumberedLine> lines;
  for (const presenter::ExcerptLine& line : session_->Excerpt()) {
    const std::string_view text = line.text;
    NumberedLine& shown = lines.emplace_back(line.adapted ? u"→" : Utf16(std::to_string(line.number)), Utf16(text));
    if (line.adapted) continue;
    shown.mark_begin = Utf16(text.substr(0, line.mark_begin)).size();
    shown.mark_size = Utf16(text.substr(line.mark_begin, line.mark_size)).size();
  }
  ShowNumberedLines(Control(Id::Excerpt), lines);
  const std::optional<std::size_t> row = session_->CurrentRow();
  pictures_->Show(row ? std::optional<presenter::RowRef>(session_->preview().RefAt(*row)) : std::nullopt);
}

void LayoutWindow::SetProgress(std::size_t done, std::size_t total) {
  progress_ = {done, total};
  if (done == 0 || done >= total) return PostShow();
  if (!std::exchange(progress_timed_, true)) SetTimer(window_, kProgressTimer, kFrameMilliseconds, nullptr);
}

void LayoutWindow::ShowProgress() {
  if (const auto progress = std::exchange(progress_, std::nullopt))
    SetProgressIfNew(Control(Id::Bar), progress->first, progress->second);
}

bool LayoutWindow::Confirm(std::string_view details) { return hooks_.confirm(window_, Utf16(details)); }

std::optional<std::filesystem::path> LayoutWindow::Ask(presenter::Question question, const std::filesystem::path& start) {
  return hooks_.ask(window_, question, start);
}

void LayoutWindow::Wake() {
  if (!wake_posted_.exchange(true) && !PostMessageW(window_, kWakeMessage, 0, 0)) wake_posted_ = false;
}

void LayoutWindow::OnCommand(const presenter::Control& control, WORD code) {
  HWND native = Control(control.id);
  const bool clicked = code == BN_CLICKED;
  if (control.kind == ControlKind::Field && code == EN_CHANGE)
    session_->Edited(control.id, ToUtf8(WindowText(native)));
  else if (control.kind == ControlKind::Button && clicked)
    session_->Clicked(control.id);
  else if (control.kind == ControlKind::MenuButton && clicked)
    PickMenuItem(control);
  else if (control.kind == ControlKind::Choice && code == CBN_SELCHANGE)
    session_->Chosen(control.id, static_cast<int>(SendMessageW(native, CB_GETCURSEL, 0, 0)));
  else if (control.kind == ControlKind::Check && clicked)
    session_->Chosen(control.id, SendMessageW(native, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
}

void LayoutWindow::PickMenuItem(const presenter::Control& control) {
  const OwnedMenu menu(CreatePopupMenu());
  for (std::size_t i = 0; i < control.choices.size(); ++i)
    AppendMenuW(menu.Get(), MF_STRING, i + 1, Wide(Utf16(control.choices[i].text)));
  RECT button{};
  GetWindowRect(Control(control.id), &button);
  const int chosen = static_cast<int>(TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTALIGN | TPM_TOPALIGN,
                                                     button.right, button.bottom, 0, window_, nullptr));
  if (chosen > 0) session_->Chosen(control.id, chosen - 1);
}

LRESULT LayoutWindow::OnNotify(const presenter::Control& control, NMHDR& header) {
  const presenter::Preview& preview = session_->preview();
  const ItemText cell = [&](std::size_t row, std::size_t column) {
    return Utf16(presenter::CellText(preview.Row(row), presenter::Columns()[column].column));
  };
  if (control.kind == ControlKind::Tree) {
    const bool changed = header.code == TVN_SELCHANGEDW
                             ? tree_.OnSelChanged(Control(Id::Tree), reinterpret_cast<NMTREEVIEWW&>(header))
                             : header.code == NM_CLICK && tree_.OnClick(Control(Id::Tree));
    if (changed) session_->PickNodes(tree_.picked());
  } else if (control.kind == ControlKind::Table && header.code == LVN_GETDISPINFOW) {
    AnswerText(reinterpret_cast<NMLVDISPINFOW&>(header), preview.RowCount(), presenter::Columns().size(), cell, cell_);
  } else if (control.kind == ControlKind::Table && PicksChanged(header)) {
    if (!std::exchange(picks_posted_, true)) PostMessageW(window_, kPicksMessage, 0, 0);
  } else if (control.kind == ControlKind::Table && header.code == NM_CUSTOMDRAW) {
    // A row that means something stands out, dark text on a light colour whatever the theme.
    static const std::array<bool, presenter::kColumnCount> cut = CutInMiddle();
    return DrawItems(
        reinterpret_cast<NMLVCUSTOMDRAW&>(header), preview.RowCount(),
        [&](std::size_t row) -> std::optional<COLORREF> {
          const auto colour = presenter::BackgroundOf(presenter::ToneOf(preview.Row(row)));
          return colour ? std::optional(RGB(colour->red, colour->green, colour->blue)) : std::nullopt;
        },
        cut, cell, rows_look_);
  } else if (control.kind == ControlKind::Table && header.code == LVN_GETINFOTIPW) {
    AnswerTip(reinterpret_cast<NMLVGETINFOTIPW&>(header), preview.RowCount(),
              [&](std::size_t row) { return WholeTexts(preview.Row(row)); });
  }
  return 0;
}

void LayoutWindow::KeepState() {
  KeepPlace(window_, Control(Id::Rows), kLayoutWindowStateKey);
  for (const auto& [key, text] : presenter::EntriesOf(session_->Kept()))
    WriteRegistryText(kLayoutWindowStateKey, Utf16(key), Utf16(text));
}

LRESULT LayoutWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = window_;
  switch (message) {
    case kWakeMessage:
      wake_posted_ = false;
      Forward([this] { session_->RunPosted(); });
      return 0;
    case kShowMessage:
      show_posted_ = false;
      ShowProgress();
      if (std::exchange(excerpt_changed_, false)) Forward([this] { ShowExcerpt(); });
      return 0;
    case WM_TIMER:
      if (wparam != kProgressTimer) break;
      // Stopped once a frame passes with nothing new to show.
      if (progress_) {
        ShowProgress();
      } else {
        KillTimer(window_, kProgressTimer);
        progress_timed_ = false;
      }
      return 0;
    case kPicksMessage:
      picks_posted_ = false;
      Forward([this] { session_->PickRows(SelectedItems(Control(Id::Rows)), FocusedItem(Control(Id::Rows))); });
      return 0;
    case WM_COMMAND:
      if (const presenter::Control* control = DescribedControl(LOWORD(wparam)); control != nullptr && !echoing_)
        Forward([&] { OnCommand(*control, HIWORD(wparam)); });
      return 0;
    case WM_NOTIFY: {
      // The table's texts and colours are asked for while the window itself changes it too.
      auto& header = *reinterpret_cast<NMHDR*>(lparam);
      const presenter::Control* control = DescribedControl(static_cast<int>(header.idFrom));
      const bool asks =
          header.code == LVN_GETDISPINFOW || header.code == NM_CUSTOMDRAW || header.code == LVN_GETINFOTIPW;
      LRESULT result = 0;
      if (control != nullptr && session_ != nullptr && (asks || !echoing_))
        Forward([&] { result = OnNotify(*control, header); });
      return result;
    }
    case WM_DROPFILES:
      if (const std::filesystem::path path = FirstDropped(reinterpret_cast<HDROP>(wparam)); !path.empty())
        Forward([&] { session_->Dropped(path); });
      return 0;
    case WM_CTLCOLORSTATIC:
      // The read-only excerpt looks like a text field.
      if (reinterpret_cast<HWND>(lparam) == Control(Id::Excerpt)) return WindowColours(reinterpret_cast<HDC>(wparam));
      break;
    case WM_ACTIVATE:
      // Like a dialog: the first activation puts the caret in the source field.
      if (LOWORD(wparam) != WA_INACTIVE && !IsChild(window_, GetFocus())) {
        SetFocus(Control(Id::Source));
        return 0;
      }
      break;
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED && pictures_ != nullptr) LayOut();
      return 0;
    case WM_GETMINMAXINFO:
      if (pictures_ == nullptr) break;  // the system's limits until the controls are made
      LimitTrackSize(window_, *reinterpret_cast<MINMAXINFO*>(lparam), MinimumClientSize());
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_CLOSE:
      KeepState();
      ShowWindow(window_, SW_HIDE);
      if (hooks_.closed) hooks_.closed();
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace win
