#include "presenter/file_text.h"

#include <gtest/gtest.h>

namespace presenter {
namespace {

TEST(FileText, TellsUtf8FromWindows1251) {
  struct Row {
    const char* name;
    std::string_view bytes;
    Encoding encoding;
  };
  const Row rows[] = {
      {"ascii", "<w x=\"1\"/>", Encoding::Utf8},
      {"utf8 with a mark", "\xEF\xBB\xBF<!-- \xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0 -->", Encoding::Utf8},
      {"1251", "<!-- \xCA\xE0\xF0\xF2\xE0 -->", Encoding::Windows1251},
      // Bytes that look like the start of UTF-8 but are not: "Рђ" is 0xD0 0x90 in
      // both; a lone 0xD0 before a blank is no UTF-8.
      {"1251 lead byte", "\xD0 x", Encoding::Windows1251},
      {"overlong", "\xC0\x80", Encoding::Windows1251},
      {"surrogate", "\xED\xA0\x80", Encoding::Windows1251},
      {"cut at the end", "a\xE2\x82", Encoding::Windows1251},
  };
  for (const Row& row : rows) EXPECT_EQ(EncodingOf(row.bytes), row.encoding) << row.name;
}

TEST(FileText, ShowsWindows1251AsCyrillic) {
  // А and я bound the alphabet; Ё, ё and № stand apart from it; 0x98 is unassigned.
  EXPECT_EQ(ShownText("\xC0\xFF \xA8\xB8 \xB9 \x98 x=\"1\"", Encoding::Windows1251), "Ая Ёё № \uFFFD x=\"1\"");
  EXPECT_EQ(ShownText("\xCA\xE0\xF0\xF2\xE0", Encoding::Windows1251), "Карта");
  EXPECT_EQ(ShownText("Карта", Encoding::Utf8), "Карта");
}

}  // namespace
}  // namespace presenter
