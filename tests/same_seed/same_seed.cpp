// Writes, from a fixed seed, one line per case of number reading, number
// writing and whole calculations on the in-memory window. The Linux and the
// Windows builds must write byte-identical output: a difference means the two
// programs would show different texts for the same input.
//
//   same_seed [READING WRITING CALCULATIONS]   the count of cases of each kind
//
// The random source is std::mt19937_64, whose sequence the C++ standard fixes;
// the draws from it are this file's own arithmetic, not a library distribution.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "core/calculation.h"
#include "core/startup.h"
#include "core/number.h"
#include "core/number_reading.h"
#include "core/number_writing.h"
#include "core/utf8.h"
#include "core/window_model.h"
#include "testing/memory_fields.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Windows writes "\r\n" for "\n" on a text-mode stream; the output is compared
// byte for byte, so it goes out untranslated.
void MakeStdoutBinary() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t Bits() { return engine_(); }
  // 0 … n − 1; the small bias of the modulo does not matter here.
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool OneIn(int n) { return Below(n) == 0; }
  char16_t Mark() { return OneIn(2) ? u'.' : u','; }
  char16_t Pick(std::u16string_view characters) {
    return characters[static_cast<std::size_t>(Below(static_cast<int>(characters.size())))];
  }

 private:
  std::mt19937_64 engine_;
};

// Characters that number text is made of, with the ones that break it.
constexpr std::u16string_view kNumberAlphabet = u"0123456789012345678901234567890123456789.,+-eE   ";
constexpr std::u16string_view kStrayCharacters = u"xX$#_\t\u00a0\u0430\u0417\u2212\u0660\uff10";

std::u16string NumberLikeText(Draw& draw, int max_length) {
  std::u16string text;
  for (int length = draw.Between(0, max_length); length > 0; --length) {
    if (draw.OneIn(40))
      text += draw.Pick(kStrayCharacters);
    else if (draw.OneIn(400))
      text += static_cast<char16_t>(0xD800 + draw.Below(0x800));  // a lone surrogate half
    else
      text += draw.Pick(kNumberAlphabet);
  }
  return text;
}

// A well-formed sign, digits, mark, exponent: most of these read as numbers,
// many near the limits of the extended range.
std::u16string WellFormedNumberText(Draw& draw, char16_t mark) {
  std::u16string text;
  if (draw.OneIn(3)) text += draw.OneIn(2) ? u'-' : u'+';
  for (int n = draw.Between(0, 25); n > 0; --n) text += static_cast<char16_t>(u'0' + draw.Below(10));
  if (draw.OneIn(2)) {
    text += mark;
    for (int n = draw.Between(0, 25); n > 0; --n) text += static_cast<char16_t>(u'0' + draw.Below(10));
  }
  if (draw.OneIn(2)) {
    text += draw.OneIn(2) ? u'e' : u'E';
    if (draw.OneIn(2)) text += draw.OneIn(2) ? u'-' : u'+';
    if (draw.OneIn(4)) text += u'0';
    const int exponent = draw.OneIn(3) ? draw.Between(4900, 4960) : draw.Between(0, 400);
    for (const char c : std::to_string(exponent)) text += static_cast<char16_t>(c);
  }
  return text;
}

// The ten bytes of an extended value: sign and exponent, then the significand.
std::string Bits(core::Number value) {
  unsigned char bytes[sizeof(core::Number)] = {};
  std::memcpy(bytes, &value, sizeof value);
  char hex[32];
  const auto* b = bytes;
  std::snprintf(hex, sizeof hex, "%02x%02x:%02x%02x%02x%02x%02x%02x%02x%02x", b[9], b[8], b[7], b[6], b[5],
                b[4], b[3], b[2], b[1], b[0]);
  return hex;
}

