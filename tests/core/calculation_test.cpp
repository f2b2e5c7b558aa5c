/*
 * Drives the ratio and conversion calculation through an in-memory window and compares the texts
 * it leaves in the fields. A test sets list fields, runs calc, then reads the results back as
 * UTF-8 strings. calc writes four ratios, then four lengths, then four coordinates, and later
 * steps read earlier results back as shown, so rounding in one text carries into the next. The
 * fixture starts each test from FormCreate's state, so a result that a run does not reach keeps
 * its start-up text, and the recorded writes tell a skipped field from one rewritten with the same
 * text.
 */
#include "core/calculation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/startup.h"
#include "core/utf8.h"
#include "testing/memory_fields.h"

namespace core {
namespace {

using Texts = std::vector<std::string>;

// The in-memory window that also records the order of the program's writes.
class RecordingFields : public MemoryFields {
 public:
  void WriteText(Field field, std::u16string_view text) override {
    // The name is recorded before the base class stores the text, so writes holds one entry per
    // call, repeats included, even when the text does not change.
    writes.emplace_back(DefOf(field).name);
    MemoryFields::WriteText(field, text);
  }
  std::vector<std::string> writes;
};

class Calculator : public ::testing::Test {
 protected:
  void SetUp() override { FormCreate(fields_); }

  // The user changes one list field; its change handler runs.
  void Type(Field field, std::u16string_view text) {
    // Setting the text does not run calc. The list is cleared between the two so that it holds
    // only what this run writes, and an overflow thrown by calc passes through to the test.
    fields_.SetUserText(field, text);
    fields_.writes.clear();
    calc(fields_, u'.');
  }

  std::string Text(Field field) const { return ToUtf8(fields_.ReadText(field)); }
  // In order W0 / H0, W1 / W0, H1 / H0 and W1 / H1. The second and third are the width and height
  // factors that the conversion divides and multiplies by.
  Texts Ratios() const { return Of({Field::Label13, Field::Label14, Field::Label15, Field::Label17}); }
  // X, Y, X(y), Y(x)
  Texts Lengths() const { return Of({Field::Edit20, Field::Edit21, Field::Edit22, Field::Edit19}); }
  // Same order as Lengths, which is not the order of writing: Edit14, X(y), is written before
  // Edit13, Y.
  Texts Coordinates() const { return Of({Field::Edit12, Field::Edit13, Field::Edit14, Field::Edit18}); }

  Texts Of(std::initializer_list<Field> list) const {
    Texts texts;
    for (Field field : list) texts.push_back(Text(field));
    return texts;
  }

