// The layout-file window as a user drives it, with window messages: opened
// from the File menu, a folder typed and Enter, the kind and filter picked, a
// role changed for the selected row, a write confirmed and undone, a folder
// dropped; the list read back through the list view itself.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "win/interrupted_write.h"
#include "win/layout_window.h"
#include "win/window_class.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRoleColumn = 4, kNewColumn = 6;

std::u16string Native(const fs::path& path) {
  const std::wstring wide = path.wstring();
  return {reinterpret_cast<const char16_t*>(wide.c_str()), wide.size()};
}

class LayoutWindowTest : public WindowTest {
 protected:
  // Each test starts from the window's first run: no size or columns kept.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey); }

  // The window as its program starts it from the calculator's File menu: with
  // the main window's resolutions, shown.
  win::LayoutWindow& Open() {
    Choose("Adapt1");
    Pump();
    EXPECT_TRUE(errors.empty());
    if (layout_files_opened.empty()) throw std::runtime_error("the menu item opened no window");
    const win::ResolutionTexts& sizes = layout_files_opened.back();
    window_ = std::make_unique<win::LayoutWindow>(
        GetModuleHandleW(nullptr),
        [this](HWND, std::u16string_view text) {
          confirmations.emplace_back(text);
          return confirm_answer;
        },
        [this] { ++closed; });
    window_->SetResolutions(sizes.from_width, sizes.from_height, sizes.to_width, sizes.to_height);
    window_->Show();
    return *window_;
  }
  // Open, with the resolutions the widget tests of the other front end use.
  win::LayoutWindow& OpenAt1280x768() {
    win::LayoutWindow& window = Open();
    win::SetControlText(window.Control(win::kToHeight), u"768");
    return window;
  }
  static std::u16string Text(const win::LayoutWindow& window, win::LayoutControl id) {
    return win::WindowText(window.Control(id));
  }
  static int Rows(const win::LayoutWindow& window) {
    return static_cast<int>(SendMessageW(window.Control(win::kRows), LVM_GETITEMCOUNT, 0, 0));
  }
  static std::u16string Cell(const win::LayoutWindow& window, int row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(window.Control(win::kRows), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return reinterpret_cast<const char16_t*>(text);
  }
  // The row of an element's attribute, or -1.
  static int RowOf(const win::LayoutWindow& window, std::u16string_view element, std::u16string_view attribute) {
    for (int row = 0; row < Rows(window); ++row)
      if (Cell(window, row, 2) == element && Cell(window, row, 3) == attribute) return row;
    return -1;
  }
  static int Selected(const win::LayoutWindow& window) {
    return static_cast<int>(SendMessageW(window.Control(win::kRows), LVM_GETNEXTITEM, -1, LVNI_SELECTED));
  }
  static void Select(const win::LayoutWindow& window, int row) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(window.Control(win::kRows), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  }
  static void TypeSource(const win::LayoutWindow& window, const fs::path& path) {
    HWND source = window.Control(win::kSourcePath);
    win::SetControlText(source, Native(path));
    SendMessageW(source, WM_KEYDOWN, VK_RETURN, 1);
  }
  // What the combo box reports when the user picks an entry of its list.
  static void PickIn(const win::LayoutWindow& window, win::LayoutControl id, int index) {
    HWND combo = window.Control(id);
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  }
  static void Click(const win::LayoutWindow& window, win::LayoutControl id) {
    SendMessageW(window.Control(id), BM_CLICK, 0, 0);
  }
  static bool Enabled(const win::LayoutWindow& window, win::LayoutControl id) {
    return IsWindowEnabled(window.Control(id)) != FALSE;
  }

  ScratchFolder scratch;
  // What the window asked before writing, and the answer it gets.
  std::vector<std::u16string> confirmations;
  bool confirm_answer = true;
  int closed = 0;  // times the window said it was closed

 private:
  std::unique_ptr<win::LayoutWindow> window_;
};

TEST_F(LayoutWindowTest, OpensFromTheFileMenuWithTheMainWindowsResolutions) {
  wchar_t first_item[64] = {};
  GetMenuStringW(form.File1, 0, first_item, 64, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(first_item)), u"&Пересчитать файлы разметки…");
  EXPECT_EQ(GetMenuItemID(form.File1, 1), TForm3::CommandId("Exit1"));

