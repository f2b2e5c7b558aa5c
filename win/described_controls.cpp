/*
 * Turns a control's description into a native child window and into the measurements its row
 * needs. MakeNativeControl looks up the window class and styles by kind, creates the window with
 * no size, lets Prepare fill in what that kind starts with, and adds a screen reader name where
 * the caption does not serve. CellOf measures the same description in the window's font and DPI,
 * so both must be given the same control and DPI.
 */
#include "win/described_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/value_rows.h"
#include "win/screen_reader_names.h"
#include "win/text.h"
#include "win/virtual_list.h"

namespace win {
namespace {

using presenter::ControlKind;

// The native control of each kind, in rows that carry the kind.
struct NativeClass {
  // Null for a kind that has no native control.
  const wchar_t* name;
  DWORD style, ex_style;
  ControlKind value;
};
constexpr NativeClass kNativeClasses[] = {
    {L"STATIC", SS_LEFTNOWORDWRAP, 0, ControlKind::Label},
    {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, ControlKind::Field},
    {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, ControlKind::Button},
    {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, ControlKind::MenuButton},
    {WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, ControlKind::Choice},
    {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0, ControlKind::Check},
    {WC_TREEVIEWW, WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
     WS_EX_CLIENTEDGE, ControlKind::Tree},
    {WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE, ControlKind::Table},
    {L"EDIT", WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_NOHIDESEL | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE, ControlKind::Excerpt},
    {nullptr, 0, 0, ControlKind::Pictures},
    {L"STATIC", SS_LEFT | SS_NOPREFIX, 0, ControlKind::Text},
    {PROGRESS_CLASSW, 0, 0, ControlKind::Bar},
};
// A new kind needs its row at its own place in the enum's order; one added after Bar needs this
// bound moved too.
static_assert(layout::RowsInValueOrder(kNativeClasses, ControlKind::Bar));

// A button's native control shows its caption on its face.
bool OnItsFace(ControlKind kind) {
  return kind == ControlKind::Button || kind == ControlKind::MenuButton || kind == ControlKind::Check;
}

// A screen reader reads a button or a label by its caption; any other name is given to it.
bool NeedsName(const presenter::Control& control) {
  // A button captioned "&Open" and named "Open" needs nothing more, while one named "Open folder"
  // does. A field or a table has no caption to be read, so a name that is not empty is enough.
  const bool captioned = control.kind == ControlKind::Label || OnItsFace(control.kind);
  return !control.accessible_name.empty() &&
         (!captioned || presenter::WithoutMnemonic(control.text) != control.accessible_name);
}

void Prepare(const presenter::Control& control, HWND made, UINT dots_per_inch) {
  switch (control.kind) {
    case ControlKind::Field:
      // TRUE keeps the hint visible when the field has the focus, until something is typed.
      SendMessageW(made, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(Wide(FromUtf8(control.text))));
      break;
    case ControlKind::Choice:
      // At its first entry until the window shows another.
      for (const presenter::Choice& choice : control.choices)
        SendMessageW(made, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(FromUtf8(choice.text))));
      // Without this the closed list would show blank. With no entries the message fails and
      // nothing is selected.
      SendMessageW(made, CB_SETCURSEL, 0, 0);
      break;
    case ControlKind::Table: {
      ListView_SetExtendedListViewStyle(made,
                                        LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER | LVS_EX_INFOTIP);
      std::vector<ListColumn> columns;
      for (const presenter::ColumnDescription& column : presenter::Columns())
        columns.push_back({FromUtf8(column.header), Scaled(column.width, dots_per_inch), column.right_aligned});
      AddColumns(made, columns);
      break;
    }
    case ControlKind::Excerpt: {
      // Layout files indent with tabs, deeply: four columns keep the lines in view.
      const DWORD tab_stop = 16;
      // Tab stops are counted in quarters of an average character's width, so 16 is four
      // characters; a count of 1 repeats that distance along the line.
      SendMessageW(made, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab_stop));
      break;
    }
    default:
      break;
  }
}

}  // namespace

HWND MakeNativeControl(HWND parent, const presenter::Control& control, int id, UINT dots_per_inch) {
  const NativeClass& native = layout::RowOf(kNativeClasses, control.kind);
  // The caller gets null for such a kind and has no child window to place.
  if (native.name == nullptr) return nullptr;
  // A field's text is the hint shown while it is empty, not its content.
  const std::u16string caption = FromUtf8(control.kind == ControlKind::Field ? "" : control.text);
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  // For a child window the menu parameter carries the control's id, which its notifications to the
  // parent bring back.
  HWND made = CreateWindowExW(native.ex_style, native.name, Wide(caption), WS_CHILD | WS_VISIBLE | native.style, 0, 0,
                              0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  Prepare(control, made, dots_per_inch);
  if (NeedsName(control)) DescribeForScreenReaders(made, FromUtf8(control.accessible_name), {});
  return made;
}

RowCell CellOf(const presenter::Control& control, HWND made, const WindowFont& font, UINT dots_per_inch,
               int band_height) {
  const int caption = font.TextWidth(FromUtf8(presenter::WithoutMnemonic(control.text)));
  int width = control.width != 0 ? Scaled(control.width, dots_per_inch) : 0;
  // The described width is a minimum. At 96 DPI a label described as 40 wide with a caption of 50
  // gets 54, and a button gets 74, the larger margin leaving room for its border or check mark.
  if (control.kind == ControlKind::Label) width = std::max(width, caption + Scaled(4, dots_per_inch));
  if (OnItsFace(control.kind)) width = std::max(width, caption + Scaled(24, dots_per_inch));
  // A combo box's height includes its dropped list, so a band 24 high gives 192 in all; the closed
  // box does not grow with it. The other kinds ask for no height of their own.
  const int height = control.kind == ControlKind::Label    ? font.TextHeight()
                     : control.kind == ControlKind::Choice ? 8 * band_height
                                                           : 0;
  return {made, width, height, presenter::MayBeginLine(control)};
}

}  // namespace win
