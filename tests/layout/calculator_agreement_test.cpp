// Every adapted number equals what the calculator's own field shows for the
// same inputs: the real calc runs on the in-memory window for each source
// value, and the engine adapts a file holding the same values.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/number_reading.h"
#include "core/startup.h"
#include "core/utf8.h"
#include "layout/adapter.h"
#include "testing/memory_fields.h"

namespace layout {
namespace {

using core::Field;

struct Screens {
  const char16_t *w0, *h0, *w1, *h1;
};

// The calculator's eight texts for one source value.
struct Shown {
  std::string coordinate[4];  // X, Y, X(y), Y(x)
  std::string length[4];
};

Shown Calculate(const Screens& screens, const std::string& source) {
  core::MemoryFields fields;
  core::FormCreate(fields);
  fields.SetUserText(Field::ComboBox2, screens.w0);
  fields.SetUserText(Field::ComboBox3, screens.w1);
  fields.SetUserText(Field::ComboBox4, screens.h0);
  fields.SetUserText(Field::ComboBox5, screens.h1);
  fields.SetUserText(Field::ComboBox1, std::u16string(source.begin(), source.end()));
  core::calc(fields, u'.');
  const auto text = [&](Field f) { return core::ToUtf8(fields.ReadText(f)); };
  return {{text(Field::Edit12), text(Field::Edit13), text(Field::Edit14), text(Field::Edit18)},
          {text(Field::Edit20), text(Field::Edit21), text(Field::Edit22), text(Field::Edit19)}};
}

// The engine writes in full what the calculator shows in the exponent layout.
void ExpectSameNumber(const std::string& engine, const std::string& calculator, const std::string& what) {
  if (calculator.find('E') == std::string::npos) {
    EXPECT_EQ(engine, calculator) << what;
    return;
  }
  EXPECT_EQ(core::ParseNumber(std::u16string(engine.begin(), engine.end()), u'.'),
            core::ParseNumber(std::u16string(calculator.begin(), calculator.end()), u'.'))
      << what << ": " << engine << " against " << calculator;
}

core::Number Read(const char16_t* text) { return core::ParseNumber(text, u'.'); }

TEST(CalculatorAgreement, EveryAdaptedNumberIsTheCalculatorsField) {
  const Screens screens[] = {
      {u"1024", u"768", u"1280", u"1024"}, {u"1024", u"768", u"1366", u"768"},
      {u"1024", u"768", u"1920", u"1080"}, {u"1280", u"1024", u"1024", u"768"},
      {u"1920", u"1080", u"720", u"576"},  {u"1024", u"768", u"1680", u"1050"},
  };
  // Sources as layout files hold them: mostly small, some negative, some far
  // off the canvas, a few large enough for the exponent layout.
  std::mt19937 random(26000);
  std::vector<std::string> sources;
  for (int i = 0; i < 500; ++i) {
    const int range = i % 10 == 0 ? 40000 : 2100;
    // The calculator converts no zero (ZeroStays below).
    const int source = std::uniform_int_distribution<int>(-range / 4, range)(random);
    sources.push_back(std::to_string(source == 0 ? 1 : source));
  }
  sources.insert(sources.end(), {"1", "-1", "511", "512", "383", "9999", "10000", "-12345", "26664", "007"});

  // Each value once as a canvas position (x, y of a top-level element) and
  // once as an offset (inside a positioned parent): all eight fields.
  std::string file = "<w>\n";
  for (const std::string& s : sources) {
    const std::string four = " x=\"" + s + "\" y=\"" + s + "\" width=\"" + s + "\" height=\"" + s + "\"";
    file += "<top" + four + "/>\n<parent x=\"1\"><nested" + four + "/></parent>\n";
  }
  file += "</w>\n";

  const Kind kinds[] = {Kind::XY, Kind::XofY, Kind::YofX};
  std::size_t compared = 0;
  for (const Screens& s : screens) {
    std::vector<Shown> shown;
    for (const std::string& source : sources) shown.push_back(Calculate(s, source));
    for (const Kind kind : kinds) {
      Settings settings;
      settings.from = {Read(s.w0), Read(s.h0)};
      settings.to = {Read(s.w1), Read(s.h1)};
      settings.kind = kind;
      // Centred: the calculator's coordinate.
      settings.overrides = {{"", "w/top", Role::Centre}};
      Adapter adapter(settings);
      const FileResult& result = adapter.Adapt("agreement.xml", file);
      ASSERT_TRUE(result.Accepted());
      // Values come in file order: per source, top x y width height, parent
      // x, nested x y width height.
      const std::span<const Value> values = result.Values();
      ASSERT_EQ(values.size(), sources.size() * 9);
      for (std::size_t i = 0; i < sources.size(); ++i) {
        const Shown& calc = shown[i];
        for (std::size_t k = 0; k < 9; ++k) {
          if (k == 4) continue;  // the parent's own x
          const Value& v = values[i * 9 + k];
          const bool horizontal = v.attribute == Attribute::X || v.attribute == Attribute::Width;
          const int column = kind == Kind::XY ? (horizontal ? 0 : 1) : kind == Kind::XofY ? 2 : 3;
          const bool adapted = kind == Kind::XY || (kind == Kind::XofY) == horizontal;
          const std::string what = core::ToUtf8(s.w1) + " " + std::string(NameOf(kind)) + " " +
                                   std::string(result.PathOf(v)) + " " + std::string(NameOf(v.attribute)) + "=" +
                                   sources[i];
          if (!adapted) {
            EXPECT_FALSE(v.changed) << what;
            continue;
          }
          const std::string& expected =
              v.role == Role::Centre && IsPosition(v.attribute) ? calc.coordinate[column] : calc.length[column];
          const std::string engine = v.changed ? std::string(result.NewText(v)) : std::string(result.OldText(v));
          ExpectSameNumber(engine, expected, what);
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 20000u);
}

// A zero is not converted, by the calculator nor by the engine.
TEST(CalculatorAgreement, ZeroStays) {
  Settings settings;
  settings.to = {1280, 1024};
  Adapter adapter(settings);
  const FileResult& result = adapter.Adapt("zero.xml", "<w><a x=\"0\" y=\"-0\" width=\"0.0\"/></w>");
  ASSERT_EQ(result.Values().size(), 3u);
  EXPECT_EQ(result.Changes(), 0u);
}

}  // namespace
}  // namespace layout