  TypeOver("ComboBox5", u"900");
  win::LayoutWindow& window = Open();
  ASSERT_EQ(layout_files_opened.size(), 1u);
  EXPECT_TRUE(IsWindowVisible(window.Handle()));
  EXPECT_EQ(win::WindowText(window.Handle()), u"Пересчёт файлов разметки");
  EXPECT_EQ(GetWindow(window.Handle(), GW_OWNER), nullptr);  // a program's own top window
  const TextList sizes{Text(window, win::kFromWidth), Text(window, win::kFromHeight), Text(window, win::kToWidth),
                       Text(window, win::kToHeight)};
  EXPECT_EQ(sizes, (TextList{u"1024", u"768", u"1280", u"900"}));

  // Closing hides it and tells its program, which ends there.
  SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(window.Handle()));
  EXPECT_EQ(closed, 1);
}

TEST_F(LayoutWindowTest, LoadsAFolderTypedWithEnter) {
  win::LayoutWindow& window = OpenAt1280x768();
  TypeSource(window, scratch.ui());
  ASSERT_EQ(Rows(window), 14);
  EXPECT_EQ(static_cast<std::size_t>(Rows(window)), window.preview().RowCount());
  EXPECT_EQ(Text(window, win::kStatus), u"4 файла, 12 изменений, 3 предупреждения, 1 ошибка");
  EXPECT_EQ(Selected(window), 0);  // the first row, its lines shown

  const int panel_x = RowOf(window, u"w/main/panel", u"x");
  ASSERT_GE(panel_x, 0);
  EXPECT_EQ(Cell(window, panel_x, 0), u"main.xml");
  // The panel's centre lies in the right quarter: from the right, 1024 − 330 / 1.25 = 760.
  EXPECT_EQ(Cell(window, panel_x, kRoleColumn), u"от правого края (по положению центра)");
  EXPECT_EQ(Cell(window, panel_x, 5), u"694");
  EXPECT_EQ(Cell(window, panel_x, kNewColumn), u"760");
  Select(window, panel_x);
  const std::u16string excerpt = Text(window, win::kExcerpt);
  EXPECT_NE(excerpt.find(u"<panel x=\"694\""), std::u16string::npos);
  EXPECT_NE(excerpt.find(u"<panel x=\"760\""), std::u16string::npos);
  // The old number is selected in the excerpt.
  DWORD start = 0, end = 0;
  SendMessageW(window.Control(win::kExcerpt), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(excerpt.substr(start, end - start), u"694");
  EXPECT_TRUE(Enabled(window, win::kRole));
  EXPECT_EQ(SendMessageW(window.Control(win::kRole), CB_GETCURSEL, 0, 0), 2);  // от правого края

  TypeSource(window, scratch.root() / "missing");
  EXPECT_EQ(Rows(window), 0);
  EXPECT_NE(Text(window, win::kStatus).find(Native(scratch.root() / "missing")), std::u16string::npos);
  EXPECT_EQ(Text(window, win::kExcerpt), u"");
  EXPECT_FALSE(Enabled(window, win::kRole));
}

// Choosing the folder that is shown again reads it again: a file changed on
// disk since shows its new values, by the field's Enter and by the window's
// own loading alike.
TEST_F(LayoutWindowTest, TheSameFolderChosenAgainIsReadAgain) {
  win::LayoutWindow& window = OpenAt1280x768();
  TypeSource(window, scratch.ui());
  const int panel_x = RowOf(window, u"w/main/panel", u"x");
  ASSERT_GE(panel_x, 0);
  ASSERT_EQ(Cell(window, panel_x, 5), u"694");

  std::string text = scratch.Read(scratch.ui() / "main.xml");
  text.replace(text.find("694"), 3, "700");
  layout::WriteAtomically(scratch.ui() / "main.xml", text);
  TypeSource(window, scratch.ui());
  EXPECT_EQ(Cell(window, RowOf(window, u"w/main/panel", u"x"), 5), u"700");

  text.replace(text.find("700"), 3, "710");
  layout::WriteAtomically(scratch.ui() / "main.xml", text);
  window.LoadSource(Native(scratch.ui()));
  EXPECT_EQ(Cell(window, RowOf(window, u"w/main/panel", u"x"), 5), u"710");
}

TEST_F(LayoutWindowTest, AFolderWithACyrillicNameLoads) {
  const fs::path cyrillic = scratch.root() / fs::path(L"Разметка");
  fs::rename(scratch.ui(), cyrillic);
  win::LayoutWindow& window = OpenAt1280x768();
  TypeSource(window, cyrillic);
  EXPECT_EQ(Rows(window), 14);
  EXPECT_EQ(Text(window, win::kStatus), u"4 файла, 12 изменений, 3 предупреждения, 1 ошибка");
  // The folder's name comes back whole in the confirmation, and the files go into it.
  Click(window, win::kWrite);
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_NE(confirmations[0].find(Native(cyrillic / "main_16.xml")), std::u16string::npos);
  EXPECT_TRUE(fs::exists(cyrillic / "main_16.xml"));
  Click(window, win::kUndoWrite);
  EXPECT_FALSE(fs::exists(cyrillic / "main_16.xml"));
}

TEST_F(LayoutWindowTest, InputsKindAndFilterRecomputeAtOnce) {
  win::LayoutWindow& window = OpenAt1280x768();
  TypeSource(window, scratch.ui());
  struct Shown {
    int filter;
    int rows;
    std::u16string_view first_file;
  };
  for (const Shown& shown : {Shown{1, 3, u""}, Shown{2, 1, u"broken.xml"}, Shown{0, 14, u""}}) {
    SCOPED_TRACE(shown.filter);
    PickIn(window, win::kFilter, shown.filter);
    EXPECT_EQ(Rows(window), shown.rows);
    if (!shown.first_file.empty()) {
      EXPECT_EQ(Cell(window, 0, 0), shown.first_file);
    }
  }

  PickIn(window, win::kKind, 2);  // Y(x)
  EXPECT_EQ(Cell(window, RowOf(window, u"w/main/panel", u"y"), kNewColumn), u"29");
  EXPECT_EQ(RowOf(window, u"w/main/panel", u"x"), -1);
  // Nothing left to change along the width but a y of 0.5 from the top: Y(x)
  // multiplies the shown, whole-pixel Y length (1) by the width factor.
  win::SetControlText(window.Control(win::kToWidth), u"1024");
  EXPECT_EQ(Text(window, win::kStatus), u"4 файла, 1 изменение, 0 предупреждений, 1 ошибка");
  win::SetControlText(window.Control(win::kToWidth), u"x");
  EXPECT_EQ(Text(window, win::kStatus), u"Новое разрешение: нужны ширина и высота, отличные от нуля");
}

TEST_F(LayoutWindowTest, ChangesTheRoleOfTheSelectedRow) {
  win::LayoutWindow& window = OpenAt1280x768();
  TypeSource(window, scratch.ui());
  const int button_x = RowOf(window, u"w/main/button", u"x");
  ASSERT_GE(button_x, 0);
  Select(window, button_x);
  PickIn(window, win::kRole, 3);  // from the right → scaled: 980 / 1.25 = 784
  const int now = RowOf(window, u"w/main/button", u"x");
  EXPECT_EQ(Cell(window, now, kRoleColumn), u"масштаб (задано вами) *");
  EXPECT_EQ(Cell(window, now, kNewColumn), u"784");
  EXPECT_EQ(Selected(window), now);
  // The button's y and height are now the user's too, and shown.
  EXPECT_GE(RowOf(window, u"w/main/button", u"y"), 0);
  EXPECT_EQ(Text(window, win::kStatus), u"4 файла, 12 изменений, 2 предупреждения, 1 ошибка");
}

// Warnings and errors are drawn on their own colours; a plain change is not.
TEST_F(LayoutWindowTest, WarningsAndErrorsStandOut) {
  win::LayoutWindow& window = OpenAt1280x768();
  TypeSource(window, scratch.ui());
  const auto background = [&](int row) {
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr = {window.Control(win::kRows), static_cast<UINT_PTR>(win::kRows), static_cast<UINT>(NM_CUSTOMDRAW)};
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
    draw.clrTextBk = CLR_DEFAULT;
    SendMessageW(window.Handle(), WM_NOTIFY, win::kRows, reinterpret_cast<LPARAM>(&draw));
    return draw.clrTextBk;
  };
  PickIn(window, win::kFilter, 2);
  EXPECT_EQ(background(0), RGB(0xf8, 0xc8, 0xc8));
  PickIn(window, win::kFilter, 1);
  EXPECT_EQ(background(0), RGB(0xff, 0xeb, 0x9c));
  PickIn(window, win::kFilter, 0);
  EXPECT_EQ(background(RowOf(window, u"w/main/panel", u"x")), CLR_DEFAULT);
}

TEST_F(LayoutWindowTest, WritesBesideAfterConfirmingAndUndoes) {
  win::LayoutWindow& window = OpenAt1280x768();
  TypeSource(window, scratch.ui());
  EXPECT_FALSE(Enabled(window, win::kUndoWrite));
  Click(window, win::kWrite);
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_TRUE(confirmations[0].starts_with(u"Будут созданы (2):"));
  EXPECT_TRUE(fs::exists(scratch.ui() / "main_16.xml"));
  EXPECT_TRUE(fs::exists(scratch.ui() / "sub" / "list_16.xml"));
  EXPECT_EQ(SendMessageW(window.Control(win::kWriteProgress), PBM_GETPOS, 0, 0), 2);
  EXPECT_EQ(Text(window, win::kSummary), u"Записано: 2 файла (новых: 2, заменено с копией: 0)");
  EXPECT_TRUE(Enabled(window, win::kUndoWrite));

  Click(window, win::kUndoWrite);
  EXPECT_FALSE(fs::exists(scratch.ui() / "main_16.xml"));
  EXPECT_FALSE(fs::exists(scratch.ui() / "sub" / "list_16.xml"));
  EXPECT_FALSE(Enabled(window, win::kUndoWrite));
  EXPECT_EQ(Text(window, win::kSummary), u"Запись отменена: удалено 2 файла, восстановлено 0 файлов");
}

TEST_F(LayoutWindowTest, WritesIntoAFolderTypedInTheField) {
  win::LayoutWindow& window = OpenAt1280x768();
  TypeSource(window, scratch.ui());
  EXPECT_FALSE(Enabled(window, win::kTargetFolder));
  PickIn(window, win::kTarget, 1);
  EXPECT_TRUE(Enabled(window, win::kTargetFolder));
  win::SetControlText(window.Control(win::kTargetFolder), Native(scratch.root() / "out"));
  Click(window, win::kWrite);
  EXPECT_TRUE(fs::exists(scratch.root() / "out" / "sub" / "list_16.xml"));  // the file the game loads on the wide screen
  Click(window, win::kUndoWrite);
  EXPECT_FALSE(fs::exists(scratch.root() / "out"));
}

// A write notes its targets while it runs and leaves no note when it ends.
TEST_F(LayoutWindowTest, AWriteThatEndedLeavesNoNote) {
  win::LayoutWindow& window = OpenAt1280x768();
  TypeSource(window, scratch.ui());
  Click(window, win::kWrite);
  ASSERT_TRUE(fs::exists(scratch.ui() / "main_16.xml"));
  EXPECT_TRUE(win::WriteNote(win::kLayoutWindowStateKey).RemoveWhatWasLeft().empty());
  EXPECT_NE(RegGetValueW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey, L"writing", RRF_RT_ANY, nullptr, nullptr,
                         nullptr),
            ERROR_SUCCESS);
}

