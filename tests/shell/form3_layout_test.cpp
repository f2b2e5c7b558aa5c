// The main window's control table: what the front ends rely on when they build
// the window from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "shell/density.h"
#include "shell/form3_layout.h"

namespace {

using shell::ControlDef;
using shell::ControlKind;
using shell::kForm3Controls;

TEST(Form3Layout, NamesAreUnique) {
  std::set<std::string_view> names;
  for (const ControlDef& control : kForm3Controls) EXPECT_TRUE(names.insert(control.name).second) << control.name;
}

TEST(Form3Layout, EachModelFieldHasExactlyOneControlOfItsKind) {
  for (const core::FieldDef& def : core::kFieldDefs) {
    const auto count = std::count_if(kForm3Controls.begin(), kForm3Controls.end(),
                                     [&](const ControlDef& control) { return control.field == def.field; });
    ASSERT_EQ(count, 1) << def.name;
    const ControlDef& control = shell::ControlOf(def.field);
    EXPECT_EQ(control.name, def.name);
    const ControlKind expected = def.kind == core::FieldKind::ListField     ? ControlKind::ListField
                                 : def.kind == core::FieldKind::RatioLabel  ? ControlKind::Label
                                                                              : ControlKind::ResultField;
    EXPECT_EQ(control.kind, expected) << def.name;
  }
}

TEST(Form3Layout, ListAndResultControlsAreAllFields) {
  for (const ControlDef& control : kForm3Controls) {
    if (control.kind == ControlKind::ListField || control.kind == ControlKind::ResultField) {
      EXPECT_TRUE(control.field.has_value()) << control.name;
    }
  }
}

TEST(Form3Layout, KindsAreCountedAsDesigned) {
  auto count = [](ControlKind kind) {
    return std::count_if(kForm3Controls.begin(), kForm3Controls.end(),
                         [kind](const ControlDef& control) { return control.kind == kind; });
  };
  EXPECT_EQ(count(ControlKind::Divider), 3);
  EXPECT_EQ(count(ControlKind::Label), 23);  // four of them ratio fields
  EXPECT_EQ(count(ControlKind::ResultField), 8);
  EXPECT_EQ(count(ControlKind::ListField), 5);
  EXPECT_EQ(count(ControlKind::Button), 1);
}

TEST(Form3Layout, EveryControlLiesInsideTheClientArea) {
  // The top divider is 350 wide in a 348-pixel client area: the window cuts it.
  for (const ControlDef& control : kForm3Controls) {
    if (control.name == "Splitter2") continue;
    EXPECT_GE(control.rect.left, 0) << control.name;
    EXPECT_GE(control.rect.top, 0) << control.name;
    EXPECT_LE(control.rect.right(), shell::kDesignClientSize.width) << control.name;
    EXPECT_LE(control.rect.bottom(), shell::kDesignClientSize.height) << control.name;
  }
}

TEST(Form3Layout, FieldsShowTheModelsInitialTextAndOthersTheirCaption) {
  EXPECT_EQ(shell::InitialText(shell::ControlOf(core::Field::ComboBox1)), u"100");
  EXPECT_EQ(shell::InitialText(shell::ControlOf(core::Field::Label13)), u"1.333");
  for (const ControlDef& control : kForm3Controls) {
    if (control.field) {
      EXPECT_TRUE(control.caption.empty()) << control.name;
    } else if (control.kind == ControlKind::Label) {
      EXPECT_FALSE(control.caption.empty()) << control.name;
    }
  }
}

// Labels sized to their text keep the edge they are aligned to: the row
// captions of the resolution block stay aligned at x = 123.
TEST(Form3Layout, SizedToTextKeepsTheAlignedEdge) {
  struct Row {
    std::string_view name;
    shell::Rect expected;
  };
  const Row rows[] = {
      {"Label12", {123 - 45, 234, 45, 13}},  // right-aligned "Ширина"
      {"Label11", {123 - 45, 287, 45, 13}},  // right-aligned "Соотношение сторон"
      {"Label3", {140, 207, 45, 13}},        // left-aligned "Исходное"
      {"Label4", {44, 82, 272, 13}},         // fixed: the measurement is ignored
  };
  for (const Row& row : rows) {
    const auto it = std::find_if(kForm3Controls.begin(), kForm3Controls.end(),
                                 [&](const ControlDef& control) { return control.name == row.name; });
    ASSERT_NE(it, kForm3Controls.end());
    EXPECT_EQ(shell::SizedToText(*it, it->rect, 45, 13), row.expected) << row.name;
  }
}

}  // namespace