  RecordingFields fields_;
};

TEST_F(Calculator, StartUpShowsComputedValues) {
  // cx = 511, cy = 383; length Y(x) = 75 × 1.25 = 93.75; coordinate
  // X(y) = 511 − 328.8 × 1.333 = 72.71.
  EXPECT_EQ(Ratios(), Texts({"1.333", "1.250", "1.333", "1.250"}));
  EXPECT_EQ(Lengths(), Texts({"80", "75", "107", "94"}));
  EXPECT_EQ(Coordinates(), Texts({"182", "171", "73", "118"}));
}

// The order matters because X(y) and Y(x) are computed from lengths already written, and because
// an overflow leaves exactly the fields before it updated.
TEST_F(Calculator, WritesInTheirFixedOrder) {
  Type(Field::ComboBox1, u"200");
  EXPECT_EQ(fields_.writes, Texts({"Label13", "Label14", "Label15", "Label17", "Edit20", "Edit21",
                                   "Edit22", "Edit19", "Edit12", "Edit14", "Edit13", "Edit18"}));
}

struct Example {
  const char* what;
  std::array<const char16_t*, 5> inputs;  // source, W0, W1, H0, H1
  Texts ratios, lengths, coordinates;
};

TEST_F(Calculator, Examples) {
  const Example examples[] = {
      {"source 3000: the height factor is read back as 1.333, so length Y is 2251",
       {u"3000", u"1024", u"1280", u"768", u"1024"},
       {"1.333", "1.250", "1.333", "1.250"},
       {"2400", "2251", "3199", "2814"},
       {"2502", "2346", "3165", "2837"}},
      {"1024 × 768 to 1366 × 768",
       {u"100", u"1024", u"1366", u"768", u"768"},
       {"1.333", "1.334", "1.000", "1.779"},
       {"75", "100", "75", "133"},
       {"203", "100", "203", "5"}},
      // 12.5 → "13"; X(y) = 13 × 0.75 read back from "13"; −147.25, −157,
      // 49.3125, −23.4: nothing clamped.
      {"shrinking 1280 × 1024 to 1024 × 768",
       {u"10", u"1280", u"1024", u"1024", u"768"},
       {"1.250", "0.800", "0.750", "1.333"},
       {"13", "13", "10", "10"},
       {"-147", "-157", "49", "-23"}},
      {"negative source",
       {u"-100", u"1024", u"1280", u"768", u"1024"},
       {"1.333", "1.250", "1.333", "1.250"},
       {"-80", "-75", "-107", "-94"},
       {"22", "21", "-141", "-70"}},
      // Length Y(x) is 18760 × 0.375, read back from "1.876E4".
      {"results in the exponent layout",
       {u"9999", u"1920", u"720", u"1080", u"576"},
       {"1.778", "0.375", "0.533", "1.250"},
       {"2.666E4", "1.876E4", "1.421E4", "7035"},
       {"2.507E4", "1.829E4", "1.381E4", "7195"}},
  };
  constexpr Field kInputs[] = {Field::ComboBox1, Field::ComboBox2, Field::ComboBox3,
                               Field::ComboBox4, Field::ComboBox5};
  for (const Example& example : examples) {
    SCOPED_TRACE(example.what);
    // A new window for each row, so that no ratio or result of the previous row can remain and
    // pass for this one's.
    RecordingFields fields;
    FormCreate(fields);
    // All five inputs are in place before the single calc, so no run sees a mixture of old and new
    // sizes.
    for (std::size_t i = 0; i < 5; ++i) fields.SetUserText(kInputs[i], example.inputs[i]);
    calc(fields, u'.');
    // Ratios, Lengths and Coordinates read the fixture's window, so the finished one is copied
    // there.
    fields_ = fields;
    EXPECT_EQ(Ratios(), example.ratios);
    EXPECT_EQ(Lengths(), example.lengths);
    EXPECT_EQ(Coordinates(), example.coordinates);
  }
}

TEST_F(Calculator, InvalidSourceKeepsResultsButRewritesRatios) {
  // Unreadable texts and readable zeros, signed or not, have the same effect. "12,5" belongs here
  // because the mark is the full stop. The ratios do not depend on the source, so they are still
  // written.
  for (std::u16string_view source : {u"", u"0", u"abc", u"12,5", u"-0", u"0.000"}) {
    SCOPED_TRACE(ToUtf8(source));
    Type(Field::ComboBox1, source);
    EXPECT_EQ(fields_.writes, Texts({"Label13", "Label14", "Label15", "Label17"}));
    EXPECT_EQ(Lengths(), Texts({"80", "75", "107", "94"}));
    EXPECT_EQ(Coordinates(), Texts({"182", "171", "73", "118"}));
  }
  // The smallest results are still written: X is 0.5 / 1.25 = 0.4, shown as "0", while the
  // coordinate X is 511 − 510.5 / 1.25 = 102.6, shown as "103".
  Type(Field::ComboBox1, u"0.5");
  EXPECT_EQ(Lengths(), Texts({"0", "0", "0", "0"}));
  EXPECT_EQ(Coordinates(), Texts({"103", "96", "-33", "24"}));
}

TEST_F(Calculator, EmptyNewHeightKeepsItsRatiosAndTheShownHeightFactor) {
  Type(Field::ComboBox5, u"");
  EXPECT_EQ(Ratios(), Texts({"1.333", "1.250", "1.333", "1.250"}));
  EXPECT_EQ(Lengths(), Texts({"80", "75", "107", "94"}));
  EXPECT_EQ(Coordinates(), Texts({"182", "171", "73", "118"}));

  // The width factor changes while the height is still empty, so old and new factors mix: X(y) =
  // 75 × 1.333 = 99.975 and Y(x) = 75 × 1.334 = 100.05, both shown as "100".
  Type(Field::ComboBox3, u"1366");
  EXPECT_EQ(Ratios(), Texts({"1.333", "1.334", "1.333", "1.250"}));
  EXPECT_EQ(Lengths(), Texts({"75", "75", "100", "100"}));
  EXPECT_EQ(Coordinates(), Texts({"203", "171", "100", "100"}));

  Type(Field::ComboBox5, u"768");
  EXPECT_EQ(Ratios(), Texts({"1.333", "1.334", "1.000", "1.779"}));
  EXPECT_EQ(Lengths(), Texts({"75", "100", "75", "133"}));
  EXPECT_EQ(Coordinates(), Texts({"203", "100", "203", "5"}));
}

TEST_F(Calculator, EmptyOriginalWidthSkipsItsRatiosAndAllResults) {
  Type(Field::ComboBox2, u"");
  EXPECT_EQ(fields_.writes, Texts({"Label15", "Label17"}));
  Type(Field::ComboBox5, u"768");  // the height ratios follow, nothing else does
  EXPECT_EQ(Ratios(), Texts({"1.333", "1.250", "1.000", "1.667"}));
  EXPECT_EQ(Lengths(), Texts({"80", "75", "107", "94"}));
  EXPECT_EQ(Coordinates(), Texts({"182", "171", "73", "118"}));
}

TEST_F(Calculator, FactorBelowHalfAThousandthIsShownZeroAndStopsTheResults) {
  // 0.1 / 1024 is about 0.0001, shown as "0.000". The guard looks at the shown text, so a factor
  // that is not zero itself still stops the results.
  Type(Field::ComboBox3, u"0.1");
  EXPECT_EQ(Ratios(), Texts({"1.333", "0.000", "1.333", "0.000"}));
  EXPECT_EQ(Lengths(), Texts({"80", "75", "107", "94"}));
  EXPECT_EQ(Coordinates(), Texts({"182", "171", "73", "118"}));
}

TEST_F(Calculator, EachGuardAloneStopsTheConversion) {
  // ComboBox3 and ComboBox5, the new sizes, are not listed: the conversion takes them through the
  // factors shown in Label14 and Label15.
  constexpr Field kGuarded[] = {Field::ComboBox1, Field::ComboBox2, Field::ComboBox4,
                                Field::Label14, Field::Label15};
  for (Field guarded : kGuarded) {
    for (std::u16string_view bad : {u"", u"0", u"x"}) {
      SCOPED_TRACE(std::string(DefOf(guarded).name) + " = \"" + ToUtf8(bad) + "\"");
      RecordingFields fields;
      FormCreate(fields);
      // The qualified call skips the recording override and puts the bad text straight into the
      // field, labels included.
      fields.MemoryFields::WriteText(guarded, bad);
      fields.writes.clear();
      // calc would first write Label14 and Label15 anew from the sizes and so replace the bad
      // text, which is why the conversion is called directly.
      edit23_change(fields, u'.');
      EXPECT_TRUE(fields.writes.empty());
    }
  }
}

TEST_F(Calculator, CentreOverflowStopsAfterTheLengths) {
  // This run does not overflow: 1280 / 7e38 is shown as "0.000", and that guard stops it before
  // the centre is computed.
  Type(Field::ComboBox2, u"7e38");
  // With equal widths the factor becomes "1.000" and the guards pass, so the centre, about 3.5e38,
  // is reached and exceeds the largest float, about 3.4e38.
  fields_.SetUserText(Field::ComboBox3, u"7e38");
  fields_.writes.clear();
  try {
    calc(fields_, u'.');
    FAIL() << "no overflow";
  } catch (const FloatingPointOverflow& error) {
    EXPECT_STREQ(error.what(), "Floating point overflow");
  }
  EXPECT_EQ(Text(Field::Label14), "1.000");
  EXPECT_EQ(Lengths(), Texts({"100", "75", "133", "75"}));
  EXPECT_EQ(Coordinates(), Texts({"182", "171", "73", "118"}));
  EXPECT_EQ(fields_.writes.back(), "Edit19");
}

TEST_F(Calculator, CentreJustBelowTheFloatRangeIsNoOverflow) {
  // A width whose centre lies a little above the largest float, but rounds
  // to it, is no overflow. Next to a centre of 3.4e38 the source 100 vanishes:
  // X is cx − (cx − 100) / 1 = 0 and X(y) is cx − cx × 1.333.
  Type(Field::ComboBox2, u"6.8056469327705771e38");
  Type(Field::ComboBox3, u"6.8056469327705771e38");
  EXPECT_EQ(Text(Field::Label14), "1.000");
  EXPECT_EQ(Coordinates(), Texts({"0", "171", "-1.133E38", "171"}));
}

TEST_F(Calculator, QuotientOverflowInTheRatiosSkipsTheRest) {
  // Leaves a huge but finite width factor, 1e4000 / 1024, in Label14. Dividing the same width by
  // 1e-4000 below gives 1e8000, beyond the extended range.
  Type(Field::ComboBox3, u"1e4000");
  const Texts ratios_before = Ratios();
  fields_.SetUserText(Field::ComboBox2, u"1e-4000");
  // 2000 / 768 would show "2.604" in Label15, so its unchanged text proves that the step was not
  // reached.
  fields_.SetUserText(Field::ComboBox5, u"2000");
  fields_.writes.clear();
  EXPECT_THROW(calc(fields_, u'.'), FloatingPointOverflow);
  // Label13 = W0 / H0 was written; W1 / W0 overflowed; Label15, Label17 and
  // the results were not reached.
  EXPECT_EQ(fields_.writes, Texts({"Label13"}));
  EXPECT_EQ(Text(Field::Label13), "0.000");
  EXPECT_EQ(Text(Field::Label14), ratios_before[1]);
  EXPECT_EQ(Text(Field::Label15), ratios_before[2]);
}

TEST_F(Calculator, ResultOverflowStopsAtTheFirstLength) {
  Type(Field::ComboBox3, u"1.2");  // width factor "0.001"
  ASSERT_EQ(Text(Field::Label14), "0.001");
  // 1e4932 is still a readable source, but divided by 0.001 it gives 1e4935, beyond the extended
  // range, so not even Edit20 is written.
  fields_.SetUserText(Field::ComboBox1, u"1e4932");
  fields_.writes.clear();
  EXPECT_THROW(calc(fields_, u'.'), FloatingPointOverflow);
  EXPECT_EQ(fields_.writes, Texts({"Label13", "Label14", "Label15", "Label17"}));
}

TEST_F(Calculator, LengthRoundedPastTheRangeIsAnOverflow) {
  Type(Field::ComboBox3, u"1024");  // width factor "1.000"
  // Divided by "1.000" the source still fits, and length Y, about 8.925E4931 after division by
  // 1.333, fits too. Only the rounding to four digits takes length X out of range.
  fields_.SetUserText(Field::ComboBox1, u"1.18973149535723176E4932");
  fields_.writes.clear();
  EXPECT_THROW(calc(fields_, u'.'), FloatingPointOverflow);
  // Length X is written "1.19E4932", beyond the range: reading it back for
  // length X(y) stops the run.
  EXPECT_EQ(Text(Field::Edit20), "1.19E4932");
  EXPECT_EQ(fields_.writes.back(), "Edit21");
}

TEST_F(Calculator, CommaMarkReadsAndWritesWithComma) {
  fields_.SetUserText(Field::ComboBox1, u"12,5");
  fields_.SetUserText(Field::ComboBox2, u"1280");
  fields_.SetUserText(Field::ComboBox3, u"1024");
  fields_.SetUserText(Field::ComboBox4, u"1024");
  fields_.SetUserText(Field::ComboBox5, u"768");
  // The mark serves the ratios as well, which are written with a comma and read back with it: X =
  // 12.5 / 0.8 = 15.625, shown as "16", then X(y) = 16 × 0.75 = 12.
  calc(fields_, u',');
  EXPECT_EQ(Ratios(), Texts({"1,250", "0,800", "0,750", "1,333"}));
  EXPECT_EQ(Lengths(), Texts({"16", "17", "12", "14"}));
}

}  // namespace
}  // namespace core
