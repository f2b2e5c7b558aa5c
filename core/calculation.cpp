#include "core/calculation.h"

#include <cmath>
#include <optional>

#include "core/number_reading.h"
#include "core/number_writing.h"

namespace core {
namespace {

// Ratios are shown with three decimals, results as whole pixels; both with at
// most four significant digits.
constexpr int kPrecision = 4;
constexpr int kRatioDecimals = 3;
constexpr int kResultDecimals = 0;

// Operands are always finite here (every input was read from a valid text), so
// an infinite result can only be an overflow.
Number Checked(Number result) {
  if (std::isinf(result)) throw FloatingPointOverflow();
  return result;
}

Number Divide(Number a, Number b) { return Checked(a / b); }
Number Multiply(Number a, Number b) { return Checked(a * b); }
Number Subtract(Number a, Number b) { return Checked(a - b); }

// A screen centre, size / 2 - 1 in 80 bits, held as a 32-bit float.
Number Centre(Number size) {
  const Number centre = Subtract(size / 2, 1);
  const float held = static_cast<float>(centre);
  if (std::isinf(held)) throw FloatingPointOverflow();
  return held;
}

class Run {
 public:
  Run(WindowFields& fields, char16_t mark) : fields_(fields), mark_(mark) {}

  // The non-zero test on a field's text; the value it read is kept for Value().
  bool Passes(Field field) {
    const std::optional<Number> value = ReadNonZeroNumber(fields_.ReadText(field), mark_);
    if (value) value_ = *value;
    return value.has_value();
  }
  // The value of the text that the last Passes() accepted.
  Number Value() const { return value_; }

  // A result just written, read back. Four digits of a value close to the top
  // of the range can round past it ("1.19E4932"); that text stands for a value
  // beyond the range, so it is an overflow like any other.
  Number ReadBack(Field field) const {
    Number value;
    if (!TryParseNumber(fields_.ReadText(field), mark_, value)) throw FloatingPointOverflow();
    return value;
  }

  void Write(Field field, Number value, int decimals) {
    fields_.WriteText(field, FormatFixed(value, kPrecision, decimals, mark_));
  }

 private:
  WindowFields& fields_;
  char16_t mark_;
  Number value_ = 0;
};

}  // namespace

void calc(WindowFields& fields, char16_t mark) {
  Run run(fields, mark);
  if (run.Passes(Field::ComboBox2)) {
    const Number w0 = run.Value();
    if (run.Passes(Field::ComboBox4)) run.Write(Field::Label13, Divide(w0, run.Value()), kRatioDecimals);
    if (run.Passes(Field::ComboBox3)) run.Write(Field::Label14, Divide(run.Value(), w0), kRatioDecimals);
  }
  if (run.Passes(Field::ComboBox5)) {
    const Number h1 = run.Value();
    if (run.Passes(Field::ComboBox4)) run.Write(Field::Label15, Divide(h1, run.Value()), kRatioDecimals);
    if (run.Passes(Field::ComboBox3)) run.Write(Field::Label17, Divide(run.Value(), h1), kRatioDecimals);
  }
  edit23_change(fields, mark);
}

void edit23_change(WindowFields& fields, char16_t mark) {
  Run run(fields, mark);
  if (!run.Passes(Field::ComboBox1)) return;
  const Number s = run.Value();
  if (!run.Passes(Field::ComboBox2)) return;
  const Number w0 = run.Value();
  if (!run.Passes(Field::ComboBox4)) return;
  const Number h0 = run.Value();
  if (!run.Passes(Field::Label14)) return;
  const Number kx = run.Value();
  if (!run.Passes(Field::Label15)) return;
  const Number ky = run.Value();

  // Lengths. X(y) and Y(x) multiply the shown, rounded X and Y results.
  run.Write(Field::Edit20, Divide(s, kx), kResultDecimals);
  run.Write(Field::Edit21, Divide(s, ky), kResultDecimals);
  run.Write(Field::Edit22, Multiply(run.ReadBack(Field::Edit20), ky), kResultDecimals);
  run.Write(Field::Edit19, Multiply(run.ReadBack(Field::Edit21), kx), kResultDecimals);

  // Coordinates: the distance from the centre is rescaled, unrounded, and
  // measured off from the same centre again.
  const Number cx = Centre(w0);
  const Number from_cx = Divide(Subtract(cx, s), kx);
  run.Write(Field::Edit12, Subtract(cx, from_cx), kResultDecimals);
  run.Write(Field::Edit14, Subtract(cx, Multiply(from_cx, ky)), kResultDecimals);

  const Number cy = Centre(h0);
  const Number from_cy = Divide(Subtract(cy, s), ky);
  run.Write(Field::Edit13, Subtract(cy, from_cy), kResultDecimals);
  run.Write(Field::Edit18, Subtract(cy, Multiply(from_cy, kx)), kResultDecimals);
}

}  // namespace core
