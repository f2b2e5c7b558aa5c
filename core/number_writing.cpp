#include "core/number_writing.h"

#include <algorithm>
#include <cstring>

#include "core/power_of_ten.h"

namespace core {
namespace {

constexpr int kRawDigits = 18;
constexpr Number kTenTo18 = 1e18L;
constexpr Number kTwoTo63 = 0x1p63L;

struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t sign_and_exponent;
};

ExtendedBits BitsOf(Number value) {
  ExtendedBits bits{};
  std::memcpy(&bits.significand, &value, sizeof bits.significand);
  std::memcpy(&bits.sign_and_exponent, reinterpret_cast<const char*>(&value) + 8,
              sizeof bits.sign_and_exponent);
  return bits;
}

// Round to an integer, to nearest with ties to even, without touching the
// rounding mode: below 2^63 adding and removing 2^63 leaves no fraction bits.
Number RoundToInteger(Number y) {
  if (y >= kTwoTo63) return y;
  return (y + kTwoTo63) - kTwoTo63;
}

// Step A: the raw 18-digit string R and the estimated decimal exponent.
struct RawDigits {
  char r[kRawDigits];
  int exponent;
};

RawDigits RawDigitsOf(Number magnitude, int binary_exponent) {
  // 19728 / 65536 lies just below log10(2); the shift is a floor division, also
  // for negative exponents.
  int exponent = ((binary_exponent * 19728) >> 16) + 1;
  Number y = RoundToInteger(ScaleByPowerOfTen(magnitude, kRawDigits - exponent));
  if (y >= kTenTo18) {
    y = y / 10;
    ++exponent;
  }
  auto n = static_cast<std::uint64_t>(RoundToInteger(y));
  RawDigits raw{};
  raw.exponent = exponent;
  for (int i = kRawDigits - 1; i >= 0; --i) {
    raw.r[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return raw;
}

DecimalForm ZeroForm() { return DecimalForm{}; }

}  // namespace

DecimalForm ToDecimalForm(Number value, int precision, int digits) noexcept {
  precision = std::clamp(precision, 2, kRawDigits);
  const ExtendedBits bits = BitsOf(value);
  const int biased_exponent = bits.sign_and_exponent & 0x7FFF;
  const bool sign = (bits.sign_and_exponent & 0x8000) != 0;
  const bool integer_bit = (bits.significand >> 63) != 0;

  DecimalForm form;
  if (biased_exponent == 0) return ZeroForm();  // zero and subnormals
  if (biased_exponent == 0x7FFF) {
    const bool infinite = (bits.significand << 1) == 0;
    form.kind = infinite ? DecimalForm::Kind::Infinity : DecimalForm::Kind::NaN;
    form.negative = infinite && sign;
    return form;
  }
  // An encoding without the integer bit (an "unnormal") is no number the FPU
  // computes with; it is treated as the NaN it yields in arithmetic.
  if (!integer_bit) {
    form.kind = DecimalForm::Kind::NaN;
    return form;
  }

  const RawDigits raw = RawDigitsOf(sign ? -value : value, biased_exponent - 16383);
  int exponent = raw.exponent;

  // Step B: round the 18-digit string half away from zero to p kept digits.
  const long long wanted = static_cast<long long>(exponent) + digits;
  if (wanted < 0) return ZeroForm();
  const int p = static_cast<int>(std::min<long long>(wanted, precision));

  char kept[kRawDigits];
  int length = p;
  std::memcpy(kept, raw.r, static_cast<std::size_t>(p));
  if (p < kRawDigits && raw.r[p] >= '5') {
    int i = p - 1;
    while (i >= 0 && kept[i] == '9') --i;
    if (i < 0) {  // the carry ran past the first digit, or no digit was kept
      kept[0] = '1';
      length = 1;
      ++exponent;
    } else {
      ++kept[i];
      length = i + 1;
    }
  }
  while (length > 0 && kept[length - 1] == '0') --length;
  if (length == 0) return ZeroForm();

  form.negative = sign;
  form.exponent = static_cast<std::int16_t>(exponent);
  form.length = static_cast<std::uint8_t>(length);
  std::memcpy(form.digits, kept, static_cast<std::size_t>(length));
  return form;
}

namespace {

void AppendFixed(std::u16string& out, const DecimalForm& form, int digits, char16_t mark) {
  const int e = form.exponent;
  int next = 0;  // index of the next unused digit
  if (e <= 0) {
    out += u'0';
  } else {
    for (int i = 0; i < e; ++i) out += next < form.length ? char16_t(form.digits[next++]) : u'0';
  }
  if (digits <= 0) return;
  out += mark;
  const int places = std::min(digits, kRawDigits);
  int written = 0;
  for (int z = std::min(e < 0 ? -e : 0, places); written < z; ++written) out += u'0';
  for (; written < places && next < form.length; ++written) out += char16_t(form.digits[next++]);
  for (; written < places; ++written) out += u'0';
}

void AppendExponentLayout(std::u16string& out, const DecimalForm& form, int digits,
                          char16_t mark) {
  out += char16_t(form.digits[0]);
  if (form.length > 1) {
    out += mark;
    for (int i = 1; i < form.length; ++i) out += char16_t(form.digits[i]);
  }
  out += u'E';
  // E - 1 is at least `precision` here, so positive.
  char buffer[8];
  int n = form.exponent - 1;
  int count = 0;
  do {
    buffer[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  const int width = digits >= 1 && digits <= 4 ? digits : 0;
  for (int pad = count; pad < width; ++pad) out += u'0';
  while (count > 0) out += char16_t(buffer[--count]);
}

}  // namespace

std::u16string FormatFixed(Number value, int precision, int digits, char16_t mark) {
  const DecimalForm form = ToDecimalForm(value, precision, digits);
  switch (form.kind) {
    case DecimalForm::Kind::NaN:
      return u"NAN";
    case DecimalForm::Kind::Infinity:
      return form.negative ? u"-INF" : u"INF";
    case DecimalForm::Kind::Finite:
      break;
  }
  std::u16string out;
  if (form.negative) out += u'-';
  if (form.exponent > std::clamp(precision, 2, kRawDigits))
    AppendExponentLayout(out, form, digits, mark);
  else
    AppendFixed(out, form, digits, mark);
  return out;
}

}  // namespace core
