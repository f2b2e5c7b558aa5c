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

// In the layout-file window a button or a label is read by its caption, a
// field, list or box by what its label says.
TEST_F(AccessibleNamesTest, EveryControlOfTheLayoutFileWindowIsNamed) {
  const win::LayoutWindow window(GetModuleHandleW(nullptr), [](HWND, std::u16string_view) { return false; });
  struct Named {
    win::LayoutControl id;
    std::u16string_view name;
  };
  const Named names[] = {
      {win::kSourceLabel, u"Источник:"},
      {win::kSourcePath, u"Источник"},
      {win::kBrowseSource, u"Обзор…"},
      {win::kFromWidth, u"Исходная ширина"},
      {win::kFromHeight, u"Исходная высота"},
      {win::kToWidth, u"Новая ширина"},
      {win::kToHeight, u"Новая высота"},
      {win::kKind, u"Вид"},
      {win::kExactFactors, u"точные коэффициенты"},
      {win::kFilter, u"Показать"},
      {win::kRows, u"Изменения"},
      {win::kRole, u"Роль выбранного значения"},
      {win::kExcerpt, u"Строки файла у выбранного значения"},
      {win::kStatus, u"Состояние"},
      {win::kTarget, u"Куда записать"},
      {win::kTargetFolder, u"Папка"},
      {win::kWrite, u"Записать"},
      {win::kWriteProgress, u"Ход записи"},
      {win::kUndoWrite, u"Отменить запись"},
      {win::kSummary, u"Итог записи"},
  };
  for (const Named& named : names) {
    SCOPED_TRACE(static_cast<int>(named.id));
    EXPECT_EQ(win::ToUtf8(Read(window.Control(named.id), Property::Name)), win::ToUtf8(named.name));
  }
}

}  // namespace
