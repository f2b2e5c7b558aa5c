#include "win/layout_window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <algorithm>
#include <array>
#include <exception>
#include <initializer_list>
#include <vector>

#include "presenter/texts.h"
#include "win/layout_files_program.h"
#include "win/screen_reader_names.h"
#include "win/text.h"
#include "win/window_class.h"

namespace win {
namespace {

constexpr std::size_t kExcerptRadius = 3;


struct Column {
  std::u16string_view header;
  int width;  // at a text height of 13 pixels
  int format;
};
constexpr std::array<Column, 8> kColumns = {{
    {u"Файл", 160, LVCFMT_LEFT},
    {u"Строка", 64, LVCFMT_RIGHT},
    {u"Элемент", 230, LVCFMT_LEFT},
    {u"Атрибут", 90, LVCFMT_LEFT},
    {u"Роль", 250, LVCFMT_LEFT},  // "от правого края (по положению центра)"
    {u"Было", 70, LVCFMT_RIGHT},
    {u"Стало", 70, LVCFMT_RIGHT},
    {u"Примечание", 220, LVCFMT_LEFT},
}};

// What a screen reader says for the controls whose own text is a value (a
// field, a list's choice) or nothing: what their label says.
struct ControlName {
  LayoutControl id;
  std::u16string_view name;
};
constexpr ControlName kControlNames[] = {
    {kSourcePath, u"Источник"},
    {kFromWidth, u"Исходная ширина"},
    {kFromHeight, u"Исходная высота"},
    {kToWidth, u"Новая ширина"},
    {kToHeight, u"Новая высота"},
    {kKind, u"Вид"},
    {kFilter, u"Показать"},
    {kRows, u"Изменения"},
    {kRole, u"Роль выбранного значения"},
    {kExcerpt, u"Строки файла у выбранного значения"},
    {kStatus, u"Состояние"},
    {kTarget, u"Куда записать"},
    {kTargetFolder, u"Папка"},
    {kWriteProgress, u"Ход записи"},
    {kSummary, u"Итог записи"},
};

std::filesystem::path PathOf(std::u16string_view text) {
  // Trimmed as typed; UTF-16 goes to the path as the system's wide text.
  const std::size_t first = text.find_first_not_of(u" \t");
  const std::size_t last = text.find_last_not_of(u" \t");
  if (first == std::u16string_view::npos) return {};
  const std::u16string_view trimmed = text.substr(first, last - first + 1);
  return std::filesystem::path(std::wstring(reinterpret_cast<const wchar_t*>(trimmed.data()), trimmed.size()));
}

std::u16string Utf16(std::string_view utf8) { return FromUtf8(utf8); }

// Single-line edits of the window end lines with CR LF, like every Win32 edit.
std::u16string WithCrLf(std::u16string_view text) {
  std::u16string result;
  for (char16_t c : text) {
    if (c == u'\n') result += u'\r';
    result += c;
  }
  return result;
}

long double SizeIn(HWND field) {
  // An unreadable size counts as none: the presenter then says what is missing.
  std::u16string text = WindowText(field);
  std::string narrow;
  for (char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  const std::size_t first = narrow.find_first_not_of(" \t");
  const std::size_t last = narrow.find_last_not_of(" \t");
  if (first == std::string::npos) return 0;
  return filewin::ReadSize(std::string_view(narrow).substr(first, last - first + 1)).value_or(0);
}

std::u16string RoleCell(const filewin::RowView& row) {
  if (!row.role) return {};
  std::u16string text = Utf16(filewin::AnchorCell(*row.role, *row.rule));
  // A role of the user's, not of the rules.
  if (row.role_given) text += u" *";
  return text;
}

std::u16string CellText(const filewin::RowView& row, int column) {
  switch (column) {
    case 0:
      return Utf16(row.file);
    case 1:
      return row.line == 0 ? std::u16string() : Utf16(std::to_string(row.line));
    case 2:
      return Utf16(row.element);
    case 3:
      return row.attribute ? Utf16(layout::NameOf(*row.attribute)) : std::u16string();
    case 4:
      return RoleCell(row);
    case 5:
      return Utf16(row.old_text);
    case 6:
      return Utf16(row.new_text);
    case 7:
      return Utf16(row.note);
    default:
      return {};
  }
}

// The lines of the excerpt, numbered; the adapted line under its own with an arrow.
std::u16string ExcerptText(const std::vector<filewin::ExcerptLine>& lines) {
  std::u16string text;
  for (const filewin::ExcerptLine& line : lines) {
    std::u16string number = line.adapted ? u"→" : Utf16(std::to_string(line.number));
    if (number.size() < 6) number.insert(0, 6 - number.size(), u' ');
    if (!text.empty()) text += u"\r\n";
    text += number + u"  " + Utf16(line.text);
  }
  return text;
}

HWND CreateChild(HWND parent, const wchar_t* window_class, std::u16string_view text, DWORD style, DWORD ex_style,
                 int id) {
  const std::u16string terminated(text);
  return CreateWindowExW(ex_style, window_class, Wide(terminated), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

void AddChoices(HWND combo, std::initializer_list<std::u16string_view> choices) {
  for (std::u16string_view choice : choices) {
    const std::u16string terminated(choice);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(terminated)));
  }
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

int Selection(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

// The system's dialog for a folder or a file; nothing when it is cancelled.
std::optional<std::u16string> ChooseWithDialog(HWND owner, bool folder, std::u16string_view title) {
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                              dialog.PutVoid())))
    return std::nullopt;
  const std::u16string terminated(title);
  dialog->SetTitle(Wide(terminated));
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_FORCEFILESYSTEM | (folder ? FILEOPENDIALOGOPTIONS{FOS_PICKFOLDERS} : 0));
  if (!folder) {
    const COMDLG_FILTERSPEC filters[] = {{L"Файлы разметки (*.xml)", L"*.xml"}, {L"Все файлы (*.*)", L"*.*"}};
    dialog->SetFileTypes(2, filters);
  }
  ComPtr<IShellItem> item;
  if (FAILED(dialog->Show(owner)) || FAILED(dialog->GetResult(item.Put()))) return std::nullopt;
  wchar_t* path = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
  const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned_path(path, &CoTaskMemFree);
  return std::u16string(reinterpret_cast<const char16_t*>(path));
}

using Row = std::vector<RowControl>;

// The narrowest a control that takes what is left may become, at a text
// height of 13 pixels.
constexpr int kNarrowestStretching = 120;

// The width a row needs: its fixed controls, the stretching ones at their
// narrowest, and the gaps between.
int WidthOf(const Row& row, int gap, int narrowest) {
  int width = -gap;
  for (const RowControl& placed : row) width += (placed.width == 0 ? narrowest : placed.width) + gap;
  return width;
}

void PlaceRow(HWND parent, int left, int right, int top, int height, int text_height, int gap, const Row& row) {
  int fixed = 0;
  int stretching = 0;
  for (const RowControl& placed : row) {
    fixed += placed.width + gap;
    if (placed.width == 0) ++stretching;
  }
  const int rest = std::max(0, right - left - fixed + gap);
  int x = left;
  for (const RowControl& placed : row) {
    const int width = placed.width == 0 ? rest / std::max(1, stretching) : placed.width;
    HWND control = GetDlgItem(parent, placed.id);
    if (placed.label) {
      MoveWindow(control, x, top + (height - text_height) / 2, width, text_height, TRUE);
    } else {
      // A drop-down list's height includes its open list.
      wchar_t name[16] = {};
      GetClassNameW(control, name, 16);
      const bool combo = lstrcmpiW(name, WC_COMBOBOXW) == 0;
      MoveWindow(control, x, top, width, combo ? height * 8 : height, TRUE);
    }
    x += width + gap;
  }
}

}  // namespace

