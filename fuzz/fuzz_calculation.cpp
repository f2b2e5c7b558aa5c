// The calculation on the in-memory window: random texts typed into the five
// list fields in any order, the calculation run after each change as the real
// window runs it. No crash, no error other than the overflow, and no "INF" or
// "NAN" ever written, and only to ratio and result fields: every text written is
// number text that reads back (or lies beyond the largest extended number).
//
// Input: a byte choosing the decimal mark, then a sequence of changes. Each starts with a byte whose low bits pick the
// list field and a byte giving the text's length in characters; each character
// is one byte (Latin-1, so digits, signs and marks are frequent), except that
// the byte 0xFF takes the next two bytes as one UTF-16 unit.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/calculation.h"
#include "core/decimal_mark.h"
#include "core/number_reading.h"
#include "core/startup.h"
#include "core/window_model.h"
#include "fuzz/fuzz_check.h"
#include "testing/memory_fields.h"

namespace {

constexpr core::Field kListFields[] = {core::Field::ComboBox1, core::Field::ComboBox2,
                                       core::Field::ComboBox3, core::Field::ComboBox4,
                                       core::Field::ComboBox5};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return pos_ >= size_; }
  std::uint8_t Byte() { return AtEnd() ? 0 : data_[pos_++]; }
  std::u16string Text() {
    std::u16string text;
    for (int length = Byte(); length > 0 && !AtEnd(); --length) {
      char16_t c = Byte();
      if (c == 0xFF) {
        const std::uint8_t low = Byte();
        c = static_cast<char16_t>(low | Byte() << 8);
      }
      text += c;
    }
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Checks every write as it happens, so that a text overwritten later in the
// same run is seen too.
class CheckedFields : public core::MemoryFields {
 public:
  char16_t mark = u'.';

  void WriteText(core::Field field, std::u16string_view text) override {
    FUZZ_CHECK(core::DefOf(field).kind != core::FieldKind::ListField);
    FUZZ_CHECK(text != u"INF" && text != u"-INF" && text != u"NAN");
    // Rounded to four digits, a value just below the largest extended number is
    // shown beyond it ("1.19E4932"), which then reads as an overflow.
    core::Number value;
    FUZZ_CHECK(core::TryParseNumber(text, mark, value) || text.ends_with(u"E4932"));
    MemoryFields::WriteText(field, text);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  CheckedFields fields;
  core::FormCreate(fields);
  // The first byte may switch to a regional "," as a settings change would,
  // leaving the texts written with "." in place.
  if (input.Byte() & 1) fields.mark = u',';
  while (!input.AtEnd()) {
    const core::Field field = kListFields[input.Byte() % 5];
    fields.SetUserText(field, input.Text());
    try {
      core::calc(fields, fields.mark);
    } catch (const core::FloatingPointOverflow&) {
      // Inputs far beyond any screen; the run stops, the window stays usable.
    }
  }
  return 0;
}