// A write killed half-way left its note and temporary files: the next window
// removes those beside the noted targets, no other file, and says so.
TEST_F(LayoutWindowTest, WhatAnInterruptedWriteLeftIsRemovedAtTheNextStart) {
  const fs::path target = scratch.ui() / "main_16.xml";
  win::WriteNote(win::kLayoutWindowStateKey).Begin({target, scratch.ui() / "sub" / "list_16.xml"});
  const std::vector<fs::path> left{scratch.ui() / ".main_16.xml.tmp0", scratch.ui() / "sub" / ".list_16.xml.tmp13"};
  const std::vector<fs::path> kept{scratch.ui() / ".main.xml.tmp0", scratch.ui() / "main_16.xml.tmp0",
                                   scratch.ui() / ".main_16.xml.tmpx"};
  for (const auto* paths : {&left, &kept})
    for (const fs::path& path : *paths) layout::WriteAtomically(path, "");

  const win::LayoutWindow window(GetModuleHandleW(nullptr), [](HWND, std::u16string_view) { return false; });
  for (const fs::path& path : left) EXPECT_FALSE(fs::exists(path)) << path;
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  const std::u16string status = Text(window, win::kStatus);
  EXPECT_TRUE(status.starts_with(u"Прошлая запись была прервана")) << win::ToUtf8(status);
  EXPECT_NE(status.find(Native(left[1])), std::u16string::npos);
  // Said once: the note is gone with the files.
  EXPECT_TRUE(win::WriteNote(win::kLayoutWindowStateKey).RemoveWhatWasLeft().empty());
}

