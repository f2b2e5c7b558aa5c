#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/remember.h"
#include "core/startup.h"
#include "core/utf8.h"
#include "core/window_model.h"
#include "testing/memory_fields.h"

namespace core {
namespace {

std::string Text(const WindowFields& fields, Field field) { return ToUtf8(fields.ReadText(field)); }

TEST(WindowModel, InitialTextsAndEmptyLists) {
  const MemoryFields fields;
  const std::pair<Field, const char*> initial[] = {
      {Field::ComboBox1, "100"}, {Field::ComboBox2, "1024"}, {Field::ComboBox3, "1280"},
      {Field::ComboBox4, "768"}, {Field::ComboBox5, "1024"}, {Field::Label13, "1.333"},
      {Field::Label14, "1"},     {Field::Label15, "1"},      {Field::Label17, "1"},
      {Field::Edit12, "0"},      {Field::Edit19, "0"},       {Field::Edit22, "0"},
  };
  for (const auto& [field, text] : initial) EXPECT_EQ(Text(fields, field), text) << DefOf(field).name;
  for (const FieldDef& info : kFieldDefs) EXPECT_TRUE(fields.Choices(info.field).empty());
}

TEST(WindowModel, DefinitionsAreInFieldOrderWithTheirLimits) {
  for (std::size_t i = 0; i < kFieldDefs.size(); ++i)
    EXPECT_EQ(static_cast<std::size_t>(kFieldDefs[i].field), i) << kFieldDefs[i].name;
  EXPECT_EQ(DefOf(Field::ComboBox1).typed_limit, 4);
  EXPECT_EQ(DefOf(Field::ComboBox2).typed_limit, 0);
  EXPECT_EQ(DefOf(Field::Edit21).name, "Edit21");
}

TEST(WindowModel, HoldsAnyTextWhateverTheTypingLimit) {
  MemoryFields fields;
  fields.SetUserText(Field::ComboBox1, u"123456789");
  EXPECT_EQ(Text(fields, Field::ComboBox1), "123456789");
}

std::vector<std::string> RememberEach(std::initializer_list<std::u16string_view> texts) {
  MemoryFields fields;
  for (std::u16string_view text : texts) {
    fields.SetUserText(Field::ComboBox1, text);
    RememberSourceValue(fields, u'.');
  }
  std::vector<std::string> list;
  for (const auto& entry : fields.Choices(Field::ComboBox1)) list.push_back(ToUtf8(entry));
  return list;
}

TEST(Remember, AddsValidNonZeroTextsOnceAsTyped) {
  using List = std::vector<std::string>;
  EXPECT_EQ(RememberEach({u"100", u"100"}), List({"100"}));
  EXPECT_EQ(RememberEach({u"1e2", u"1E2"}), List({"1e2"}));
  EXPECT_EQ(RememberEach({u"100", u"0100", u" 100"}), List({"100", "0100", " 100"}));
  EXPECT_EQ(RememberEach({u"0", u"0.0", u"-0", u"", u"abc", u"12,5"}), List());
  EXPECT_EQ(RememberEach({u"-7"}), List({"-7"}));
}

TEST(Remember, ChangesNoOtherField) {
  MemoryFields fields;
  FormCreate(fields);
  const MemoryFields before = fields;
  fields.SetUserText(Field::ComboBox1, u"250");
  RememberSourceValue(fields, u'.');
  for (const FieldDef& info : kFieldDefs) {
    if (info.field == Field::ComboBox1) continue;
    EXPECT_EQ(fields.ReadText(info.field), before.ReadText(info.field)) << info.name;
  }
  EXPECT_EQ(Text(fields, Field::ComboBox1), "250");
}

}  // namespace
}  // namespace core
