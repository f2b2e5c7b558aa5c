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

// The same rounding for 0 ≤ y < 10^18, giving the integer itself: the
// significand of y + 2^63 is 2^63 plus the rounded y. (A conversion to an
// integer type would switch the x87 rounding mode back and forth instead.)
std::uint64_t RoundToUnsigned(Number y) {
  return BitsOf(y + kTwoTo63).significand - (std::uint64_t{1} << 63);
}

constexpr std::uint64_t kPow10[] = {1,
                                   10,
                                   100,
                                   1000,
                                   10000,
                                   100000,
                                   1000000,
                                   10000000,
                                   100000000,
                                   1000000000,
                                   10000000000,
                                   100000000000,
                                   1000000000000,
                                   10000000000000,
                                   100000000000000,
                                   1000000000000000,
                                   10000000000000000,
                                   100000000000000000};

// Step A: the raw 18-digit string R (below 10^18, so it fits 63 bits) and
// the estimated decimal exponent.
struct RawDigits {
  std::uint64_t r;
  int exponent;

  // R[0] … R[count − 1]: only the digits that rounding looks at are made.
  void Write(char* out, int count) const {
    // The first nine digits fit 32 bits, where a division costs far less.
    constexpr int kHalf = kRawDigits / 2;
    const auto first_half = static_cast<std::uint32_t>(r / kPow10[kHalf]);
    std::uint64_t top = count <= kHalf ? first_half / static_cast<std::uint32_t>(kPow10[kHalf - count])
                                       : r / kPow10[kRawDigits - count];
    for (int i = count - 1; i >= 0; --i) {
      out[i] = static_cast<char>('0' + top % 10);
      top /= 10;
    }
  }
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
  return RawDigits{RoundToUnsigned(y), exponent};
}

}  // namespace

DecimalForm ToDecimalForm(Number value, int precision, int digits) noexcept {
  precision = std::clamp(precision, 2, kRawDigits);
  const ExtendedBits bits = BitsOf(value);
  const int biased_exponent = bits.sign_and_exponent & 0x7FFF;
  const bool sign = (bits.sign_and_exponent & 0x8000) != 0;
  const bool integer_bit = (bits.significand >> 63) != 0;

  // Every path returns this one object, built in place.
  DecimalForm form;
  if (biased_exponent == 0) return form;  // zero and subnormals
  // An encoding without the integer bit (unnormal, pseudo-infinity,
  // pseudo-NaN) is no number the FPU computes with; it is treated as the NaN
  // it yields in arithmetic.
  if (!integer_bit) {
    form.kind = DecimalForm::Kind::NaN;
    return form;
  }
  if (biased_exponent == 0x7FFF) {
    const bool infinite = (bits.significand << 1) == 0;
    form.kind = infinite ? DecimalForm::Kind::Infinity : DecimalForm::Kind::NaN;
    form.negative = infinite && sign;
    return form;
  }

  const RawDigits raw = RawDigitsOf(sign ? -value : value, biased_exponent - 16383);
  int exponent = raw.exponent;

  // Step B: round the 18-digit string half away from zero to p kept digits.
  const long long wanted = static_cast<long long>(exponent) + digits;
  if (wanted < 0) return form;
  const int p = static_cast<int>(std::min<long long>(wanted, precision));

  // The kept digits and, after them, the digit that decides the rounding.
  char* kept = form.digits;
  int length = p;
  const bool rounding_digit = p < kRawDigits;
  raw.Write(kept, rounding_digit ? p + 1 : p);
  if (rounding_digit && kept[p] >= '5') {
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
  if (length == 0) return form;  // rounded to zero: no sign

  form.negative = sign;
  form.exponent = static_cast<std::int16_t>(exponent);
  form.length = static_cast<std::uint8_t>(length);
  return form;
}

namespace {

// The longest text: "-", 18 integer digits, the mark and 18 decimals.
class TextBuffer {
 public:
  void Add(char16_t c) { chars_[size_++] = c; }
  void AddDigit(char digit) { Add(static_cast<char16_t>(digit)); }
  std::u16string Text() const { return std::u16string(chars_, size_); }

 private:
  char16_t chars_[40];
  std::size_t size_ = 0;
};

void WriteFixed(TextBuffer& out, const DecimalForm& form, int digits, char16_t mark) {
  const int e = form.exponent;
  int next = 0;  // index of the next unused digit
  if (e <= 0) {
    out.Add(u'0');
  } else {
    for (int i = 0; i < e; ++i) out.AddDigit(next < form.length ? form.digits[next++] : '0');
  }
  if (digits <= 0) return;
  out.Add(mark);
  const int places = std::min(digits, kRawDigits);
  int written = 0;
  for (const int zeros = std::min(e < 0 ? -e : 0, places); written < zeros; ++written) out.Add(u'0');
  for (; written < places && next < form.length; ++written) out.AddDigit(form.digits[next++]);
  for (; written < places; ++written) out.Add(u'0');
}

void WriteExponentLayout(TextBuffer& out, const DecimalForm& form, int digits, char16_t mark) {
  out.AddDigit(form.digits[0]);
  if (form.length > 1) {
    out.Add(mark);
    for (int i = 1; i < form.length; ++i) out.AddDigit(form.digits[i]);
  }
  out.Add(u'E');
  // E − 1 is at least the precision here, so positive; at most 4932.
  char exponent[4];
  int n = form.exponent - 1;
  int count = 0;
  do {
    exponent[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  const int width = digits >= 1 && digits <= 4 ? digits : 0;
  for (int pad = count; pad < width; ++pad) out.Add(u'0');
  while (count > 0) out.AddDigit(exponent[--count]);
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
  TextBuffer out;
  if (form.negative) out.Add(u'-');
  if (form.exponent > std::clamp(precision, 2, kRawDigits))
    WriteExponentLayout(out, form, digits, mark);
  else
    WriteFixed(out, form, digits, mark);
  return out.Text();
}

}  // namespace core