bool AskToConfirmWrite(HWND owner, std::u16string_view text) {
  // A long list is cut: the first lines are seen at once.
  constexpr std::size_t kShownLines = 15;
  std::u16string shown;
  std::size_t lines = 0;
  std::size_t start = 0;
  while (start < text.size() && lines < kShownLines) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    shown += text.substr(start, end - start);
    shown += u'\n';
    ++lines;
    start = end + 1;
  }
  if (start < text.size()) shown += u"…\n";
  const std::u16string body = u"Записать пересчитанные файлы?\n\n" + shown;
  return MessageBoxW(owner, Wide(body), L"Пересчёт файлов разметки", MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) ==
         IDOK;
}

LayoutWindow::LayoutWindow(HINSTANCE instance, WriteConfirmer confirm, std::function<void()> closed)
    : confirm_(std::move(confirm)), closed_(std::move(closed)) {
  RegisterFormClass(instance, kLayoutWindowClass, FormWindowProc<LayoutWindow>);
  CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, kLayoutWindowClass, L"Пересчёт файлов разметки",
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr,
                  instance, this);
  MakeFonts(GetDpiForWindow(window_));
  CreateControls();
  TellWhatWasLeft(write_note_.RemoveWhatWasLeft());
  const int scale = font_->TextHeight();
  SetClientSize(window_, 1100 * scale / 13, 640 * scale / 13);
  RestoreState();
  FitInto(window_, WorkAreaOf(window_));
  LayOut();
  ApplySettings();
}