// A valid extended encoding: a normal value (integer bit set) of any size or
// near 1, a subnormal, a zero, an infinity or a NaN.
core::Number RandomExtended(Draw& draw) {
  std::uint64_t significand = draw.Bits();
  int exponent;  // biased, 15 bits
  const int shape = draw.Below(16);
  if (shape == 0) {  // subnormal or zero
    exponent = 0;
  } else if (shape == 1) {  // infinity or NaN
    exponent = 0x7FFF;
    if (draw.OneIn(2)) significand = 0;
  } else if (shape == 2) {
    exponent = 0;
    significand = 0;
  } else if (shape <= 5) {
    exponent = draw.Between(1, 0x7FFE);
  } else {
    exponent = 0x3FFF + draw.Between(-80, 80);
  }
  if (draw.OneIn(5)) significand &= ~((1ULL << draw.Between(1, 60)) - 1);  // short decimal-like values
  // The integer bit is set exactly when the exponent is not zero: no unnormals.
  if (exponent == 0)
    significand &= ~(1ULL << 63);
  else
    significand |= 1ULL << 63;
  const std::uint16_t sign_exponent = static_cast<std::uint16_t>((draw.OneIn(2) ? 0x8000 : 0) | exponent);
  unsigned char bytes[sizeof(core::Number)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &sign_exponent, 2);
  core::Number value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

void ReadingCase(Draw& draw, int index) {
  const char16_t mark = draw.Mark();
  const std::u16string text = draw.OneIn(2) ? WellFormedNumberText(draw, mark) : NumberLikeText(draw, 30);
  core::Number value = 0;
  const bool valid = core::TryParseNumber(text, mark, value);
  std::printf("R%d %c [%s] %s\n", index, static_cast<char>(mark), core::ToUtf8(text).c_str(),
              valid ? Bits(value).c_str() : "invalid");
}

void WritingCase(Draw& draw, int index) {
  const core::Number value = RandomExtended(draw);
  const int precision = draw.OneIn(4) ? draw.Between(-1, 20) : 4;
  const int digits = draw.OneIn(4) ? draw.Between(-2, 20) : draw.Between(0, 4);
  const char16_t mark = draw.Mark();
  const std::string text = core::ToUtf8(core::FormatFixed(value, precision, digits, mark));
  std::printf("W%d %s p%d d%d %c [%s]\n", index, Bits(value).c_str(), precision, digits,
              static_cast<char>(mark), text.c_str());
}

constexpr core::Field kListFields[] = {core::Field::ComboBox1, core::Field::ComboBox2, core::Field::ComboBox3,
                                       core::Field::ComboBox4, core::Field::ComboBox5};

// What a user types into a list field: a listed resolution, a screen-sized
// number, a number of any size, or anything.
std::u16string TypedText(Draw& draw, char16_t mark) {
  switch (draw.Below(5)) {
    case 0: return std::u16string(core::ResolutionValues[static_cast<std::size_t>(draw.Below(16))]);
    case 1: {
      std::u16string text;
      for (const char c : std::to_string(draw.Between(-50, 4000))) text += static_cast<char16_t>(c);
      if (draw.OneIn(2)) {
        text += mark;
        text += static_cast<char16_t>(u'0' + draw.Below(10));
      }
      return text;
    }
    case 2: return WellFormedNumberText(draw, mark);
    default: return NumberLikeText(draw, 12);
  }
}

// One calculation per line: the changed field and its new text, then every
// field of the window afterwards, and whether the run stopped at an overflow.
void CalculationCases(Draw& draw, int count) {
  int index = 0;
  while (index < count) {
    core::MemoryFields fields;
    core::FormCreate(fields);
    const char16_t mark = draw.Mark();
    for (int change = draw.Between(1, 12); change > 0 && index < count; --change, ++index) {
      const core::Field field = kListFields[draw.Below(5)];
      const std::u16string text = TypedText(draw, mark);
      fields.SetUserText(field, text);
      bool overflow = false;
      try {
        core::calc(fields, mark);
      } catch (const core::FloatingPointOverflow&) {
        overflow = true;
      }
      const std::string_view name = core::DefOf(field).name;
      std::printf("C%d %c %.*s=[%s]", index, static_cast<char>(mark), static_cast<int>(name.size()), name.data(),
                  core::ToUtf8(text).c_str());
      for (const core::FieldDef& def : core::kFieldDefs)
        std::printf(" [%s]", core::ToUtf8(fields.ReadText(def.field)).c_str());
      std::printf("%s\n", overflow ? " overflow" : "");
    }
  }
}

int Count(int argc, char** argv, int position, int fallback) {
  return argc > position ? std::atoi(argv[position]) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  MakeStdoutBinary();
  const int reading = Count(argc, argv, 1, 20000);
  const int writing = Count(argc, argv, 2, 20000);
  const int calculations = Count(argc, argv, 3, 20000);
  Draw draw(20261215);
  for (int i = 0; i < reading; ++i) ReadingCase(draw, i);
  for (int i = 0; i < writing; ++i) WritingCase(draw, i);
  CalculationCases(draw, calculations);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
