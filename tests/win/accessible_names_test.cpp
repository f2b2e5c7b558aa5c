// Screen readers get the name of every control of both windows, read the way
// they read it: through AccessibleObjectFromWindow.
#include <windows.h>

#include <oleacc.h>
#include <gtest/gtest.h>

#include <string>

#include "shell/form3_layout.h"
#include "win/handles.h"
#include "win/layout_window.h"
#include "window_fixture.h"

namespace {

enum class Property { Name, Description };

// A property of a control's client object, as a screen reader reads it.
std::u16string Read(HWND control, Property property) {
  win::ComPtr<IAccessible> accessible;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        accessible.PutVoid())))
    return u"<no object>";
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  const HRESULT got = property == Property::Name ? accessible->get_accName(self, &text)
                                                 : accessible->get_accDescription(self, &text);
  if (FAILED(got) || text == nullptr) return u"<none>";
  std::u16string read(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
  SysFreeString(text);
  return read;
}

using AccessibleNamesTest = WindowTest;

// Every control but the divider lines has a name: a label or the button its
// caption, a field the name the table gives it, a value label its value and,
// as its description, what the value is.
TEST_F(AccessibleNamesTest, EveryControlIsNamedForScreenReaders) {
  for (const shell::ControlDef& def : shell::kForm3Controls) {
    if (def.kind == shell::ControlKind::Divider) continue;
    SCOPED_TRACE(def.name);
    HWND control = Control(def.name);
    std::u16string expected(def.accessible_name);
    if (expected.empty()) expected = def.field ? Text(def.name) : std::u16string(def.caption);
    EXPECT_EQ(win::ToUtf8(Read(control, Property::Name)), win::ToUtf8(expected));
    if (!def.accessible_description.empty()) {
      EXPECT_EQ(win::ToUtf8(Read(control, Property::Description)), win::ToUtf8(def.accessible_description));
    }
  }
}

// A value label's name follows its value; what the value means stays.
TEST_F(AccessibleNamesTest, AValueLabelIsReadWithItsNewValue) {
  TypeOver("ComboBox3", u"7");
  EXPECT_EQ(Read(Control("Label14"), Property::Name), Text("Label14"));
  EXPECT_EQ(Text("Label14"), u"0.703");
  EXPECT_EQ(win::ToUtf8(Read(Control("Label14"), Property::Description)), "Изменение ширины");
}

// In the layout-file window every control is read by the name its
// description gives it, or else by its caption.
TEST_F(AccessibleNamesTest, EveryControlOfTheLayoutFileWindowIsNamed) {
  RegDeleteTreeW(HKEY_CURRENT_USER, win::kLayoutWindowStateKey);
  const win::LayoutWindow window(GetModuleHandleW(nullptr));
  for (const presenter::Control& control : presenter::Controls()) {
    if (control.kind == presenter::ControlKind::Pictures) continue;  // named by their own test
    SCOPED_TRACE(std::string(control.object_name));
    const std::string expected =
        control.accessible_name.empty() ? presenter::WithoutMnemonic(control.text) : std::string(control.accessible_name);
    EXPECT_EQ(win::ToUtf8(Read(window.Control(control.id), Property::Name)), expected);
  }
}

}  // namespace