LayoutWindow::~LayoutWindow() {
  if (window_ != nullptr && IsWindowVisible(window_)) SaveState();
  if (window_ != nullptr) DestroyWindow(window_);
}

void LayoutWindow::TellWhatWasLeft(const std::vector<std::filesystem::path>& removed) {
  if (removed.empty()) return;
  start_note_ = u"Прошлая запись была прервана; удалены оставшиеся временные файлы (" +
                Utf16(std::to_string(removed.size())) + u"): ";
  for (std::size_t i = 0; i < removed.size(); ++i) {
    if (i > 0) start_note_ += u", ";
    const std::wstring path = removed[i].wstring();
    start_note_ += std::u16string(reinterpret_cast<const char16_t*>(path.c_str()), path.size());
  }
}

void LayoutWindow::MakeFonts(UINT dots_per_inch) {
  font_ = std::make_unique<WindowFont>(dots_per_inch);
  fixed_font_.Reset(CreateFontW(-font_->TextHeight(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                                L"Courier New"));
}

void LayoutWindow::GiveFonts() {
  for (int id = kSourceLabel; id <= kLastLayoutControl; ++id)
    SendMessageW(Control(static_cast<LayoutControl>(id)), WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()),
                 TRUE);
  SendMessageW(Control(kExcerpt), WM_SETFONT, reinterpret_cast<WPARAM>(fixed_font_.Get()), TRUE);
  pictures_->SetFont(font_->Handle());
}

// On a screen of another density: the place the system suggests, the fonts
// made for the new density, the columns scaled with the text.
void LayoutWindow::OnDpiChanged(UINT dots_per_inch, const RECT& suggested) {
  const int old_height = font_->TextHeight();
  MakeFonts(dots_per_inch);
  GiveFonts();
  const int new_height = font_->TextHeight();
  HWND rows = Control(kRows);
  for (int i = 0; i < static_cast<int>(kColumns.size()); ++i)
    ListView_SetColumnWidth(rows, i, ListView_GetColumnWidth(rows, i) * new_height / old_height);
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  LayOut();
}

void LayoutWindow::CreateControls() {
  // Labels keep to one row: a text too long is cut at the end, never wrapped
  // out of sight.
  const auto label = [this](int id, std::u16string_view text) {
    CreateChild(window_, L"STATIC", text, SS_LEFTNOWORDWRAP, 0, id);
  };
  const auto edit = [this](int id, DWORD style = 0) {
    CreateChild(window_, L"EDIT", u"", WS_TABSTOP | ES_AUTOHSCROLL | style, WS_EX_CLIENTEDGE, id);
  };
  const auto button = [this](int id, std::u16string_view text, DWORD style = BS_PUSHBUTTON) {
    CreateChild(window_, L"BUTTON", text, WS_TABSTOP | style, 0, id);
  };
  const auto combo = [this](int id, std::initializer_list<std::u16string_view> choices) {
    AddChoices(CreateChild(window_, WC_COMBOBOXW, u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, id), choices);
  };

  // Each label comes just before its control: its access key moves there.
  label(kSourceLabel, u"&Источник:");
  edit(kSourcePath);
  SetWindowSubclass(Control(kSourcePath), SourceProc, 0, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(Control(kSourcePath), EM_SETCUEBANNER, TRUE,
               reinterpret_cast<LPARAM>(L"Путь к файлу или папке; Enter загружает"));
  button(kBrowseSource, u"&Обзор…");

  label(kFromLabel, u"Исходное &разрешение:");
  edit(kFromWidth);
  label(kTimes1, u"×");
  edit(kFromHeight);
  label(kToLabel, u"&Новое разрешение:");
  edit(kToWidth);
  label(kTimes2, u"×");
  edit(kToHeight);
  label(kKindLabel, u"&Вид:");
  combo(kKind, {u"X Y", u"X(y)", u"Y(x)"});
  button(kExactFactors, u"&точные коэффициенты", BS_AUTOCHECKBOX);
  label(kFilterLabel, u"По&казать:");
  combo(kFilter, {u"все", u"только предупреждения", u"только ошибки"});

  label(kRowsLabel, u"Из&менения:");
  HWND rows = CreateChild(window_, WC_LISTVIEWW, u"",
                          WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                          WS_EX_CLIENTEDGE, kRows);
  ListView_SetExtendedListViewStyle(rows, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  label(kRoleLabel, u"Р&оль выбранного значения:");
  HWND anchors = CreateChild(window_, WC_COMBOBOXW, u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, kRole);
  for (const layout::Role anchor : filewin::kAnchors)
    SendMessageW(anchors, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(Utf16(filewin::RoleText(anchor)))));
  CreateChild(window_, L"EDIT", u"",
              WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_NOHIDESEL | ES_AUTOHSCROLL,
              WS_EX_CLIENTEDGE, kExcerpt);
  CreateChild(window_, L"STATIC", u"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, kStatus);

  label(kTargetLabel, u"Ку&да записать:");
  combo(kTarget, {u"рядом, как ИМЯ_16.xml", u"в папку", u"на место исходных (с копиями)"});
  label(kTargetFolderLabel, u"Па&пка:");
  edit(kTargetFolder);
  button(kBrowseTarget, u"Вы&брать…");
  button(kWrite, u"&Записать");
  CreateChild(window_, PROGRESS_CLASSW, u"", 0, 0, kWriteProgress);
  button(kUndoWrite, u"Отм&енить запись");
  CreateChild(window_, L"STATIC", u"", SS_LEFT | SS_NOPREFIX, 0, kSummary);
  pictures_ = std::make_unique<ScenePane>(window_, preview_, [this](std::size_t row) { SelectRow(row); });

  GiveFonts();
  // Layout files indent with tabs, deeply: four columns keep the lines in view.
  const DWORD tab_stop = 16;
  SendMessageW(Control(kExcerpt), EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab_stop));

  const int scale = font_->TextHeight();
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    const std::u16string header(kColumns[i].header);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = kColumns[i].format;
    column.cx = kColumns[i].width * scale / 13;
    column.pszText = const_cast<wchar_t*>(Wide(header));
    ListView_InsertColumn(rows, static_cast<int>(i), &column);
  }
  for (const ControlName& named : kControlNames)
    DescribeForScreenReaders(Control(named.id), std::u16string(named.name), {});
  EnableWindow(Control(kRole), FALSE);
  EnableWindow(Control(kUndoWrite), FALSE);
  ShowTargetFolder();
}

