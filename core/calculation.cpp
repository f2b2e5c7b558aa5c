#include "core/calculation.h"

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
    if (run.Passes(Field::ComboBox4)) run.Write(Field::Label13, Ratio(w0, run.Value()), kRatioDecimals);
    if (run.Passes(Field::ComboBox3)) run.Write(Field::Label14, Ratio(run.Value(), w0), kRatioDecimals);
  }
  if (run.Passes(Field::ComboBox5)) {
    const Number h1 = run.Value();
    if (run.Passes(Field::ComboBox4)) run.Write(Field::Label15, Ratio(h1, run.Value()), kRatioDecimals);
    if (run.Passes(Field::ComboBox3)) run.Write(Field::Label17, Ratio(run.Value(), h1), kRatioDecimals);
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

  // Lengths. X(y) and Y(x) multiply the shown, rounded X and Y results, read
  // back from their fields.
  run.Write(Field::Edit20, Length(s, kx), kResultDecimals);
  run.Write(Field::Edit21, Length(s, ky), kResultDecimals);
  run.Write(Field::Edit22, AdaptedLength(run.ReadBack(Field::Edit20), ky), kResultDecimals);
  run.Write(Field::Edit19, AdaptedLength(run.ReadBack(Field::Edit21), kx), kResultDecimals);

  // Coordinates, each centre computed just before the first result that needs it.
  const Number cx = Centre(w0);
  run.Write(Field::Edit12, Coordinate(cx, s, kx), kResultDecimals);
  run.Write(Field::Edit14, AdaptedCoordinate(cx, s, kx, ky), kResultDecimals);
  const Number cy = Centre(h0);
  run.Write(Field::Edit13, Coordinate(cy, s, ky), kResultDecimals);
  run.Write(Field::Edit18, AdaptedCoordinate(cy, s, ky, kx), kResultDecimals);
}

}  // namespace core