// Opened on a screen of 1024 x 768 the window fits its work area, and at the
// smallest size it allows every row keeps its controls whole and apart.
TEST_F(LayoutWindowTest, FitsASmallScreenAndKeepsEveryRowWhole) {
  win::LayoutWindow& window = Open();
  const shell::Rect screen{0, 0, 1024, 768 - 40};  // a taskbar below
  win::FitInto(window.Handle(), screen);
  RECT outer{};
  GetWindowRect(window.Handle(), &outer);
  EXPECT_LE(outer.right - outer.left, screen.width);
  EXPECT_LE(outer.bottom - outer.top, screen.height);
  EXPECT_GE(outer.left, 0);
  EXPECT_GE(outer.top, 0);

  MINMAXINFO limits{};
  SendMessageW(window.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_LE(limits.ptMinTrackSize.x, screen.width);
  EXPECT_LE(limits.ptMinTrackSize.y, screen.height);
  EXPECT_GE(limits.ptMinTrackSize.x, 640);
  SetWindowPos(window.Handle(), nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  RECT client{};
  GetClientRect(window.Handle(), &client);
  std::vector<RECT> places;
  for (int id = win::kSourceLabel; id <= win::kLastLayoutControl; ++id) {
    SCOPED_TRACE(id);
    RECT place{};
    HWND control = window.Control(static_cast<win::LayoutControl>(id));
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&place), 2);
    wchar_t kind[16] = {};
    GetClassNameW(control, kind, 16);
    if (lstrcmpiW(kind, WC_COMBOBOXW) == 0) {  // closed: the open list is not counted
      COMBOBOXINFO parts{};
      parts.cbSize = sizeof parts;
      GetComboBoxInfo(control, &parts);
      place.bottom = place.top + (parts.rcButton.bottom + parts.rcButton.top);
    }
    EXPECT_GE(place.left, 0);
    EXPECT_GE(place.top, 0);
    EXPECT_LE(place.right, client.right);
    EXPECT_LE(place.bottom, client.bottom);
    EXPECT_GT(place.right - place.left, 0);
    for (const RECT& other : places) {
      RECT common{};
      EXPECT_FALSE(IntersectRect(&common, &place, &other)) << "overlaps an earlier control";
    }
    places.push_back(place);
  }
}