// Rows of controls at the current font: the source, the resolutions and
// kind, the filter and role over the list; the list, the excerpt and the
// status take the height the rows leave; then the writing row and its summary.
LayoutWindow::Metrics LayoutWindow::Measure() const {
  const int h = font_->TextHeight();
  const auto px = [h](int at13) { return at13 * h / 13; };
  const auto text_width = [this, px](std::u16string_view text) {
    std::u16string shown;
    for (char16_t c : text)
      if (c != u'&') shown += c;
    return font_->TextWidth(shown) + px(8);
  };
  const auto box_width = [this, px](std::u16string_view text) { return font_->TextWidth(text) + px(24); };
  const int size = px(56);
  Metrics metrics{h, px(8), px(6), h + px(10), px(kNarrowestStretching), {}};
  metrics.rows = {
      Row{{kSourceLabel, text_width(u"Источник:"), true}, {kSourcePath, 0}, {kBrowseSource, box_width(u"Обзор…")}},
      Row{{kFromLabel, text_width(u"Исходное разрешение:"), true},
          {kFromWidth, size},
          {kTimes1, text_width(u"×"), true},
          {kFromHeight, size},
          {kToLabel, text_width(u"Новое разрешение:"), true},
          {kToWidth, size},
          {kTimes2, text_width(u"×"), true},
          {kToHeight, size},
          {kKindLabel, text_width(u"Вид:"), true},
          {kKind, box_width(u"X(y)") + px(16)},
          {kExactFactors, text_width(u"точные коэффициенты") + px(20)}},
      Row{{kRowsLabel, 0, true},
          {kFilterLabel, text_width(u"Показать:"), true},
          {kFilter, box_width(u"только предупреждения") + px(16)},
          {kRoleLabel, text_width(u"Роль выбранного значения:"), true},
          {kRole, box_width(u"от правого края") + px(16)}},
      Row{{kTargetLabel, text_width(u"Куда записать:"), true},
          {kTarget, box_width(u"на место исходных (с копиями)") + px(16)},
          {kTargetFolderLabel, text_width(u"Папка:"), true},
          {kTargetFolder, 0},
          {kBrowseTarget, box_width(u"Выбрать…")},
          {kWrite, box_width(u"Записать")},
          {kWriteProgress, px(120)},
          {kUndoWrite, box_width(u"Отменить запись")}},
  };
  return metrics;
}

shell::Size LayoutWindow::MinimumClientSize() const {
  const Metrics m = Measure();
  int width = 0;
  for (const Row& row : m.rows) width = std::max(width, WidthOf(row, m.gap, m.narrowest));
  // Four rows, the list with a few rows, the excerpt, the status and the summary.
  const int height = 4 * (m.row + m.gap) + 4 * m.row + 7 * m.text_height + 3 * m.text_height + 4 * m.gap;
  return {width + 2 * m.margin, height + 2 * m.margin};
}

