// The main window as built from the control table and the menu table, and the
// calculation through the real controls.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/calculation.h"
#include "core/startup.h"
#include "shell/density.h"
#include "shell/form3_layout.h"
#include "shell/main_menu.h"
#include "window_fixture.h"
#include "testing/memory_fields.h"

namespace {

using shell::ControlKind;

std::u16string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return reinterpret_cast<const char16_t*>(name);
}

// A control's rectangle in the main window's client area.
RECT PlaceOf(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

class Form3Test : public WindowTest {
 protected:
  int text_height = win::WindowFont(96).TextHeight();
};

TEST_F(Form3Test, TheBundledFaceGivesTheDesignTextHeight) { EXPECT_EQ(text_height, shell::kDesignTextHeight); }

// Every row of the table is a control of the right class, text and place.
TEST_F(Form3Test, EveryControlOfTheTable) {
  for (const shell::ControlDef& def : shell::kForm3Controls) {
    SCOPED_TRACE(def.name);
    HWND control = Control(def.name);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(Style(control) & WS_VISIBLE);
    EXPECT_FALSE(Style(control) & WS_TABSTOP);
    EXPECT_TRUE(IsWindowEnabled(control));
    const shell::Rect design = shell::ScaleToTextHeight(def.rect, text_height);
    const RECT place = PlaceOf(control);
    switch (def.kind) {
      case ControlKind::Divider:
        EXPECT_EQ(ClassOf(control), u"Static");
        EXPECT_EQ(Style(control) & SS_TYPEMASK, SS_GRAYRECT);  // the button-shadow colour
        EXPECT_EQ(place.left, design.left);
        EXPECT_EQ(place.top, design.top);
        EXPECT_EQ(place.right, design.right());
        EXPECT_EQ(place.bottom, design.bottom());
        break;
      case ControlKind::Label:
        // A static text control, of the system's class or built on it (a
        // value label), which is what a screen reader takes a label for.
        EXPECT_TRUE(SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC);
        EXPECT_TRUE(Style(control) & SS_NOPREFIX);
        if (!def.field) {
          EXPECT_EQ(Text(def.name), def.caption);
        }
        EXPECT_EQ(place.top, design.top);
        // Aligned edges stay where designed; only a label sized to its text
        // takes another width.
        if (def.alignment == shell::Alignment::Right) {
          EXPECT_EQ(place.right, design.right());
        } else if (def.alignment == shell::Alignment::Left) {
          EXPECT_EQ(place.left, design.left);
        }
        if (def.sizing != shell::LabelSizing::ToText) {
          EXPECT_EQ(place.left, design.left);
          EXPECT_EQ(place.right, design.right());
          EXPECT_EQ(place.bottom, design.bottom());
        }
        break;
      case ControlKind::ResultField:
        EXPECT_EQ(ClassOf(control), u"Edit");
        EXPECT_EQ(Style(control) & (ES_READONLY | ES_CENTER | ES_NUMBER), ES_READONLY | ES_CENTER | ES_NUMBER);
        EXPECT_TRUE(GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_EQ(place.left, design.left);
        EXPECT_EQ(place.top, design.top);
        EXPECT_EQ(place.right, design.right());
        EXPECT_EQ(place.bottom, design.bottom());
        break;
      case ControlKind::ListField:
        EXPECT_EQ(ClassOf(control), u"ComboBox");
        EXPECT_EQ(Style(control) & 0x3, CBS_DROPDOWN);
        EXPECT_EQ(SendMessageW(control, CB_GETMINVISIBLE, 0, 0), 8);
        EXPECT_EQ(place.left, design.left);
        EXPECT_EQ(place.top, design.top);
        EXPECT_EQ(place.right, design.right());
        EXPECT_EQ(place.bottom, design.bottom());  // closed: the list is not counted
        EXPECT_EQ(Text(def.name), core::DefOf(*def.field).initial_text);
        break;
      case ControlKind::Button:
        EXPECT_EQ(ClassOf(control), u"Button");
        EXPECT_EQ(Style(control) & 0xF, BS_PUSHBUTTON);
        EXPECT_EQ(Text(def.name), def.caption);
        EXPECT_EQ(place.left, design.left);
        EXPECT_EQ(place.right, design.right());
        break;
    }
  }
}

// The face measures text as Windows does: every caption fits the label the
// table gives it, a label sized to its text within a pixel.
TEST_F(Form3Test, EveryCaptionFitsItsRectangle) {
  const win::WindowFont font(96);
  for (const shell::ControlDef& def : shell::kForm3Controls) {
    if (def.kind != ControlKind::Label || def.caption.empty()) continue;
    SCOPED_TRACE(def.name);
    const int width = font.TextWidth(def.caption);
    EXPECT_LE(width, def.rect.width + (def.sizing == shell::LabelSizing::ToText ? 1 : 0));
  }
}

// The longest results, eight characters, show whole in their fields.
TEST_F(Form3Test, AnEightCharacterResultFitsItsField) {
  for (std::u16string_view result : {u"-1.297E4", u"-8.888E8"}) {
    SCOPED_TRACE(std::string(result.begin(), result.end()));
    form.WriteText(core::Field::Edit12, result);
    HWND field = Control("Edit12");
    RECT text_area{};
    SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text_area));
    EXPECT_LE(win::WindowFont(96).TextWidth(result), text_area.right - text_area.left);
  }
}

