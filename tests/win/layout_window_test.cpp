// The layout-file window as a user drives it, with window messages: a folder
// typed and Enter, rows and tree nodes picked, anchors chosen, roles saved
// and loaded, filters, a write confirmed and undone (also after a restart),
// a load stopped; the list and the tree read back through the controls.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "layout/run.h"
#include "win/layout_window.h"
#include "win/text.h"
#include "win/virtual_list.h"
#include "win/window_class.h"
#include "win/window_font.h"

namespace {

namespace fs = std::filesystem;
using presenter::Column;
using presenter::Id;
using TextList = std::vector<std::u16string>;

std::u16string Native(const fs::path& path) { return path.u16string(); }

class LayoutWindowTest : public testing::Test {
 protected:
  // Each test starts from the window's first run: nothing kept.
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey); }
  void TearDown() override {
    window_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey);
  }

  // What the user answers to the window's questions, recorded.
  win::LayoutWindowHooks Hooks() {
    return {[this](HWND, std::u16string_view text) {
              confirmations.emplace_back(text);
              return confirm_answer;
            },
            [this](HWND, presenter::Question question, const fs::path&) {
              questions.push_back(question);
              return path_answer;
            },
            [this] { ++closed; }};
  }
  win::LayoutWindow& Open() {
    window_.reset();
    window_ = std::make_unique<win::LayoutWindow>(GetModuleHandleW(nullptr), Hooks());
    window_->Show();
    Finish();
    return *window_;
  }
  // Open at the resolutions the presenter's tests take: 1024 × 768 to 1280 × 768, X Y.
  win::LayoutWindow& OpenAt1280x768() {
    Open();
    Type(Id::ToWidth, u"1280");
    Type(Id::ToHeight, u"768");
    Pick(Id::Kind, 0);
    return *window_;
  }
  // Work under way ends and its result is shown, with what the window was sent meanwhile.
  void Finish() {
    window_->session().Finish();
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  HWND Control(Id id) const { return window_->Control(id); }
  std::u16string Text(Id id) const { return win::WindowText(Control(id)); }
  bool Enabled(Id id) const { return IsWindowEnabled(Control(id)) != FALSE; }
  void Type(Id field, std::u16string_view text) { win::SetControlText(Control(field), text); }
  void Enter(Id field) { SendMessageW(Control(field), WM_KEYDOWN, VK_RETURN, 1); }
  void Load(const fs::path& source) {
    Type(Id::Source, Native(source));
    Enter(Id::Source);
    Finish();
  }
  // What a combo box reports when the user picks an entry of its list.
  void Pick(Id choice, int index) {
    SendMessageW(Control(choice), CB_SETCURSEL, index, 0);
    SendMessageW(window_->Handle(), WM_COMMAND, MAKEWPARAM(win::LayoutWindow::ControlId(choice), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Control(choice)));
  }
  void Click(Id button) {
    SendMessageW(Control(button), BM_CLICK, 0, 0);
    Finish();
  }

  int Rows() const { return static_cast<int>(SendMessageW(Control(Id::Rows), LVM_GETITEMCOUNT, 0, 0)); }
  std::u16string Cell(int row, Column column) const {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = static_cast<int>(column);
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(Control(Id::Rows), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return reinterpret_cast<const char16_t*>(text);
  }
  // The row of an element's attribute, or -1.
  int RowOf(std::u16string_view element, std::u16string_view attribute) const {
    for (int row = 0; row < Rows(); ++row)
      if (Cell(row, Column::Element) == element && Cell(row, Column::Attribute) == attribute) return row;
    return -1;
  }
  // Rows picked as a click and Ctrl+clicks pick them, the last with the focus.
  void Select(const std::vector<int>& rows) {
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED;
    SendMessageW(Control(Id::Rows), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    for (const int row : rows) {
      LVITEMW item{};
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      item.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageW(Control(Id::Rows), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }
    Finish();
  }
  std::vector<int> Selected() const {
    std::vector<int> rows;
    for (int row = ListView_GetNextItem(Control(Id::Rows), -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(Control(Id::Rows), row, LVNI_SELECTED))
      rows.push_back(row);
    return rows;
  }

  std::u16string ItemText(HTREEITEM item) const {
    wchar_t text[256] = {};
    TVITEMW asked{};
    asked.mask = TVIF_TEXT;
    asked.hItem = item;
    asked.pszText = text;
    asked.cchTextMax = 256;
    TreeView_GetItem(Control(Id::Tree), &asked);
    return reinterpret_cast<const char16_t*>(text);
  }
  // The tree's item whose label starts with a text, depth first; none when no label does.
  HTREEITEM ItemOf(std::u16string_view label, HTREEITEM from = TVI_ROOT) const {
    HWND tree = Control(Id::Tree);
    for (HTREEITEM item = from == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, from); item != nullptr;
         item = TreeView_GetNextSibling(tree, item)) {
      if (ItemText(item).starts_with(label)) return item;
      if (HTREEITEM found = ItemOf(label, item)) return found;
    }
    return nullptr;
  }
  void PickNode(HTREEITEM item) {
    TreeView_SelectItem(Control(Id::Tree), item);
    Finish();
  }
  // What the user does with a key held down (VK_CONTROL, VK_SHIFT) or none.
  template <class Action>
  void Holding(BYTE held, Action&& action) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[held] = held != 0 ? 0x80 : 0;
    SetKeyboardState(keys);
    action();
    Finish();
    keys[held] = 0;
    SetKeyboardState(keys);
  }
  // A click on an item's label.
  void ClickNode(HTREEITEM item, BYTE held = 0) {
    HWND tree = Control(Id::Tree);
    RECT label{};
    ASSERT_TRUE(TreeView_GetItemRect(tree, item, &label, TRUE));
    POINT at{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    const WPARAM flag = held == VK_CONTROL ? MK_CONTROL : held == VK_SHIFT ? MK_SHIFT : 0;
    const LPARAM client_at = MAKELPARAM(at.x, at.y);
    ClientToScreen(tree, &at);
    SetCursorPos(at.x, at.y);
    Holding(held, [&] {
      PostMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON | flag, client_at);
      PostMessageW(tree, WM_LBUTTONUP, flag, client_at);
    });
  }
  bool Marked(HTREEITEM item) const {
    return (TreeView_GetItemState(Control(Id::Tree), item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
  }
  // The elements of the rows shown, each once, in order.
  TextList ShownElements() const {
    TextList shown;
    for (int row = 0; row < Rows(); ++row)
      if (shown.empty() || shown.back() != Cell(row, Column::Element)) shown.push_back(Cell(row, Column::Element));
    return shown;
  }

  ScratchFolder scratch;
  std::vector<std::u16string> confirmations;
  bool confirm_answer = true;
  std::vector<presenter::Question> questions;
  std::optional<fs::path> path_answer;
  int closed = 0;  // times the window said it was closed

 private:
  std::unique_ptr<win::LayoutWindow> window_;
};

TEST_F(LayoutWindowTest, FirstOpensAtTheCanvasToAWideScreenAndHidesWhenClosed) {
  win::LayoutWindow& window = Open();
  EXPECT_EQ(win::WindowText(window.Handle()), u"Пересчёт файлов разметки");
  EXPECT_EQ(GetWindow(window.Handle(), GW_OWNER), nullptr);  // a program's own top window
  const std::vector<std::u16string> sizes{Text(Id::FromWidth), Text(Id::FromHeight), Text(Id::ToWidth),
                                          Text(Id::ToHeight)};
  EXPECT_EQ(sizes, (std::vector<std::u16string>{u"1024", u"768", u"1920", u"1080"}));
  EXPECT_FALSE(Enabled(Id::Cancel));
  EXPECT_FALSE(Enabled(Id::Undo));
  // Closing hides it and tells its program, which ends there.
  SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(window.Handle()));
  EXPECT_EQ(closed, 1);
}

TEST_F(LayoutWindowTest, LoadsAFolderTypedWithEnter) {
  OpenAt1280x768();
  Load(scratch.ui());
  ASSERT_EQ(Rows(), 14);
  EXPECT_EQ(Text(Id::Status), u"4 файла, 12 изменений, 3 предупреждения, 1 ошибка");
  EXPECT_EQ(Selected(), std::vector<int>{0});  // the first row, its lines shown

  const int panel_x = RowOf(u"w/main/panel", u"x");
  ASSERT_GE(panel_x, 0);
  // The panel's centre lies in the right quarter: from the right, 1024 − 330 / 1.25 = 760.
  EXPECT_EQ(Cell(panel_x, Column::File), u"main.xml");
  EXPECT_EQ(Cell(panel_x, Column::Anchor), u"от правого края (по положению центра)");
  EXPECT_EQ(Cell(panel_x, Column::Old), u"694");
  EXPECT_EQ(Cell(panel_x, Column::New), u"760");
  Select({panel_x});
  const std::u16string excerpt = Text(Id::Excerpt);
  EXPECT_NE(excerpt.find(u"<panel x=\"694\""), std::u16string::npos);
  EXPECT_NE(excerpt.find(u"<panel x=\"760\""), std::u16string::npos);
  // The old number is selected in the excerpt.
  DWORD start = 0, end = 0;
  SendMessageW(Control(Id::Excerpt), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(excerpt.substr(start, end - start), u"694");
  // Every line of the excerpt in view, from the first.
  HWND lines = Control(Id::Excerpt);
  ASSERT_EQ(SendMessageW(lines, EM_GETLINECOUNT, 0, 0), presenter::kExcerptLines);
  EXPECT_EQ(SendMessageW(lines, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  const LRESULT last =
      SendMessageW(lines, EM_POSFROMCHAR, SendMessageW(lines, EM_LINEINDEX, presenter::kExcerptLines - 1, 0), 0);
  RECT shown{};
  SendMessageW(lines, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
  EXPECT_LE(static_cast<short>(HIWORD(last)) +
                win::LineHeightOf(reinterpret_cast<HFONT>(SendMessageW(lines, WM_GETFONT, 0, 0))),
            shown.bottom);
  EXPECT_EQ(SendMessageW(Control(Id::Anchor), CB_GETCURSEL, 0, 0), 2);  // от правого края

  Load(scratch.root() / "missing");
  EXPECT_EQ(Rows(), 0);
  EXPECT_NE(Text(Id::Status).find(Native(scratch.root() / "missing")), std::u16string::npos);
  EXPECT_EQ(Text(Id::Excerpt), u"");
}

// As the program runs: the worker's results and its progress reach the window
// through the message loop alone, load after load (none waited for), and each
// load ends with its rows and a full bar.
TEST_F(LayoutWindowTest, LoadsOneAfterAnotherThroughTheMessageLoopAlone) {
  win::LayoutWindow& window = OpenAt1280x768();
  const struct {
    fs::path source;
    int rows;
  } loads[] = {{scratch.ui(), 14}, {scratch.ui() / "sub", 3}, {scratch.ui(), 14}};
  for (const auto& load : loads) {
    Type(Id::Source, Native(load.source));
    Enter(Id::Source);
    const ULONGLONG give_up = GetTickCount64() + 10'000;
    MSG message{};
    while (window.session().Busy() && GetTickCount64() < give_up) {
      if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
      else
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    ASSERT_FALSE(window.session().Busy()) << "the load's end never reached the window: " << load.source;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_EQ(Rows(), load.rows) << load.source;
    const LRESULT files = SendMessageW(Control(Id::Bar), PBM_GETRANGE, FALSE, 0);
    EXPECT_GT(files, 0);
    EXPECT_EQ(SendMessageW(Control(Id::Bar), PBM_GETPOS, 0, 0), files) << load.source;
  }
}

TEST_F(LayoutWindowTest, TheTreeShowsTheFilesElementsAndANodePickedShowsItsRows) {
  OpenAt1280x768();
  Load(scratch.ui());
  Select({RowOf(u"w/main/panel", u"x")});
  // The tree is the current row's file: the file, then its elements by path.
  HWND tree = Control(Id::Tree);
  EXPECT_EQ(ItemText(TreeView_GetRoot(tree)), u"main.xml");
  HTREEITEM panel = ItemOf(u"panel ");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ItemText(TreeView_GetParent(tree, panel)).substr(0, 4), u"main");
  EXPECT_NE(ItemOf(u"caption", panel), nullptr);
  EXPECT_NE(ItemOf(u"button"), nullptr);

  // The panel's subtree: its own values and its caption's, nothing beside it.
  PickNode(panel);
  const TextList elements = [&] {
    TextList shown;
    for (int row = 0; row < Rows(); ++row) shown.push_back(Cell(row, Column::Element));
    return shown;
  }();
  EXPECT_EQ(elements, (TextList{u"w/main/panel", u"w/main/panel", u"w/main/panel/caption", u"w/main/panel/caption"}));
  // The file itself: every row again.
  PickNode(TreeView_GetRoot(tree));
  EXPECT_EQ(Rows(), 14);
}

TEST_F(LayoutWindowTest, NodesPickedWithCtrlAndShiftShowTheirRowsAndTakeOneAnchor) {
  OpenAt1280x768();
  Load(scratch.ui());
  Select({RowOf(u"w/main/panel", u"x")});
  HTREEITEM panel = ItemOf(u"panel "), panelx = ItemOf(u"panelx"), button = ItemOf(u"button");
  ASSERT_TRUE(panel != nullptr && panelx != nullptr && button != nullptr);
  PickNode(panel);

  // Ctrl adds a node, and takes it away again.
  ClickNode(button, VK_CONTROL);
  EXPECT_TRUE(Marked(panel) && Marked(button));
  EXPECT_EQ(ShownElements(), (TextList{u"w/main/panel", u"w/main/panel/caption", u"w/main/button"}));
  ClickNode(panel, VK_CONTROL);
  EXPECT_FALSE(Marked(panel));
  EXPECT_EQ(ShownElements(), TextList{u"w/main/button"});

  // Shift picks the items shown from the last Ctrl+click (the panel, closed)
  // to panelx, and no longer the button; the panel's rows are its subtree's.
  ClickNode(panelx, VK_SHIFT);
  EXPECT_TRUE(Marked(panel) && Marked(panelx));
  EXPECT_FALSE(Marked(button));
  EXPECT_EQ(ShownElements(), (TextList{u"w/main/panel", u"w/main/panel/caption", u"w/main/panelx"}));

  // A plain click on the caret leaves it alone picked.
  ClickNode(panelx);
  EXPECT_FALSE(Marked(panel));
  EXPECT_EQ(ShownElements(), TextList{u"w/main/panelx"});

  // Shift+Down from the panel: the panel and the next item shown, panelx.
  PickNode(panel);
  Holding(VK_SHIFT, [&] { SendMessageW(Control(Id::Tree), WM_KEYDOWN, VK_DOWN, 1); });
  EXPECT_TRUE(Marked(panel) && Marked(panelx));
  EXPECT_EQ(ShownElements(), (TextList{u"w/main/panel", u"w/main/panel/caption", u"w/main/panelx"}));

  // One anchor for all of them: each picked element placed as a whole, the
  // caption inside the panel moving with it.
  Pick(Id::Anchor, 0);  // от левого края
  for (int row = 0; row < Rows(); ++row) {
    if (Cell(row, Column::Element) == u"w/main/panel/caption")
      EXPECT_EQ(Cell(row, Column::Anchor), u"масштаб (вложенный элемент)") << row;
    else
      EXPECT_TRUE(Cell(row, Column::Anchor).ends_with(u"(задано вами) *")) << row;
  }
  PickNode(TreeView_GetRoot(Control(Id::Tree)));
  EXPECT_FALSE(Cell(RowOf(u"w/main/button", u"x"), Column::Anchor).ends_with(u" *"));
  EXPECT_TRUE(Cell(RowOf(u"w/main/panelx", u"x"), Column::Anchor).ends_with(u" *"));
}

TEST_F(LayoutWindowTest, OneAnchorChosenForSeveralPickedRowsSetsThemAll) {
  OpenAt1280x768();
  Load(scratch.ui());
  Select({RowOf(u"w/main/button", u"x"), RowOf(u"w/main/panelx", u"x")});
  Pick(Id::Anchor, 3);  // масштаб: 980 / 1.25 = 784, 100 / 1.25 = 80
  for (const auto& [element, anchored] : {std::pair{u"w/main/button", u"784"}, {u"w/main/panelx", u"80"}}) {
    SCOPED_TRACE(win::ToUtf8(element));
    const int row = RowOf(element, u"x");
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(row, Column::Anchor), u"масштаб (задано вами) *");
    EXPECT_EQ(Cell(row, Column::New), anchored);
  }
  // The panel was not picked: its anchor stays the rules'.
  EXPECT_EQ(Cell(RowOf(u"w/main/panel", u"x"), Column::Anchor), u"от правого края (по положению центра)");
  EXPECT_EQ(Selected().size(), 2u);
}

// The node's element is placed as a whole by the anchor; what lies inside it
// keeps its offsets, scaled.
TEST_F(LayoutWindowTest, ANodesAnchorPlacesItsElementAsAWhole) {
  OpenAt1280x768();
  Load(scratch.ui());
  Select({RowOf(u"w/main/panel", u"x")});
  PickNode(ItemOf(u"panel "));
  Pick(Id::Anchor, 0);  // от левого края
  ASSERT_GE(Rows(), 4);
  for (int row = 0; row < Rows(); ++row) {
    SCOPED_TRACE(row);
    const std::u16string element = Cell(row, Column::Element);
    EXPECT_TRUE(element.starts_with(u"w/main/panel")) << win::ToUtf8(element);
    if (element == u"w/main/panel")
      EXPECT_TRUE(Cell(row, Column::Anchor).ends_with(u"(задано вами) *")) << win::ToUtf8(Cell(row, Column::Anchor));
    else
      EXPECT_EQ(Cell(row, Column::Anchor), u"масштаб (вложенный элемент)");
  }
  // The node's label says its new anchor; an element beside it keeps the rules'.
  EXPECT_NE(ItemText(ItemOf(u"panel ")).find(u"от левого края"), std::u16string::npos);
  PickNode(TreeView_GetRoot(Control(Id::Tree)));
  EXPECT_FALSE(Cell(RowOf(u"w/main/button", u"x"), Column::Anchor).ends_with(u" *"));
}

// The roles file is what coordcalc-adapt --roles reads: saved, then loaded
// after «автоматически» gave the element back to the rules, it gives the
// same anchors. Loaded again, the folder keeps the anchors set by hand.
TEST_F(LayoutWindowTest, RolesSavedThenLoadedGiveTheSameAnchors) {
  OpenAt1280x768();
  Load(scratch.ui());
  Select({RowOf(u"w/main/button", u"x")});
  Pick(Id::Anchor, 3);
  path_answer = scratch.root() / "roles.txt";
  Click(Id::SaveRoles);
  ASSERT_TRUE(fs::exists(*path_answer));
  EXPECT_NE(scratch.Read(*path_answer).find("w/main/button"), std::string::npos);

  Load(scratch.ui());
  ASSERT_EQ(Cell(RowOf(u"w/main/button", u"x"), Column::New), u"784");
  Select({RowOf(u"w/main/button", u"x")});
  Pick(Id::Anchor, presenter::ChoiceIndex(Id::Anchor, presenter::InferredAnchor{}));
  ASSERT_EQ(Cell(RowOf(u"w/main/button", u"x"), Column::New), u"989");
  EXPECT_EQ(SendMessageW(Control(Id::Anchor), CB_GETCURSEL, 0, 0),
            presenter::ChoiceIndex(Id::Anchor, layout::Role::Right));
  Click(Id::LoadRoles);
  EXPECT_EQ(Cell(RowOf(u"w/main/button", u"x"), Column::Anchor), u"масштаб (задано вами) *");
  EXPECT_EQ(Cell(RowOf(u"w/main/button", u"x"), Column::New), u"784");
  EXPECT_EQ(questions, (std::vector{presenter::Question::RolesToSave, presenter::Question::RolesToLoad}));
}

TEST_F(LayoutWindowTest, NameAndSeverityFiltersNarrowTheRows) {
  OpenAt1280x768();
  Load(scratch.ui());
  struct Narrowed {
    std::u16string_view name;
    int severity;
    int rows;
    std::u16string_view first_file;  // empty: not checked
  };
  const Narrowed cases[] = {
      {u"sub/", 0, 3, u"sub/list.xml"},
      {u"MAIN", 0, 10, u"main.xml"},  // letters in either case
      {u"", 1, 3, u""},               // warnings
      {u"", 2, 1, u"broken.xml"},     // errors
      {u"main", 2, 0, u""},
      {u"", 0, 14, u""},
  };
  for (const Narrowed& narrowed : cases) {
    SCOPED_TRACE(win::ToUtf8(narrowed.name) + " " + std::to_string(narrowed.severity));
    Type(Id::NameFilter, narrowed.name);
    Pick(Id::Filter, narrowed.severity);
    EXPECT_EQ(Rows(), narrowed.rows);
    if (!narrowed.first_file.empty()) {
      EXPECT_EQ(Cell(0, Column::File), narrowed.first_file);
    }
  }
}

TEST_F(LayoutWindowTest, ARefusedFileSaysWhyInRussian) {
  OpenAt1280x768();
  Load(scratch.ui());
  Pick(Id::Filter, 2);
  ASSERT_EQ(Rows(), 1);
  const std::u16string note = Cell(0, Column::Note);
  EXPECT_TRUE(note.starts_with(u"Файл не принят: ")) << win::ToUtf8(note);
  EXPECT_GT(note.size(), std::u16string_view(u"Файл не принят: ").size());
  // Refused rows stand out in their own colour.
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdr = {Control(Id::Rows), static_cast<UINT_PTR>(win::LayoutWindow::ControlId(Id::Rows)),
                   static_cast<UINT>(NM_CUSTOMDRAW)};
  draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
  draw.clrTextBk = CLR_DEFAULT;
  SendMessageW(GetParent(Control(Id::Rows)), WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
  EXPECT_EQ(draw.clrTextBk, RGB(0xf8, 0xc8, 0xc8));
}

// An older mod's file in windows-1251: its Russian comment reads as Cyrillic.
TEST_F(LayoutWindowTest, AWindows1251CommentShowsAsCyrillicInTheExcerpt) {
  const fs::path file = scratch.root() / "old.xml";
  // "Панель" in windows-1251.
  layout::WriteAtomically(file,
                          "<w>\r\n\t<!-- \xCF\xE0\xED\xE5\xEB\xFC -->\r\n\t<panel x=\"900\" y=\"10\" width=\"100\""
                          " height=\"20\"/>\r\n</w>\r\n");
  OpenAt1280x768();
  Load(file);
  ASSERT_GE(Rows(), 1);
  EXPECT_NE(Text(Id::Excerpt).find(u"<!-- Панель -->"), std::u16string::npos) << win::ToUtf8(Text(Id::Excerpt));
}

TEST_F(LayoutWindowTest, KeptSettingsComeBackFromTheRegistryInANewWindow) {
  OpenAt1280x768();
  Type(Id::ToWidth, u"1366");
  Pick(Id::Kind, 2);
  SendMessageW(Control(Id::Exact), BM_CLICK, 0, 0);
  SendMessageW(Control(Id::Stretch), BM_CLICK, 0, 0);
  Pick(Id::Engine, presenter::ChoiceIndex(Id::Engine, layout::Engine::OGSR));
  const fs::path game = scratch.root() / "game";
  fs::create_directories(game / "configs" / "ui");
  for (const char* name : {"main.xml", "main_16.xml"})
    layout::WriteAtomically(game / "configs" / "ui" / name, scratch.Read(scratch.ui() / "main.xml"));
  Type(Id::Stock, Native(game));
  Enter(Id::Stock);
  EXPECT_EQ(Text(Id::StockFound), u"1 пара в configs/ui");
  Load(scratch.ui());
  SendMessageW(GetParent(Control(Id::Source)), WM_CLOSE, 0, 0);

  Open();
  EXPECT_EQ(Text(Id::ToWidth), u"1366");
  EXPECT_EQ(Text(Id::ToHeight), u"768");
  EXPECT_EQ(SendMessageW(Control(Id::Kind), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessageW(Control(Id::Exact), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(Control(Id::Stretch), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(Control(Id::Engine), CB_GETCURSEL, 0, 0),
            presenter::ChoiceIndex(Id::Engine, layout::Engine::OGSR));
  EXPECT_EQ(Text(Id::Stock), Native(game));
  EXPECT_EQ(Text(Id::StockFound), u"1 пара в configs/ui");
  // The folder kept is loaded again.
  EXPECT_EQ(Text(Id::Source), Native(scratch.ui()));
  EXPECT_GT(Rows(), 0);
}

TEST_F(LayoutWindowTest, WritesBesideAfterConfirmingAndUndoesAfterARestart) {
  OpenAt1280x768();
  Load(scratch.ui());
  Click(Id::Write);
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_TRUE(confirmations[0].starts_with(u"Будут созданы (2):")) << win::ToUtf8(confirmations[0]);
  EXPECT_TRUE(fs::exists(scratch.ui() / "main_16.xml"));
  EXPECT_TRUE(fs::exists(scratch.ui() / "sub" / "list_16.xml"));
  EXPECT_EQ(Text(Id::Summary), u"Записано: 2 файла (новых: 2, заменено с копией: 0)");
  EXPECT_TRUE(Enabled(Id::Undo));
  // The write ended: nothing is noted for the next start to clean up.
  EXPECT_FALSE(fs::exists(scratch.ui() / layout::kWriteNoteName));

  // A new run on the same folder can still undo it.
  Open();
  Load(scratch.ui());
  ASSERT_TRUE(Enabled(Id::Undo));
  Click(Id::Undo);
  EXPECT_FALSE(fs::exists(scratch.ui() / "main_16.xml"));
  EXPECT_FALSE(fs::exists(scratch.ui() / "sub" / "list_16.xml"));
  EXPECT_FALSE(Enabled(Id::Undo));
  EXPECT_EQ(Text(Id::Summary), u"Запись отменена: удалено 2 файла, восстановлено 0 файлов");
}

// Loaded again, a folder adapted in place shows its files refused, and
// «Записать» writes nothing; writes are undone one at a time, the later first.
TEST_F(LayoutWindowTest, AFolderAdaptedInPlaceIsRefusedAndItsWritesUndoneOneAtATime) {
  const std::string before = scratch.Read(scratch.ui() / "main.xml");
  OpenAt1280x768();
  Load(scratch.ui());
  Click(Id::Write);  // beside
  Pick(Id::Target, 2);  // in place
  Click(Id::Write);
  ASSERT_EQ(confirmations.size(), 2u);
  const std::string adapted = scratch.Read(scratch.ui() / "main.xml");

  OpenAt1280x768();
  Load(scratch.ui());
  TextList refused;
  for (int row = 0; row < Rows(); ++row)
    if (Cell(row, Column::Note).find(u"записан этой программой") != std::u16string::npos)
      refused.push_back(Cell(row, Column::File));
  EXPECT_EQ(refused, (TextList{u"main.xml", u"sub/list.xml"}));
  confirmations.clear();
  Pick(Id::Target, 2);
  Click(Id::Write);
  EXPECT_TRUE(confirmations.empty());
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), adapted);

  Click(Id::Undo);
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), before);
  EXPECT_TRUE(fs::exists(scratch.ui() / "main_16.xml"));
  EXPECT_TRUE(Enabled(Id::Undo));
  Click(Id::Undo);
  EXPECT_FALSE(fs::exists(scratch.ui() / "main_16.xml"));
  EXPECT_FALSE(Enabled(Id::Undo));
}

TEST_F(LayoutWindowTest, ADeclinedConfirmationWritesNothing) {
  confirm_answer = false;
  OpenAt1280x768();
  Load(scratch.ui());
  Pick(Id::Target, 2);  // in place
  const std::string before = scratch.Read(scratch.ui() / "main.xml");
  Click(Id::Write);
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_NE(confirmations[0].find(u"main.bak"), std::u16string::npos);
  EXPECT_FALSE(fs::exists(scratch.ui() / "main.bak"));
  EXPECT_EQ(scratch.Read(scratch.ui() / "main.xml"), before);
  EXPECT_FALSE(Enabled(Id::Undo));
  EXPECT_FALSE(fs::exists(scratch.ui() / layout::kWriteNoteName));
}

TEST_F(LayoutWindowTest, WritesIntoAFolderTypedInTheField) {
  OpenAt1280x768();
  Load(scratch.ui());
  EXPECT_FALSE(Enabled(Id::TargetFolder));
  Pick(Id::Target, 1);
  EXPECT_TRUE(Enabled(Id::TargetFolder));
  Type(Id::TargetFolder, Native(scratch.root() / "out"));
  Click(Id::Write);
  EXPECT_TRUE(fs::exists(scratch.root() / "out" / "sub" / "list_16.xml"));
  Click(Id::Undo);
  EXPECT_FALSE(fs::exists(scratch.root() / "out"));
}

// A large folder (400 files of 300 panels, 480,000 values: seconds under
// wine, and still far longer than the controls wait to grey natively). The
// controls grey once the load has lasted; the click comes before the window
// has shown the load's result, so the load is stopped whether or not its
// worker was done, and the rows shown before stay.
TEST_F(LayoutWindowTest, ALoadUnderWayCanBeStopped) {
  win::LayoutWindow& window = OpenAt1280x768();
  Load(scratch.ui());
  const fs::path large = scratch.root() / "large";
  fs::create_directories(large);
  std::string panels = "<w>\r\n";
  for (int i = 0; i < 300; ++i)
    panels += "\t<panel_" + std::to_string(i) + " x=\"" + std::to_string(700 + i) +
              "\" y=\"10\" width=\"300\" height=\"20\"/>\r\n";
  panels += "</w>\r\n";
  for (int i = 0; i < 400; ++i) std::ofstream(large / ("ui_" + std::to_string(i) + ".xml"), std::ios::binary) << panels;
  Type(Id::Source, Native(large));
  Enter(Id::Source);
  // Nothing greyed while the load may yet end within a moment.
  EXPECT_FALSE(Enabled(Id::Cancel));
  EXPECT_TRUE(Enabled(Id::Write));
  // The window's messages, until the session greys the controls or the load ends.
  MSG message{};
  while (window.session().Busy() && !Enabled(Id::Cancel) && GetMessageW(&message, nullptr, 0, 0) > 0)
    DispatchMessageW(&message);
  ASSERT_TRUE(window.session().Busy()) << "the load ended before the controls greyed";
  EXPECT_TRUE(Enabled(Id::Cancel));
  EXPECT_FALSE(Enabled(Id::Write));
  EXPECT_FALSE(Enabled(Id::ToWidth));
  Click(Id::Cancel);
  EXPECT_EQ(win::ToUtf8(Text(Id::Status)), presenter::kLoadStopped);
  EXPECT_EQ(Rows(), 14);
  EXPECT_FALSE(Enabled(Id::Cancel));
  EXPECT_TRUE(Enabled(Id::Write));
}

// Typed while a load is under way, before the controls grey: the field keeps
// the text, and the folder loaded is shown at the width typed.
TEST_F(LayoutWindowTest, AWidthTypedWhileAFolderLoadsAppliesToIt) {
  OpenAt1280x768();
  Load(scratch.ui() / "sub");
  Type(Id::Source, Native(scratch.ui()));
  Enter(Id::Source);
  Type(Id::ToWidth, u"1920");
  EXPECT_EQ(Rows(), 3);  // the folder shown before, as it was
  Finish();
  ASSERT_EQ(Text(Id::ToWidth), u"1920");
  const int panel_x = RowOf(u"w/main/panel", u"x");
  ASSERT_GE(panel_x, 0);
  const std::u16string status = Text(Id::Status), typed = Cell(panel_x, Column::New);
  // As the window shows the folder when the width is typed after the load.
  Type(Id::ToWidth, u"1280");
  EXPECT_EQ(Cell(RowOf(u"w/main/panel", u"x"), Column::New), u"760");
  Type(Id::ToWidth, u"1920");
  EXPECT_EQ(Text(Id::Status), status);
  EXPECT_EQ(Cell(RowOf(u"w/main/panel", u"x"), Column::New), typed);
}

// A write killed half-way left its note and temporary files in the folder:
// the next window that loads it removes those beside the noted targets, no
// other file, and says so.
TEST_F(LayoutWindowTest, WhatAnInterruptedWriteLeftIsRemovedWhenItsFolderIsLoaded) {
  const InterruptedWrite interrupted = LeaveAnInterruptedWrite(scratch.ui());
  OpenAt1280x768();
  Load(scratch.ui());
  for (const fs::path& path : interrupted.left) EXPECT_FALSE(fs::exists(path)) << path;
  for (const fs::path& path : interrupted.kept) EXPECT_TRUE(fs::exists(path)) << path;
  const std::u16string summary = Text(Id::Summary);
  EXPECT_TRUE(summary.starts_with(u"Прошлая запись была прервана")) << win::ToUtf8(summary);
  EXPECT_NE(summary.find(Native(interrupted.left[1])), std::u16string::npos);
  // Said once: the note is gone with the files.
  EXPECT_FALSE(fs::exists(scratch.ui() / layout::kWriteNoteName));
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
  Finish();
  EXPECT_EQ(Text(Id::Source), Native(scratch.ui() / "sub"));
  EXPECT_EQ(Text(Id::Status), u"1 файл, 3 изменения, 1 предупреждение, 0 ошибок");
}

TEST_F(LayoutWindowTest, AFolderWithACyrillicNameLoadsAndIsWrittenInto) {
  const fs::path cyrillic = scratch.root() / fs::path(L"Разметка");
  fs::rename(scratch.ui(), cyrillic);
  OpenAt1280x768();
  Load(cyrillic);
  EXPECT_EQ(Rows(), 14);
  Click(Id::Write);
  ASSERT_EQ(confirmations.size(), 1u);
  EXPECT_NE(confirmations[0].find(Native(cyrillic / "main_16.xml")), std::u16string::npos);
  EXPECT_TRUE(fs::exists(cyrillic / "main_16.xml"));
}

// The size, place and column widths come back in the next window.
TEST_F(LayoutWindowTest, RemembersItsPlaceAndColumns) {
  win::LayoutWindow& window = Open();
  SetWindowPos(window.Handle(), nullptr, 30, 40, 1000, 650, SWP_NOZORDER | SWP_NOACTIVATE);
  ListView_SetColumnWidth(Control(Id::Rows), 2, 123);
  SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
  win::LayoutWindow& next = Open();
  RECT place{};
  GetWindowRect(next.Handle(), &place);
  EXPECT_EQ((std::vector<LONG>{place.left, place.top, place.right - place.left, place.bottom - place.top}),
            (std::vector<LONG>{30, 40, 1000, 650}));
  EXPECT_EQ(ListView_GetColumnWidth(Control(Id::Rows), 2), 123);
}

// Opened on a screen of 1024 × 768 the window fits its work area, and at the
// smallest size it allows every control is whole, inside, and apart.
TEST_F(LayoutWindowTest, FitsASmallScreenAndKeepsEveryControlWhole) {
  win::LayoutWindow& window = Open();
  const shell::Rect screen{0, 0, 1024, 768 - 40};  // a taskbar below
  win::FitInto(window.Handle(), screen);
  RECT outer{};
  GetWindowRect(window.Handle(), &outer);
  EXPECT_LE(outer.right - outer.left, screen.width);
  EXPECT_LE(outer.bottom - outer.top, screen.height);

  MINMAXINFO limits{};
  SendMessageW(window.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_LE(limits.ptMinTrackSize.x, screen.width);
  EXPECT_LE(limits.ptMinTrackSize.y, screen.height);
  SetWindowPos(window.Handle(), nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  RECT client{};
  GetClientRect(window.Handle(), &client);
  std::vector<RECT> places;
  const auto place_of = [&](HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<POINT*>(&place), 2);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (GetComboBoxInfo(control, &parts))  // closed: the open list is not counted
      place.bottom = place.top + (parts.rcButton.bottom + parts.rcButton.top);
    return place;
  };
  std::vector<HWND> controls;
  for (const presenter::Control& control : presenter::Controls())
    if (control.id != Id::Pictures) controls.push_back(Control(control.id));
  controls.push_back(window.pictures().Picture(scene::Version::Before).Handle());
  controls.push_back(window.pictures().Picture(scene::Version::After).Handle());
  for (const HWND control : controls) {
    SCOPED_TRACE(GetDlgCtrlID(control));
    const RECT place = place_of(control);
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

// At 1280 wide, as opened and as tall as a screen of 1280 × 1024 allows, the
// values old and new are in the table's view without scrolling sideways:
// the pictures leave the table room for them. Each row's tip is its whole path.
TEST_F(LayoutWindowTest, TheValuesOldAndNewAreInViewAt1280AndTheTipHoldsThePath) {
  win::LayoutWindow& window = OpenAt1280x768();
  Load(scratch.ui());
  ASSERT_GT(Rows(), 0);
  HWND list = Control(Id::Rows);
  for (const int height : {768, 1000}) {
    SCOPED_TRACE(height);
    SetWindowPos(window.Handle(), nullptr, 0, 0, 1280, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    RECT view{};
    GetClientRect(list, &view);
    for (const Column column : {Column::Old, Column::New}) {
      RECT cell{};
      ListView_GetSubItemRect(list, 0, static_cast<int>(column), LVIR_BOUNDS, &cell);
      EXPECT_GE(cell.left, view.left);
      EXPECT_LE(cell.right, view.right);
    }
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 0);
  }
  for (int row = 0; row < Rows(); ++row) {
    wchar_t text[256] = {};
    NMLVGETINFOTIPW tip{};
    tip.hdr = {list, static_cast<UINT_PTR>(win::LayoutWindow::ControlId(Id::Rows)), LVN_GETINFOTIPW};
    tip.pszText = text;
    tip.cchTextMax = 256;
    tip.iItem = row;
    SendMessageW(window.Handle(), WM_NOTIFY, tip.hdr.idFrom, reinterpret_cast<LPARAM>(&tip));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), Cell(row, Column::Element)) << row;
  }
}

// A path too long for its column keeps its first and last names around "…".
TEST(PathInAColumn, LosesItsMiddleToFit) {
  const win::WindowFont font(96);
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ was = SelectObject(dc, font.Handle());
  const std::u16string path = u"w/main/panel/caption/static_text";
  const int whole = font.TextWidth(path);
  EXPECT_EQ(win::WithoutMiddle(dc, path, whole), path);
  EXPECT_EQ(win::WithoutMiddle(dc, path, 1), u"…");  // too narrow for more
  struct Case {
    int width;
    std::u16string_view head, tail;  // kept at least
  } const cases[] = {
      {whole - 1, u"w/main/pan", u"ic_text"},  // a pixel short: a few letters and "…" in their place
      {whole / 2, u"w/ma", u"text"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.width);
    const std::u16string shown = win::WithoutMiddle(dc, path, test.width);
    EXPECT_TRUE(shown.starts_with(test.head)) << win::ToUtf8(shown);
    EXPECT_TRUE(shown.ends_with(test.tail)) << win::ToUtf8(shown);
    EXPECT_NE(shown.find(u"…"), std::u16string::npos);
    EXPECT_LE(font.TextWidth(shown), test.width);
  }
  SelectObject(dc, was);
  ReleaseDC(nullptr, dc);
}

// Moved to a screen of another density, the window takes the place the
// system suggests, its fonts are made again, and the columns grow with the text.
TEST_F(LayoutWindowTest, FollowsAChangeOfDensity) {
  win::LayoutWindow& window = Open();
  const int column = ListView_GetColumnWidth(Control(Id::Rows), 2);
  // The bands at twice the density need about as much as the screen gives: all of it.
  const shell::Rect work = win::WorkAreaOf(window.Handle());
  RECT suggested{work.left, work.top, work.left + work.width, work.top + work.height};
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  RECT place{};
  GetWindowRect(window.Handle(), &place);
  EXPECT_EQ((std::vector<LONG>{place.left, place.top, place.right, place.bottom}),
            (std::vector<LONG>{suggested.left, suggested.top, suggested.right, suggested.bottom}));
  const auto height_of = [&](Id id) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control(id), WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
  };
  EXPECT_EQ(height_of(Id::SourceLabel), -21);  // 8 pt at 192 dpi
  EXPECT_EQ(height_of(Id::Excerpt), -win::WindowFont(192).TextHeight());
  EXPECT_EQ(ListView_GetColumnWidth(Control(Id::Rows), 2), 2 * column);
  RECT source{};
  GetWindowRect(Control(Id::Source), &source);
  EXPECT_GE(source.bottom - source.top, win::WindowFont(192).TextHeight());
}

// Every control the user works with is reached by Tab; each label comes just
// before its control, which gives the control its name and the label's access
// key; Enter in the source field is the field's own.
TEST_F(LayoutWindowTest, KeyboardReachesEveryControlAndLabelsNameTheirs) {
  win::LayoutWindow& window = Open();
  EXPECT_TRUE(GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  for (const presenter::Control& control : presenter::Controls()) {
    SCOPED_TRACE(std::string(control.object_name));
    const bool works = control.kind != presenter::ControlKind::Label && control.kind != presenter::ControlKind::Text &&
                       control.kind != presenter::ControlKind::Bar && control.kind != presenter::ControlKind::Pictures;
    if (works) {
      EXPECT_TRUE(GetWindowLongPtrW(Control(control.id), GWL_STYLE) & WS_TABSTOP);
    }
    const std::size_t index = static_cast<std::size_t>(control.id);
    if (control.kind == presenter::ControlKind::Label && control.text.find('&') != std::string_view::npos) {
      EXPECT_EQ(GetWindow(Control(control.id), GW_HWNDNEXT), Control(presenter::Controls()[index + 1].id));
    }
  }
  HWND source = Control(Id::Source);
  MSG enter{source, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_TRUE(SendMessageW(source, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);
}

}  // namespace