void LayoutWindow::LayOut() {
  RECT client{};
  GetClientRect(window_, &client);
  const Metrics m = Measure();
  const int h = m.text_height;
  const int gap = m.gap;
  const int left = m.margin;
  const int right = client.right - m.margin;
  int top = m.margin;
  for (std::size_t i = 0; i < 3; ++i) {
    PlaceRow(window_, left, right, top, m.row, h, gap, m.rows[i]);
    top += m.row + gap;
  }

  const int status_height = h + h * 4 / 13;
  const int summary_height = 2 * h + h * 4 / 13;
  const int excerpt_height = 7 * h + h * 24 / 13;
  const int bottom = client.bottom - m.margin;
  const int write_top = bottom - summary_height - gap - m.row;
  const int status_top = write_top - gap - status_height;
  const int excerpt_top = status_top - gap - excerpt_height;
  // The pictures beside the list and the excerpt keep the width their height
  // needs; the list takes what a wider window gives, and at least half.
  const int beside = excerpt_top + excerpt_height - top;
  const int pictures_width = std::min(ScenePane::WidthFor(beside, h, gap), (right - left) / 2);
  const int table_right = right - pictures_width - gap;
  pictures_->Place({table_right + gap, top, right, top + beside}, h, gap);
  MoveWindow(Control(kRows), left, top, table_right - left, std::max(m.row, excerpt_top - gap - top), TRUE);
  MoveWindow(Control(kExcerpt), left, excerpt_top, table_right - left, excerpt_height, TRUE);
  MoveWindow(Control(kStatus), left, status_top, right - left, status_height, TRUE);
  PlaceRow(window_, left, right, write_top, m.row, h, gap, m.rows[3]);
  MoveWindow(Control(kSummary), left, bottom - summary_height, right - left, summary_height, TRUE);
}

template <class Handler>
void LayoutWindow::Guarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    SetControlText(Control(kStatus), u"Ошибка: " + FromUtf8(error.what()));
  } catch (...) {
    SetControlText(Control(kStatus), u"Ошибка");
  }
}

void LayoutWindow::SetResolutions(std::u16string_view from_width, std::u16string_view from_height,
                                  std::u16string_view to_width, std::u16string_view to_height) {
  // One recomputation for the four texts, not one for each.
  filling_ = true;
  SetControlText(Control(kFromWidth), from_width);
  SetControlText(Control(kFromHeight), from_height);
  SetControlText(Control(kToWidth), to_width);
  SetControlText(Control(kToHeight), to_height);
  filling_ = false;
  Guarded([this] { ApplySettings(); });
}

void LayoutWindow::ApplySettings() {
  layout::Settings settings;
  settings.from = {SizeIn(Control(kFromWidth)), SizeIn(Control(kFromHeight))};
  settings.to = {SizeIn(Control(kToWidth)), SizeIn(Control(kToHeight))};
  settings.kind = static_cast<layout::Kind>(std::max(0, Selection(Control(kKind))));
  settings.exact_factors = SendMessageW(Control(kExactFactors), BM_GETCHECK, 0, 0) == BST_CHECKED;
  ChangePreview([&] { preview_.SetSettings(settings); });
}

void LayoutWindow::LoadSource(std::u16string_view path) {
  start_note_.clear();
  if (WindowText(Control(kSourcePath)) != path) SetControlText(Control(kSourcePath), path);
  Guarded([&] {
    ChangePreview([&] { load_error_ = Utf16(preview_.Load(PathOf(path))); });
    SelectRow(preview_.RowCount() > 0 ? std::optional<std::size_t>(0) : std::nullopt);
    // A write of an earlier run can still be undone.
    last_write_ = filewin::LastWriteOf(preview_);
    EnableWindow(Control(kUndoWrite), last_write_.has_value());
  });
}

void LayoutWindow::Show() {
  if (!placed_) {
    placed_ = true;
    CentreOnWorkArea(window_, window_);  // on the screen the system chose for it
  }
  ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(window_);
  BringWindowToTop(window_);
}

// The selected value stays selected when new rows come, if it is still shown.
void LayoutWindow::ChangePreview(const std::function<void()>& change) {
  const std::optional<std::size_t> selected = SelectedRow();
  const std::optional<filewin::RowRef> value =
      selected ? std::optional<filewin::RowRef>(preview_.RefAt(*selected)) : std::nullopt;
  try {
    change();
  } catch (...) {
    ShowRows();
    throw;
  }
  ShowRows();
  SelectRow(value ? preview_.VisibleRowOf(*value) : std::nullopt);
  ShowStatus();
}

