#include "presenter/texts.h"

#include <gtest/gtest.h>

#include <map>

#include "presenter/preview.h"

namespace filewin {
namespace {

struct CountCase {
  std::size_t count;
  const char* text;
};

class CountedTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountedTest, TakesTheNounFormRussianWants) {
  EXPECT_EQ(Counted(GetParam().count, kFiles), GetParam().text);
}

// One for a last digit 1, few for 2 to 4, many otherwise, and many for
// everything ending in 11 to 14.
INSTANTIATE_TEST_SUITE_P(Files, CountedTest,
                         testing::Values(CountCase{0, "0 файлов"}, CountCase{1, "1 файл"}, CountCase{2, "2 файла"},
                                         CountCase{4, "4 файла"}, CountCase{5, "5 файлов"},
                                         CountCase{11, "11 файлов"}, CountCase{12, "12 файлов"},
                                         CountCase{14, "14 файлов"}, CountCase{21, "21 файл"},
                                         CountCase{22, "22 файла"}, CountCase{111, "111 файлов"},
                                         CountCase{113, "113 файлов"}, CountCase{1001, "1001 файл"}));

struct SizeCase {
  const char* text;
  std::optional<long double> size;
};

class ReadSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ReadSizeTest, ReadsWhatTheCalculatorReads) { EXPECT_EQ(ReadSize(GetParam().text), GetParam().size); }

INSTANTIATE_TEST_SUITE_P(Sizes, ReadSizeTest,
                         testing::Values(SizeCase{"1280", 1280.0L}, SizeCase{"1366.5", 1366.5L},
                                         SizeCase{"", std::nullopt}, SizeCase{"12a", std::nullopt},
                                         SizeCase{"1,5", std::nullopt}));

}  // namespace
}  // namespace filewin

namespace filewin {
namespace {

TEST(ReasonText, EveryRefusalHasRussianWordsWithItsValues) {
  // Each problem's values fill its placeholders; a placeholder left over, or a
  // problem with no words of its own, shows here.
  const std::vector<std::string> values = {"a", "b", "7"};
  for (int p = 0; p <= static_cast<int>(layout::Problem::OutsideNumbersChanged); ++p) {
    const layout::Reason reason{static_cast<layout::Problem>(p), values};
    const std::string russian = ReasonText(reason);
    EXPECT_EQ(russian.find('{'), std::string::npos) << russian;
    EXPECT_NE(russian, layout::EnglishText(reason));
  }
  EXPECT_EQ(ReasonText({layout::Problem::EndTagMismatch, {"b", "a", "2"}}),
            "закрывающий тег </b> не закрывает <a> из строки 2");
}

}  // namespace
}  // namespace filewin

#include "presenter/kept_settings.h"

namespace filewin {
namespace {

TEST(KeptSettings, TheFirstStartIsAWideScreenWithTheCanvassKind) {
  const KeptSettings first = KeptFrom([](std::string_view) { return std::nullopt; });
  EXPECT_EQ(first.to_width + "x" + first.to_height, "1920x1080");
  EXPECT_EQ(first.kind, layout::Kind::XofY);
  EXPECT_EQ(kKindChoices[ChoiceOf(first.kind)].text, "X(y)");
}

TEST(KeptSettings, WhatIsStoredReadsBackAndAStrangeKindIsIgnored) {
  KeptSettings kept;
  kept.to_width = "2560";
  kept.kind = layout::Kind::YofX;
  kept.exact_factors = true;
  kept.folder = "/home/me/мод/ui";
  std::map<std::string, std::string, std::less<>> store;
  for (const auto& [key, text] : EntriesOf(kept)) store[std::string(key)] = text;
  const auto read = [&store](std::string_view key) -> std::optional<std::string> {
    const auto it = store.find(key);
    if (it == store.end()) return std::nullopt;
    return it->second;
  };
  const KeptSettings back = KeptFrom(read);
  EXPECT_EQ(back.to_width, "2560");
  EXPECT_EQ(back.kind, layout::Kind::YofX);
  EXPECT_TRUE(back.exact_factors);
  EXPECT_EQ(back.folder, "/home/me/мод/ui");
  store["kind"] = "z(w)";
  EXPECT_EQ(KeptFrom(read).kind, layout::kCanvasKind);
}

TEST(ErrorTexts, TheFileSystemsCommonErrorsInRussianWithThePath) {
  const std::pair<std::errc, std::string_view> cases[] = {
      {std::errc::no_such_file_or_directory, "нет такого файла или папки"},
      {std::errc::permission_denied, "нет прав"},
      {std::errc::no_space_on_device, "на диске нет места"},
      {std::errc::read_only_file_system, "диск только для чтения"},
  };
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(SystemErrorText(std::make_error_code(code)), text);
    const std::filesystem::filesystem_error error("open", std::filesystem::path(u8"мод/ui.xml"),
                                                  std::make_error_code(code));
    EXPECT_EQ(ErrorText(error), std::string(text) + ": мод/ui.xml");
  }
  // One not foreseen keeps the system's words rather than none.
  EXPECT_EQ(SystemErrorText(std::make_error_code(std::errc::protocol_error)),
            std::make_error_code(std::errc::protocol_error).message());
  EXPECT_EQ(ErrorText(std::bad_alloc()), "не хватает памяти");
}

}  // namespace
}  // namespace filewin