TEST_F(LayoutWindowTest, ADeclinedConfirmationWritesNothing) {
  confirm_answer = false;
  win::LayoutWindow& window = OpenAt1280x768();
  TypeSource(window, scratch.ui());
  PickIn(window, win::kTarget, 2);  // in place
  const std::string before = scratch.Read(scratch.ui() / "main.xml");
  Click(window, win::kWrite);
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_NE(confirmations[0].find(u"main.bak"), std::u16string::npos);
  EXPECT_FALSE(fs::exists(scratch.ui() / "main.bak"));
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), before);
  EXPECT_FALSE(Enabled(window, win::kUndoWrite));
}

TEST_F(LayoutWindowTest, LoadsAFolderDroppedOnTheWindow) {
  win::LayoutWindow& window = OpenAt1280x768();
  EXPECT_TRUE(GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  // What the shell hands over: the dropped names, wide, each ended, the list ended.
  const std::wstring name = (scratch.ui() / "sub").wstring();
  const std::size_t size = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), name.c_str(), name.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  SendMessageW(window.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  EXPECT_EQ(Text(window, win::kSourcePath), Native(scratch.ui() / "sub"));
  EXPECT_EQ(Text(window, win::kStatus), u"1 файл, 3 изменения, 1 предупреждение, 0 ошибок");
}

// The size, place and column widths come back in the next window; the key is
// removed afterwards so that no other test sees them.
TEST_F(LayoutWindowTest, RemembersItsPlaceAndColumns) {
  win::LayoutWindow& window = Open();
  SetWindowPos(window.Handle(), nullptr, 30, 40, 1000, 600, SWP_NOZORDER | SWP_NOACTIVATE);
  ListView_SetColumnWidth(window.Control(win::kRows), 2, 123);
  SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
  {
    const win::LayoutWindow next(GetModuleHandleW(nullptr), [](HWND, std::u16string_view) { return false; });
    RECT place{};
    GetWindowRect(next.Handle(), &place);
    EXPECT_EQ(place.left, 30);
    EXPECT_EQ(place.top, 40);
    EXPECT_EQ(place.right - place.left, 1000);
    EXPECT_EQ(place.bottom - place.top, 600);
    EXPECT_EQ(ListView_GetColumnWidth(next.Control(win::kRows), 2), 123);
  }
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey), ERROR_SUCCESS);
}

