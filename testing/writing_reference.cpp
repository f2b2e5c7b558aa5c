#include "testing/writing_reference.h"

#include <mpfr.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace reference {
namespace {

constexpr int kRawDigits = 18;
constexpr mpfr_prec_t kExtendedBits = 64;

// An MPFR number with the 64-bit significand of the extended format.
class Extended {
 public:
  Extended() { mpfr_init2(x_, kExtendedBits); }
  ~Extended() { mpfr_clear(x_); }
  Extended(const Extended&) = delete;
  Extended& operator=(const Extended&) = delete;

  mpfr_ptr get() { return x_; }

 private:
  mpfr_t x_;
};

int FloorDivide(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// v × 10^n (v ÷ 10^-n) by the three factors 10^(m mod 32),
// 10^(32 × ((m div 32) mod 16)) and 10^(512 × (m div 512)), m = |n|, each the
// extended value nearest the exact power, rounding after every step. The
// values met here stay far inside the extended range.
void Scale(mpfr_ptr v, int n) {
  if (n == 0) return;
  const int m = n < 0 ? -n : n;
  const int exponents[] = {m % 32, 32 * ((m / 32) % 16), 512 * (m / 512)};
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && exponents[i] == 0) continue;
    Extended power;
    mpfr_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(exponents[i]), MPFR_RNDN);
    if (n > 0)
      mpfr_mul(v, v, power.get(), MPFR_RNDN);
    else
      mpfr_div(v, v, power.get(), MPFR_RNDN);
  }
}

// The bit fields of the 80-bit encoding.
struct Encoding {
  bool sign;
  int exponent;  // biased, 0 to 0x7FFF
  bool integer_bit;
  std::uint64_t fraction;  // the 63 bits below the integer bit
};

Encoding EncodingOf(core::Number value) {
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof bytes);
  std::uint64_t significand = 0;
  for (int i = 7; i >= 0; --i) significand = significand << 8 | bytes[i];
  const int sign_and_exponent = bytes[8] | bytes[9] << 8;
  return Encoding{(sign_and_exponent & 0x8000) != 0, sign_and_exponent & 0x7FFF,
                  (significand >> 63) != 0, significand & ~(std::uint64_t{1} << 63)};
}

// Adds one unit in the last place of a digit string; "99" becomes "100".
std::string Increment(std::string digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return digits;
    }
    *it = '0';
  }
  return "1" + digits;
}

std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::u16string FixedLayout(const Decimal& form, int digits, char16_t mark) {
  const int e = form.exponent;
  const std::string& d = form.digits;
  std::u16string text;
  if (e <= 0) {
    text = u"0";
  } else {
    std::string integer = d.substr(0, std::min<std::size_t>(e, d.size()));
    integer.resize(e, '0');
    text = Widen(integer);
  }
  if (digits > 0) {
    const std::size_t places = std::min(digits, kRawDigits);
    std::string decimals(e < 0 ? -e : 0, '0');
    if (e < static_cast<int>(d.size())) decimals += d.substr(e > 0 ? e : 0);
    decimals.resize(places, '0');
    text += mark;
    text += Widen(decimals);
  }
  return text;
}

std::u16string ExponentLayout(const Decimal& form, int digits, char16_t mark) {
  std::u16string text = Widen(form.digits.substr(0, 1));
  if (form.digits.size() > 1) {
    text += mark;
    text += Widen(form.digits.substr(1));
  }
  std::string exponent = std::to_string(form.exponent - 1);
  const std::size_t width = digits >= 1 && digits <= 4 ? digits : 0;
  if (exponent.size() < width) exponent.insert(0, width - exponent.size(), '0');
  return text + u"E" + Widen(exponent);
}

}  // namespace

RawDigits RawDigitsOf(core::Number value) {
  const Encoding bits = EncodingOf(value);
  // The estimate: floor(k × 19728 / 65536) + 1 for |value| = m × 2^k, 1 ≤ m < 2.
  int exponent = FloorDivide((bits.exponent - 16383) * 19728, 65536) + 1;

  Extended y;
  mpfr_set_ld(y.get(), value < 0 ? -value : value, MPFR_RNDN);  // exact
  Scale(y.get(), kRawDigits - exponent);
  mpfr_rint(y.get(), y.get(), MPFR_RNDN);  // to an integer, ties to even
  if (mpfr_cmp_d(y.get(), 1e18) >= 0) {    // 10^18 is exact as a double
    mpfr_div_ui(y.get(), y.get(), 10, MPFR_RNDN);
    ++exponent;
  }
  mpfr_rint(y.get(), y.get(), MPFR_RNDN);

  // The integer y in decimal (exact), as 18 digits with leading zeros.
  char text[32];
  mpfr_snprintf(text, sizeof text, "%018.0Rf", y.get());
  return RawDigits{text, exponent};
}

Writer::Writer(core::Number value) {
  const Encoding bits = EncodingOf(value);
  if (bits.exponent == 0) {
    class_ = Class::Zero;  // zero, negative zero, subnormals
  } else if (!bits.integer_bit) {
    // An encoding without the integer bit (unnormal, pseudo-infinity,
    // pseudo-NaN) is an operand the FPU refuses: its arithmetic gives NaN.
    class_ = Class::NaN;
  } else if (bits.exponent == 0x7FFF) {
    class_ = bits.fraction == 0 ? Class::Infinity : Class::NaN;
    negative_ = class_ == Class::Infinity && bits.sign;
  } else {
    class_ = Class::Normal;
    negative_ = bits.sign;
    raw_ = RawDigitsOf(value);
  }
}

Decimal Writer::Form(int precision, int digits) const {
  Decimal form;
  switch (class_) {
    case Class::Zero:
      return form;
    case Class::NaN:
      form.kind = Decimal::Kind::NaN;
      return form;
    case Class::Infinity:
      form.kind = Decimal::Kind::Infinity;
      form.negative = negative_;
      return form;
    case Class::Normal:
      break;
  }
  precision = std::clamp(precision, 2, kRawDigits);
  int exponent = raw_.exponent;
  long long kept = static_cast<long long>(exponent) + digits;
  if (kept < 0) return form;
  kept = std::min<long long>(kept, precision);

  std::string d = raw_.digits.substr(0, kept);
  if (kept < kRawDigits && raw_.digits[kept] >= '5') {
    // Half away from zero, judged on the 18-digit string.
    const std::size_t before = d.size();
    d = Increment(d);
    if (d.size() > before) ++exponent;  // the carry made a new first digit
  }
  while (!d.empty() && d.back() == '0') d.pop_back();
  if (d.empty()) return form;  // rounded to zero: no sign

  form.negative = negative_;
  form.exponent = exponent;
  form.digits = d;
  return form;
}

std::u16string Writer::Text(int precision, int digits, char16_t mark) const {
  const Decimal form = Form(precision, digits);
  switch (form.kind) {
    case Decimal::Kind::NaN:
      return u"NAN";
    case Decimal::Kind::Infinity:
      return form.negative ? u"-INF" : u"INF";
    case Decimal::Kind::Finite:
      break;
  }
  const std::u16string sign = form.negative ? u"-" : u"";
  if (form.exponent > std::clamp(precision, 2, kRawDigits))
    return sign + ExponentLayout(form, digits, mark);
  return sign + FixedLayout(form, digits, mark);
}

}  // namespace reference