TEST_F(Form3Test, LabelsSizedToTheirTextKeepTheirAlignedEdge) {
  for (std::string_view name : {"Label2", "Label12", "Label9", "Label11"}) EXPECT_EQ(PlaceOf(Control(name)).right, 123);
  EXPECT_EQ(PlaceOf(Control("Label5")).right, 86);
  EXPECT_EQ(PlaceOf(Control("Label3")).left, 140);
}

// Moved to a screen of another density: the font follows it, and every place
// and size scales by the ratio of the text heights.
TEST_F(Form3Test, AnotherDensityScalesEveryPlace) {
  const int height = win::WindowFont(192).TextHeight();
  ASSERT_GT(height, text_height);
  RECT suggested{0, 0, 800, 800};
  SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  RECT client{};
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, shell::ScaleToTextHeight(348, height));
  EXPECT_EQ(client.bottom, shell::ScaleToTextHeight(312, height));
  for (std::string_view name : {"Edit12", "Button1", "ComboBox5"}) {
    SCOPED_TRACE(name);
    const auto row = std::find_if(shell::kForm3Controls.begin(), shell::kForm3Controls.end(),
                                  [&](const shell::ControlDef& def) { return def.name == name; });
    const shell::Rect design = shell::ScaleToTextHeight(row->rect, height);
    const RECT place = PlaceOf(Control(name));
    EXPECT_EQ(place.left, design.left);
    EXPECT_EQ(place.top, design.top);
    EXPECT_EQ(place.right, design.right());
  }
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control("Label5"), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -21);  // 8 pt at 192 dpi
}

TEST_F(Form3Test, WindowSettings) {
  HWND window = form.Handle();
  EXPECT_EQ(win::WindowText(window), u"Калькулятор координат и длин");
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, shell::ScaleToTextHeight(348, text_height));
  EXPECT_EQ(client.bottom, shell::ScaleToTextHeight(312, text_height));
  const LONG_PTR style = Style(window);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_VISIBLE);  // the message loop shows it
  const LONG_PTR ex_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  EXPECT_FALSE(ex_style & WS_EX_CONTEXTHELP);
  EXPECT_FALSE(ex_style & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);  // its own taskbar button
  EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0);    // the program's icon
  EXPECT_NE(GetClassLongPtrW(window, GCLP_HICONSM), 0);
}

TEST_F(Form3Test, MenuBarFromTheMenuTable) {
  HMENU bar = GetMenu(form.Handle());
  ASSERT_EQ(bar, form.MainMenu1);
  ASSERT_EQ(GetMenuItemCount(bar), 3);
  auto caption = [](HMENU menu, UINT position) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
    return std::u16string(reinterpret_cast<const char16_t*>(text));
  };
  int heading = -1;
  int item = 0;
  for (const shell::MenuEntryDef& entry : shell::kMainMenu) {
    SCOPED_TRACE(entry.name);
    if (entry.parent.empty()) {
      ++heading;
      item = 0;
      EXPECT_EQ(caption(bar, heading), entry.caption);
      continue;
    }
    HMENU popup = GetSubMenu(bar, heading);
    EXPECT_EQ(caption(popup, item), entry.caption);
    EXPECT_EQ(GetMenuItemID(popup, item), TForm3::CommandId(entry.name));
    EXPECT_FALSE(GetMenuState(popup, item, MF_BYPOSITION) & MF_CHECKED);
    ++item;
  }
  EXPECT_EQ(GetSubMenu(bar, 0), form.File1);
  EXPECT_EQ(GetSubMenu(bar, 1), form.Window1);
  EXPECT_EQ(GetSubMenu(bar, 2), form.Help1);
}

TEST_F(Form3Test, FirstDisplayShowsComputedValues) {
  // Source 100, original 1024 x 768, new 1280 x 1024.
  EXPECT_EQ(Texts(kRatios), (TextList{u"1.333", u"1.250", u"1.333", u"1.250"}));
  EXPECT_EQ(Texts(kLengths), (TextList{u"80", u"75", u"107", u"94"}));
  EXPECT_EQ(Texts(kCoordinates), (TextList{u"182", u"171", u"73", u"118"}));
  EXPECT_EQ(core::DecimalMark(), u'.');
  Pump();
  EXPECT_TRUE(errors.empty());
}