void LayoutWindow::ShowRows() {
  HWND rows = Control(kRows);
  ListView_SetItemState(rows, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemCountEx(rows, static_cast<int>(preview_.RowCount()), 0);
  InvalidateRect(rows, nullptr, TRUE);
}

void LayoutWindow::ShowStatus() {
  if (!start_note_.empty()) {
    SetControlText(Control(kStatus), start_note_);
    return;
  }
  SetControlText(Control(kStatus), load_error_.empty() ? Utf16(preview_.StatusText()) : load_error_);
}

std::optional<std::size_t> LayoutWindow::SelectedRow() const {
  const int row = ListView_GetNextItem(Control(kRows), -1, LVNI_SELECTED);
  if (row < 0 || static_cast<std::size_t>(row) >= preview_.RowCount()) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void LayoutWindow::SelectRow(std::optional<std::size_t> row) {
  HWND rows = Control(kRows);
  if (row) {
    const int item = static_cast<int>(*row);
    ListView_SetItemState(rows, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(rows, item, FALSE);
  }
  ShowSelection();
}

// The pictures, the excerpt and the role of the selected row; the row's number is selected
// in the excerpt, which keeps showing it without the focus.
void LayoutWindow::ShowSelection() {
  const std::optional<std::size_t> row = SelectedRow();
  pictures_->Show(row ? std::optional<filewin::RowRef>(preview_.RefAt(*row)) : std::nullopt);
  HWND excerpt = Control(kExcerpt);
  HWND role = Control(kRole);
  const std::optional<layout::Role> shown_role = row ? preview_.Row(*row).role : std::nullopt;
  EnableWindow(role, shown_role.has_value());
  SendMessageW(role, CB_SETCURSEL, shown_role ? static_cast<WPARAM>(*shown_role) : static_cast<WPARAM>(-1), 0);
  if (!row) {
    SetWindowTextW(excerpt, L"");
    return;
  }
  const std::vector<filewin::ExcerptLine> lines = preview_.Excerpt(*row, kExcerptRadius);
  const std::u16string text = ExcerptText(lines);
  SetControlText(excerpt, text);
  // Where the row's own line starts in the edit, counted in UTF-16 units.
  std::size_t offset = 0;
  for (const filewin::ExcerptLine& line : lines) {
    const std::u16string prefix = ExcerptText({filewin::ExcerptLine{line.number, {}, line.adapted}});
    if (line.mark_size > 0 && !line.adapted) {
      const std::string_view bytes = line.text;
      const std::size_t begin = offset + prefix.size() + Utf16(bytes.substr(0, line.mark_begin)).size();
      const std::size_t end = begin + Utf16(bytes.substr(line.mark_begin, line.mark_size)).size();
      SendMessageW(excerpt, EM_SETSEL, begin, end);
      SendMessageW(excerpt, EM_SCROLLCARET, 0, 0);
      break;
    }
    offset += prefix.size() + Utf16(line.text).size() + 2;
  }
}

void LayoutWindow::ChangeRole() {
  const std::optional<std::size_t> row = SelectedRow();
  const int chosen = Selection(Control(kRole));
  if (!row || chosen < 0 || chosen >= static_cast<int>(std::size(filewin::kAnchors))) return;
  if (!preview_.Row(*row).role) return;
  ChangePreview([&] { preview_.SetRole(*row, filewin::kAnchors[chosen]); });
}

void LayoutWindow::BrowseSource() {
  const OwnedMenu menu(CreatePopupMenu());
  AppendMenuW(menu.Get(), MF_STRING, 1, L"&Папка…");
  AppendMenuW(menu.Get(), MF_STRING, 2, L"&Файл…");
  RECT button{};
  GetWindowRect(Control(kBrowseSource), &button);
  const int choice = static_cast<int>(TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTALIGN | TPM_TOPALIGN,
                                                     button.right, button.bottom, 0, window_, nullptr));
  if (choice == 0) return;
  const bool folder = choice == 1;
  if (const auto chosen =
          ChooseWithDialog(window_, folder, folder ? u"Папка с файлами разметки" : u"Файл разметки"))
    LoadSource(*chosen);
}

void LayoutWindow::BrowseTargetFolder() {
  if (const auto chosen = ChooseWithDialog(window_, true, u"Папка для записи"))
    SetControlText(Control(kTargetFolder), *chosen);
}

void LayoutWindow::ShowTargetFolder() {
  const bool folder = static_cast<filewin::Target>(Selection(Control(kTarget))) == filewin::Target::Folder;
  EnableWindow(Control(kTargetFolder), folder);
  EnableWindow(Control(kBrowseTarget), folder);
}

void LayoutWindow::WriteFiles() {
  const auto target = static_cast<filewin::Target>(std::max(0, Selection(Control(kTarget))));
  const filewin::WritePlan plan =
      filewin::PlanWrite(preview_, target, PathOf(WindowText(Control(kTargetFolder))));
  const std::u16string confirmation = Utf16(filewin::ConfirmationText(preview_, plan));
  if (plan.files.empty()) {
    const std::size_t end = confirmation.find_last_not_of(u"\n");
    SetControlText(Control(kSummary), WithCrLf(confirmation.substr(0, end == std::u16string::npos ? 0 : end + 1)));
    return;
  }
  if (!confirm_(window_, confirmation)) return;
  HWND progress = Control(kWriteProgress);
  SendMessageW(progress, PBM_SETRANGE32, 0, static_cast<LPARAM>(plan.files.size()));
  SendMessageW(progress, PBM_SETPOS, 0, 0);
  std::vector<std::filesystem::path> targets;
  for (const filewin::PlannedFile& file : plan.files) targets.push_back(file.target);
  write_note_.Begin(targets);
  struct Ended {
    const WriteNote& note;
    ~Ended() { note.End(); }
  } ended{write_note_};
  const filewin::WriteRecord record = filewin::Write(preview_, plan, [progress](std::size_t done, std::size_t) {
    SendMessageW(progress, PBM_SETPOS, static_cast<WPARAM>(done), 0);
    // The bar moves during a long write; the user's input waits until it is done.
    UpdateWindow(progress);
  });
  SetControlText(Control(kSummary), WithCrLf(Utf16(filewin::SummaryText(record))));
  EnableWindow(Control(kUndoWrite), !record.files.empty());
  last_write_ = record;
}

void LayoutWindow::UndoWrite() {
  if (!last_write_) return;
  SetControlText(Control(kSummary), WithCrLf(Utf16(filewin::SummaryText(filewin::Undo(*last_write_)))));
  last_write_.reset();
  // The focus leaves the button before it goes grey, else the keyboard is lost.
  if (GetFocus() == Control(kUndoWrite)) SetFocus(Control(kWrite));
  EnableWindow(Control(kUndoWrite), FALSE);
  SendMessageW(Control(kWriteProgress), PBM_SETPOS, 0, 0);
}

void LayoutWindow::SaveState() const {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window_, &placement);
  RegSetKeyValueW(HKEY_CURRENT_USER, kLayoutWindowStateKey, L"place", REG_BINARY, &placement.rcNormalPosition,
                  sizeof placement.rcNormalPosition);
  std::array<int, kColumns.size()> widths{};
  for (std::size_t i = 0; i < widths.size(); ++i)
    widths[i] = ListView_GetColumnWidth(Control(kRows), static_cast<int>(i));
  RegSetKeyValueW(HKEY_CURRENT_USER, kLayoutWindowStateKey, L"columns", REG_BINARY, widths.data(),
                  static_cast<DWORD>(sizeof widths));
}

// What was kept is taken only when it is whole, and a place only when a
// monitor still shows it.
void LayoutWindow::RestoreState() {
  RECT place{};
  DWORD size = sizeof place;
  if (RegGetValueW(HKEY_CURRENT_USER, kLayoutWindowStateKey, L"place", RRF_RT_REG_BINARY, nullptr, &place, &size) ==
          ERROR_SUCCESS &&
      size == sizeof place && place.right > place.left && place.bottom > place.top &&
      MonitorFromRect(&place, MONITOR_DEFAULTTONULL) != nullptr) {
    SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = true;
  }
  std::array<int, kColumns.size()> widths{};
  size = sizeof widths;
  if (RegGetValueW(HKEY_CURRENT_USER, kLayoutWindowStateKey, L"columns", RRF_RT_REG_BINARY, nullptr, widths.data(),
                   &size) != ERROR_SUCCESS ||
      size != sizeof widths)
    return;
  for (std::size_t i = 0; i < widths.size(); ++i)
    if (widths[i] > 0) ListView_SetColumnWidth(Control(kRows), static_cast<int>(i), widths[i]);
}

void LayoutWindow::OnCommand(WORD id, WORD code) {
  switch (id) {
    case kBrowseSource:
      if (code == BN_CLICKED) BrowseSource();
      break;
    case kFromWidth:
    case kFromHeight:
    case kToWidth:
    case kToHeight:
      if (code == EN_CHANGE && !filling_) ApplySettings();
      break;
    case kKind:
      if (code == CBN_SELCHANGE) ApplySettings();
      break;
    case kExactFactors:
      if (code == BN_CLICKED) ApplySettings();
      break;
    case kFilter:
      if (code == CBN_SELCHANGE) {
        const auto filter = static_cast<filewin::Filter>(std::max(0, Selection(Control(kFilter))));
        ChangePreview([&] { preview_.SetFilter(filter); });
      }
      break;
    case kRole:
      if (code == CBN_SELCHANGE) ChangeRole();
      break;
    case kTarget:
      if (code == CBN_SELCHANGE) ShowTargetFolder();
      break;
    case kBrowseTarget:
      if (code == BN_CLICKED) BrowseTargetFolder();
      break;
    case kWrite:
      if (code == BN_CLICKED) WriteFiles();
      break;
    case kUndoWrite:
      if (code == BN_CLICKED) UndoWrite();
      break;
    default:
      break;
  }
}

LRESULT LayoutWindow::OnNotify(const NMHDR& header, LPARAM lparam) {
  if (header.idFrom != kRows) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& item = reinterpret_cast<NMLVDISPINFOW*>(lparam)->item;
      if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0 ||
          static_cast<std::size_t>(item.iItem) >= preview_.RowCount())
        return 0;
      cell_ = CellText(preview_.Row(static_cast<std::size_t>(item.iItem)), item.iSubItem);
      item.pszText = const_cast<wchar_t*>(Wide(cell_));
      return 0;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lparam);
      if ((change.uChanged & LVIF_STATE) != 0 && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) != 0)
        ShowSelection();
      return 0;
    }
    case NM_CUSTOMDRAW: {
      auto& draw = *reinterpret_cast<NMLVCUSTOMDRAW*>(lparam);
      if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || draw.nmcd.dwItemSpec >= preview_.RowCount())
        return CDRF_DODEFAULT;
      // Warnings and errors stand out, dark text on a light colour whatever the theme.
      switch (preview_.Row(draw.nmcd.dwItemSpec).severity) {
        case filewin::Severity::Error:
          draw.clrTextBk = RGB(0xf8, 0xc8, 0xc8);
          draw.clrText = RGB(0, 0, 0);
          break;
        case filewin::Severity::Warning:
          draw.clrTextBk = RGB(0xff, 0xeb, 0x9c);
          draw.clrText = RGB(0, 0, 0);
          break;
        case filewin::Severity::None:
          break;
      }
      return CDRF_DODEFAULT;
    }
    default:
      return 0;
  }
}