// Moved to a screen of another density, the window takes the place the
// system suggests, its fonts are made again for the new density, and the
// columns and rows grow with the text.
TEST_F(LayoutWindowTest, FollowsAChangeOfDensity) {
  win::LayoutWindow& window = Open();
  HWND rows = window.Control(win::kRows);
  const int column = ListView_GetColumnWidth(rows, 2);
  const int old_height = win::WindowFont(96).TextHeight();
  const int new_height = win::WindowFont(192).TextHeight();
  RECT suggested{0, 30, 1280, 30 + 900};  // the rows need more than the screen gives: all of its width
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));

  RECT place{};
  GetWindowRect(window.Handle(), &place);
  EXPECT_EQ(place.left, suggested.left);
  EXPECT_EQ(place.top, suggested.top);
  EXPECT_EQ(place.right, suggested.right);
  EXPECT_EQ(place.bottom, suggested.bottom);
  const auto height_of = [&](win::LayoutControl id) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window.Control(id), WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
  };
  EXPECT_EQ(height_of(win::kSourceLabel), -21);  // 8 pt at 192 dpi
  EXPECT_EQ(height_of(win::kExcerpt), -new_height);
  EXPECT_EQ(ListView_GetColumnWidth(rows, 2), column * new_height / old_height);
  RECT source{};
  GetWindowRect(window.Control(win::kSourcePath), &source);
  EXPECT_GE(source.bottom - source.top, new_height);
}

// Every control the user works with is reached by Tab, and the labels give the
// fields their names in the order a reader meets them.
TEST_F(LayoutWindowTest, KeyboardReachesEveryControl) {
  win::LayoutWindow& window = Open();
  EXPECT_TRUE(GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  for (win::LayoutControl id :
       {win::kSourcePath, win::kBrowseSource, win::kFromWidth, win::kFromHeight, win::kToWidth, win::kToHeight,
        win::kKind, win::kExactFactors, win::kFilter, win::kRows, win::kRole, win::kExcerpt, win::kTarget,
        win::kTargetFolder, win::kBrowseTarget, win::kWrite, win::kUndoWrite}) {
    SCOPED_TRACE(static_cast<int>(id));
    EXPECT_TRUE(GetWindowLongPtrW(window.Control(id), GWL_STYLE) & WS_TABSTOP);
  }
  // The dialog manager leaves Enter to the source field, which loads with it.
  HWND source = window.Control(win::kSourcePath);
  MSG enter{source, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_TRUE(SendMessageW(source, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);
  for (auto [label, field] : {std::pair{win::kSourceLabel, win::kSourcePath}, {win::kFromLabel, win::kFromWidth},
                              {win::kToLabel, win::kToWidth}, {win::kKindLabel, win::kKind},
                              {win::kFilterLabel, win::kFilter}, {win::kRowsLabel, win::kRows},
                              {win::kRoleLabel, win::kRole}, {win::kTargetLabel, win::kTarget},
                              {win::kTargetFolderLabel, win::kTargetFolder}}) {
    SCOPED_TRACE(static_cast<int>(label));
    EXPECT_EQ(GetWindow(window.Control(label), GW_HWNDNEXT), window.Control(field));
    EXPECT_NE(Text(window, label).find(u'&'), std::u16string::npos);
  }
}

}  // namespace
