/*
 * Pins down the Russian words shown to the user, and the kept settings and choice tables that go
 * with them. The first suites run one function over a table of inputs and compare the whole
 * result, so a single changed letter fails. Settings are tested as a round trip: EntriesOf turns
 * them into pairs of key and text, a map plays the store, and KeptFrom rebuilds them through a
 * lookup function. The choice tests go from an item's index to its typed value and back.
 */
#include "presenter/texts.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "presenter/preview.h"

namespace presenter {
namespace {

// The expected text holds the number as well as the noun, so the joining of the two is checked
// too.
struct CountCase {
  std::size_t count;
  const char* text;
};

class CountedTest : public testing::TestWithParam<CountCase> {};

// The last digit alone does not decide: 21 and 111 both end in 1, but 111 ends in 11 and so takes
// «файлов», while 21 takes «файл». 1001 ends in 01 and is back to «файл».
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

// An empty size means that the text has to be refused, which is not the same as being read as
// zero.
struct SizeCase {
  const char* text;
  std::optional<long double> size;
};

class ReadSizeTest : public testing::TestWithParam<SizeCase> {};

// Sizes are compared exactly, which works because 1280 and 1366.5 have exact binary forms; a row
// such as 0.1 would also depend on how ReadSize rounds. The refused rows show that the whole text
// must be a number: 12a is not cut to 12, and a decimal comma does not count as a point.
TEST_P(ReadSizeTest, ReadsWhatTheCalculatorReads) { EXPECT_EQ(ReadSize(GetParam().text), GetParam().size); }

INSTANTIATE_TEST_SUITE_P(Sizes, ReadSizeTest,
                         testing::Values(SizeCase{"1280", 1280.0L}, SizeCase{"1366.5", 1366.5L},
                                         SizeCase{"", std::nullopt}, SizeCase{"12a", std::nullopt},
                                         SizeCase{"1,5", std::nullopt}));

}  // namespace
}  // namespace presenter