LRESULT LayoutWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND window = window_;
  switch (message) {
    case WM_COMMAND:
      if (lparam != 0) Guarded([&] { OnCommand(LOWORD(wparam), HIWORD(wparam)); });
      return 0;
    case WM_NOTIFY: {
      LRESULT result = 0;
      Guarded([&] { result = OnNotify(*reinterpret_cast<const NMHDR*>(lparam), lparam); });
      return result;
    }
    case WM_DROPFILES: {
      const auto drop = reinterpret_cast<HDROP>(wparam);
      const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
      std::u16string path(length + 1, u'\0');
      DragQueryFileW(drop, 0, reinterpret_cast<wchar_t*>(path.data()), length + 1);
      DragFinish(drop);
      path.resize(length);
      if (length > 0) LoadSource(path);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The read-only excerpt looks like a text field.
      if (reinterpret_cast<HWND>(lparam) == Control(kExcerpt)) return WindowColours(reinterpret_cast<HDC>(wparam));
      break;
    case WM_ACTIVATE:
      // Like a dialog: the first activation puts the caret in the source field.
      if (LOWORD(wparam) != WA_INACTIVE && !IsChild(window_, GetFocus())) {
        SetFocus(Control(kSourcePath));
        return 0;
      }
      break;
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED) LayOut();
      return 0;
    case WM_GETMINMAXINFO: {
      // Every row keeps its controls whole, as far as the work area allows;
      // before the fonts are made the system's limits hold.
      if (!font_) break;
      const shell::Size client = MinimumClientSize();
      const shell::Size outer = FrameSize(static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                                          static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), false,
                                          GetDpiForWindow(window_), client);
      const shell::Rect work = WorkAreaOf(window_);
      reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {std::min(outer.width, work.width),
                                                               std::min(outer.height, work.height)};
      return 0;
    }
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_CLOSE:
      SaveState();
      ShowWindow(window_, SW_HIDE);
      if (closed_) closed_();
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Enter in the source field loads what is typed there.
LRESULT CALLBACK LayoutWindow::SourceProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                          DWORD_PTR data) {
  auto* form = reinterpret_cast<LayoutWindow*>(data);
  switch (message) {
    case WM_GETDLGCODE:
      if (lparam != 0 && reinterpret_cast<const MSG*>(lparam)->message == WM_KEYDOWN && wparam == VK_RETURN)
        return DLGC_WANTALLKEYS | DefSubclassProc(edit, message, wparam, lparam);
      break;
    case WM_KEYDOWN:
      if (wparam == VK_RETURN) {
        form->LoadSource(WindowText(edit));
        return 0;
      }
      break;
    case WM_CHAR:
      if (wparam == u'\r') return 0;  // no beep: the key was taken
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, SourceProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace win