TEST_F(Form3Test, ListsAtStart) {
  EXPECT_EQ(SendMessageW(Control("ComboBox1"), CB_GETCOUNT, 0, 0), 0);
  for (std::string_view name : {"ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"}) {
    HWND combo = Control(name);
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 16) << name;
    for (int i = 0; i < 16; ++i) {
      wchar_t entry[16] = {};
      SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(entry)), core::ResolutionValues[i]) << name;
    }
  }
  // Each drop-down list scrolls over its 16 entries.
  for (std::string_view name : {"ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"}) {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    ASSERT_TRUE(GetComboBoxInfo(Control(name), &parts)) << name;
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_RANGE;
    ASSERT_TRUE(GetScrollInfo(parts.hwndList, SB_VERT, &scroll)) << name;
    EXPECT_EQ(scroll.nMax, 15) << name;
  }
}

// The example of a typical event: picking 1366 as the new width.
TEST_F(Form3Test, PickingTheNewWidth1366) {
  Pick("ComboBox3", 11);
  EXPECT_EQ(Text("ComboBox3"), u"1366");
  EXPECT_EQ(Texts(kRatios), (TextList{u"1.333", u"1.334", u"1.333", u"1.334"}));
  EXPECT_EQ(Texts(kLengths), (TextList{u"75", u"75", u"100", u"100"}));
  EXPECT_EQ(Texts(kCoordinates), (TextList{u"203", u"171", u"100", u"100"}));
}

// The same through the keyboard: 1 completes to 1024, 13 to 1366.
TEST_F(Form3Test, TypingTheNewWidth1366) {
  TypeOver("ComboBox3", u"13");
  EXPECT_EQ(Text("ComboBox3"), u"1366");
  EXPECT_EQ(Selection("ComboBox3"), (std::pair{2, 4}));
  EXPECT_EQ(Texts(kLengths), (TextList{u"75", u"75", u"100", u"100"}));
  EXPECT_EQ(Texts(kCoordinates), (TextList{u"203", u"171", u"100", u"100"}));
}

// Overflow ends calc with an error box; fields written before keep their texts,
// and the window goes on working.
TEST_F(Form3Test, OverflowShowsTheErrorAndTheWindowGoesOn) {
  TypeOver("ComboBox2", u"7e38");  // alone, no error: the width factor is "0.000"
  Pump();
  EXPECT_TRUE(errors.empty());
  const TextList coordinates_before = Texts(kCoordinates);

  TypeOver("ComboBox3", u"7e38");
  EXPECT_TRUE(errors.empty());  // shown by the message loop, once the event is done
  Pump();
  EXPECT_EQ(errors, (TextList{u"Floating point overflow."}));
  EXPECT_EQ(Text("Label14"), u"1.000");
  EXPECT_EQ(Texts(kLengths), (TextList{u"100", u"75", u"133", u"75"}));
  EXPECT_EQ(Texts(kCoordinates), coordinates_before);

  errors.clear();
  TypeOver("ComboBox2", u"1024");
  TypeOver("ComboBox3", u"128");
  Pump();
  EXPECT_EQ(Texts({"ComboBox2", "ComboBox3"}), (TextList{u"1024", u"1280"}));
  EXPECT_EQ(Texts(kRatios), (TextList{u"1.333", u"1.250", u"1.333", u"1.250"}));
  EXPECT_EQ(Texts(kLengths), (TextList{u"80", u"75", u"107", u"94"}));
  EXPECT_EQ(Texts(kCoordinates), (TextList{u"182", u"171", u"73", u"118"}));
  EXPECT_TRUE(errors.empty());
}

// Whatever the user types, the window shows what the calculation gives for
// the same texts on the in-memory window.
TEST_F(Form3Test, ShowsWhatTheCoreComputesForTheTypedTexts) {
  using F = core::Field;
  struct Step {
    core::Field list;
    std::u16string_view keys;
  };
  const Step steps[] = {{F::ComboBox1, u"250"}, {F::ComboBox4, u"9"},   {F::ComboBox5, u"1050"},
                        {F::ComboBox2, u"-3"},  {F::ComboBox1, u"1.5"}, {F::ComboBox2, u"1e3"},
                        {F::ComboBox3, u"2"},   {F::ComboBox1, u"abc"}, {F::ComboBox5, u"0"}};
  core::MemoryFields reference;
  core::FormCreate(reference);
  for (const Step& step : steps) {
    const std::string_view name = core::DefOf(step.list).name;
    TypeOver(name, step.keys);
    reference.SetUserText(step.list, Text(name));
    core::calc(reference, u'.');
    for (const core::FieldDef& def : core::kFieldDefs)
      EXPECT_EQ(Text(def.name), reference.ReadText(def.field)) << def.name << " after typing into " << name;
  }
  Pump();
  EXPECT_TRUE(errors.empty());
}

}  // namespace
