#include "core/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decimal_mark.h"
#include "core/utf8.h"
#include "testing/memory_fields.h"

namespace core {
namespace {

std::string Text(const WindowFields& fields, Field field) { return ToUtf8(fields.ReadText(field)); }

TEST(FormCreate, FillsTheResolutionListsSetsTheMarkAndCalculates) {
  SetDecimalMark(u',');
  MemoryFields fields;
  FormCreate(fields);
  EXPECT_EQ(DecimalMark(), u'.');

  const std::vector<std::u16string> expected(ResolutionValues.begin(), ResolutionValues.end());
  for (Field list : {Field::ComboBox2, Field::ComboBox3, Field::ComboBox4, Field::ComboBox5})
    EXPECT_EQ(fields.Choices(list), expected) << DefOf(list).name;
  EXPECT_EQ(ToUtf8(fields.Choices(Field::ComboBox2).front()), "720");
  EXPECT_EQ(ToUtf8(fields.Choices(Field::ComboBox2).back()), "1920");
  EXPECT_TRUE(fields.Choices(Field::ComboBox1).empty());

  // The list texts stay as they were; the computed fields no longer hold
  // their initial "1" and "0".
  EXPECT_EQ(Text(fields, Field::ComboBox2), "1024");
  EXPECT_EQ(Text(fields, Field::ComboBox5), "1024");
  EXPECT_EQ(Text(fields, Field::Label14), "1.250");
  EXPECT_EQ(Text(fields, Field::Edit20), "80");
}

}  // namespace
}  // namespace core