namespace presenter {
namespace {

struct ReasonCase {
  layout::Problem problem;
  const char* russian;
};

// Every refusal's own words with the values {"a", "b", "7"} filled in: a row
// given another problem's words, or a placeholder left over, shows here.
const ReasonCase kReasons[] = {
    {layout::Problem::TooLarge, "больше a МиБ: не файл разметки"},
    {layout::Problem::ControlByte, "управляющий байт: не текстовый файл"},
    {layout::Problem::CommentNotClosed, "комментарий не закрыт"},
    {layout::Problem::CdataNotClosed, "раздел CDATA не закрыт"},
    {layout::Problem::InstructionNotClosed, "инструкция обработки не закрыта"},
    {layout::Problem::DeclarationNotClosed, "объявление не закрыто"},
    {layout::Problem::EndTagNotClosed, "закрывающий тег не закрыт"},
    {layout::Problem::EndTagClosesNothing, "закрывающий тег </a> ничего не закрывает"},
    {layout::Problem::EndTagMismatch, "закрывающий тег </a> не закрывает <b> из строки 7"},
    {layout::Problem::LessThanStartsNoTag, "знак «<» не начинает тега"},
    {layout::Problem::TagNotClosed, "тег <a> не закрыт"},
    {layout::Problem::StrayCharacter, "лишний знак в теге <a>"},
    {layout::Problem::NoValue, "у атрибута a нет значения"},
    {layout::Problem::ValueNotClosed, "значение атрибута a не закрыто"},
    {layout::Problem::DuplicateAttribute, "атрибут a повторяется в <b>"},
    {layout::Problem::NestedTooDeep, "элементы вложены глубже a: не файл разметки"},
    {layout::Problem::PathsTooLong,
     "пути элементов в a раза длиннее файла (длинные имена глубоко вложены): не файл разметки"},
    {layout::Problem::ElementNotClosed, "элемент <a> не закрыт"},
    {layout::Problem::LineTooLong, "строка a стала бы длиной 4096 байт или больше"},
    {layout::Problem::OutsideNumbersChanged, "пересчитанный текст отличается от файла не только числами"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReasonCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.russian; }

class ReasonTextTest : public testing::TestWithParam<ReasonCase> {};

// Every row gets the same three values, whether its words use them or not. EndTagMismatch shows
// their order: "a" is the closing tag, "b" the open element, "7" its line. The 4096 in the
// LineTooLong row belongs to the fixed words and is not a filled-in value.
TEST_P(ReasonTextTest, EachRefusalHasItsOwnRussianWordsWithItsValues) {
  EXPECT_EQ(ReasonText({GetParam().problem, {"a", "b", "7"}}), GetParam().russian);
}
// No name generator is given, so the tests are named by row index: a row inserted in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Problems, ReasonTextTest, testing::ValuesIn(kReasons));

}  // namespace
}  // namespace presenter

#include "presenter/kept_settings.h"

namespace presenter {
namespace {

// The spans are held as floats: they read as the file's own decimals, not
// as the float's binary digits.
TEST(TearTexts, NameTheWindowAndTheSpansInTheirOwnDecimals) {
  // Each span is a start and a length, while the text shows start and end: 0.4 + 160.2 gives
  // 160.6, and 102.4 + 409.6 gives 512.
  const layout::Tear off{false, false, true, 3, 1, 7, {0.4F, 160.2F}, {102.4F, 409.6F}};
  EXPECT_EQ(TearText(off, "w/left"), "выходит за окно, на котором лежало (w/left): x 0.4…160.6, окно 102.4…512");
  layout::Tear panels = off;
  // Only these two flags differ from the tear above: panels changes the words from the window to
  // the panels, and clearing across turns x into y. The numbers stay the same.
  panels.panels = true;
  panels.across = false;
  EXPECT_EQ(TearText(panels, "w/left"),
            "выходит за панели, на которых лежало (w/left и соседние): y 0.4…160.6, панели 102.4…512");
  // For an opened strip the text gives the gap between the spans, not the spans themselves: from
  // the end of the second, 102.4 + 409.6 = 512, to the start of the first, 614.5.
  const layout::Tear band{true, false, true, 4, 2, 9, {614.5F, 409.6F}, {102.4F, 409.6F}};
  EXPECT_EQ(TearText(band, "w/left"), "между w/left и этой панелью открылась полоса 512…614.5");
}

// The lookup finds nothing for any key, as in a store never written to, so what is checked here
// are the defaults.
TEST(KeptSettings, TheFirstStartIsAWideScreenWithTheCanvassKind) {
  const KeptSettings first = KeptFrom([](std::string_view) { return std::nullopt; });
  EXPECT_EQ(first.to_width + "x" + first.to_height, "1920x1080");
  EXPECT_EQ(first.kind, layout::Kind::XofY);
}

TEST(KeptSettings, WhatIsStoredReadsBackAndAStrangeKindIsIgnored) {
  KeptSettings kept;
  kept.to_width = "2560";
  kept.kind = layout::Kind::YofX;
  kept.exact_factors = true;
  kept.stretch = true;
  kept.engine = layout::Engine::OGSR;
  kept.stock = "/games/игра";
  kept.folder = "/home/me/мод/ui";
  kept.anchors = {{"/home/me/мод/ui", "main.xml:w/main=centre\n"}, {"/home/me/b", "w=kept\n"}};
  // The transparent comparator lets find take the string_view key as it is, without building a
  // string for each lookup.
  std::map<std::string, std::string, std::less<>> store;
  for (const auto& [key, text] : EntriesOf(kept)) store[std::string(key)] = text;
  // The store is captured by reference, so the changes made to it further down are seen by this
  // same lookup.
  const auto read = [&store](std::string_view key) -> std::optional<std::string> {
    const auto it = store.find(key);
    if (it == store.end()) return std::nullopt;
    return it->second;
  };
  const KeptSettings back = KeptFrom(read);
  EXPECT_EQ(back.to_width, "2560");
  EXPECT_EQ(back.kind, layout::Kind::YofX);
  EXPECT_TRUE(back.exact_factors);
  EXPECT_TRUE(back.stretch);
  EXPECT_EQ(back.engine, layout::Engine::OGSR);
  EXPECT_EQ(back.stock, "/games/игра");
  EXPECT_EQ(back.folder, "/home/me/мод/ui");
  EXPECT_EQ(back.anchors, kept.anchors);
  // An unknown text must not fail the whole read: the kind falls back to the canvas's own.
  store["kind"] = "z(w)";
  EXPECT_EQ(KeptFrom(read).kind, layout::kCanvasKind);
  // Forgotten anchors are written empty, so that an older store's slots go too.
  kept.anchors.pop_back();
  // The map is written over, not cleared. Had EntriesOf merely left out the dropped anchor, its
  // old entry would still be here and would be read back as a second one.
  for (const auto& [key, text] : EntriesOf(kept)) store[std::string(key)] = text;
  EXPECT_EQ(KeptFrom(read).anchors, kept.anchors);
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
    // The path is built from a u8 literal, so it is taken as UTF-8 whatever the platform's narrow
    // encoding. The operation name "open" must not appear in the expected text.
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
}  // namespace presenter

#include "presenter/window_description.h"

namespace presenter {
namespace {

// The index is signed because ChosenValue is also asked about -1, hence the casts where it indexes
// a span.
struct ChoiceCase {
  Id control;
  int index;
  std::string_view text;
  ChoiceValue value;
};

// An item of each choice: its words and the value it stands for, at its place.
const ChoiceCase kChoices[] = {
    {Id::Browse, 1, "&Файл…", Question::SourceFile},
    {Id::Kind, 1, "X(y)", layout::Kind::XofY},
    {Id::Filter, 1, "только предупреждения", Filter::Warnings},
    {Id::Anchor, 2, "от правого края", layout::Role::Right},
    {Id::Target, 2, "на место исходных (с копиями)", Target::InPlace},
};

TEST(Choices, EachItemCarriesItsValueAndIsFoundByIt) {
  for (const ChoiceCase& c : kChoices) {
    const std::span<const Choice> choices = ControlOf(c.control).choices;
    // Has to be fatal: indexing a span past its end is undefined, so a choice that lost items must
    // stop the test here.
    ASSERT_LT(static_cast<std::size_t>(c.index), choices.size()) << c.text;
    EXPECT_EQ(choices[static_cast<std::size_t>(c.index)].text, c.text);
    EXPECT_EQ(choices[static_cast<std::size_t>(c.index)].value, c.value) << c.text;
    EXPECT_EQ(ChoiceIndex(c.control, c.value), c.index) << c.text;
  }
  // The anchor choice offers every role in its own words.
  for (const RoleWords& row : kRoleWords)
    EXPECT_EQ(ControlOf(Id::Anchor).choices[static_cast<std::size_t>(ChoiceIndex(Id::Anchor, row.value))].text,
              row.words);
}

// Kind ends at index 2, so 3 and -1 both lie outside it. Index 0 does exist there but holds a
// Kind, so asking for a Role gives nothing instead of a wrongly typed value.
TEST(Choices, AnIndexGivesAValueOnlyForAnItemOfThatType) {
  EXPECT_EQ(ChosenValue<layout::Kind>(Id::Kind, 2), layout::Kind::YofX);
  EXPECT_EQ(ChosenValue<layout::Role>(Id::Anchor, 4), layout::Role::Kept);
  EXPECT_EQ(ChosenValue<layout::Kind>(Id::Kind, 3), std::nullopt);
  EXPECT_EQ(ChosenValue<layout::Kind>(Id::Kind, -1), std::nullopt);
  EXPECT_EQ(ChosenValue<layout::Role>(Id::Kind, 0), std::nullopt);
  EXPECT_EQ(ChosenValue<Target>(Id::Status, 0), std::nullopt);  // no items at all
}

}  // namespace
}  // namespace presenter
