/*
 * Compares UTF-16 text without regard to letter case by folding both sides unit by unit to small
 * letters. FoldCase picks one script's folder by code range, and a unit that no rule matches comes
 * back unchanged. Equality is a length test followed by the prefix test.
 */
#include "core/text_case.h"

namespace core {
namespace {

bool In(char16_t c, char16_t first, char16_t last) { return c >= first && c <= last; }

// In blocks where capital and small letters alternate, the capital is the unit
// of the given parity.
char16_t FoldPair(char16_t c, bool capital_is_even) {
  // With even capitals 0x0100 becomes 0x0101 and 0x0101 stays; with odd capitals 0x0139 becomes
  // 0x013A.
  const bool even = (c % 2) == 0;
  return even == capital_is_even ? static_cast<char16_t>(c + 1) : c;
}

char16_t FoldLatin(char16_t c) {
  if (In(c, u'A', u'Z')) return static_cast<char16_t>(c + 0x20);
  // 0x00D7 is the multiplication sign, which sits among the capitals but has no small form.
  if (In(c, 0x00C0, 0x00DE) && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
  if (c == 0x0130) return u'i';  // capital I with dot above
  if (c == 0x0178) return 0x00FF;
  if (c == 0x017F) return u's';  // long s
  // The gaps between these ranges hold units that break the alternation; the parity of the
  // capitals flips at 0x0139 and again at 0x014A.
  if (In(c, 0x0100, 0x012F) || In(c, 0x0132, 0x0137) || In(c, 0x014A, 0x0177))
    return FoldPair(c, true);
  if (In(c, 0x0139, 0x0148) || In(c, 0x0179, 0x017E)) return FoldPair(c, false);
  if (In(c, 0x1E00, 0x1E95) || In(c, 0x1EA0, 0x1EFF)) return FoldPair(c, true);
  if (In(c, 0xFF21, 0xFF3A)) return static_cast<char16_t>(c + 0x20);  // fullwidth
  return c;
}

char16_t FoldGreek(char16_t c) {
  // 0x03A2 is an unassigned position within the capitals.
  if (In(c, 0x0391, 0x03AB) && c != 0x03A2) return static_cast<char16_t>(c + 0x20);
  if (c == 0x0386) return 0x03AC;
  if (In(c, 0x0388, 0x038A)) return static_cast<char16_t>(c + 0x25);
  if (c == 0x038C) return 0x03CC;
  if (In(c, 0x038E, 0x038F)) return static_cast<char16_t>(c + 0x3F);
  // Folding both small sigmas to one unit lets a word match whether its sigma is written as final
  // or not.
  if (c == 0x03C2) return 0x03C3;  // final sigma
  return c;
}

char16_t FoldCyrillicOrArmenian(char16_t c) {
  if (In(c, 0x0400, 0x040F)) return static_cast<char16_t>(c + 0x50);
  if (In(c, 0x0410, 0x042F)) return static_cast<char16_t>(c + 0x20);
  if (In(c, 0x0460, 0x0481) || In(c, 0x048A, 0x04BF) || In(c, 0x04D0, 0x052F))
    return FoldPair(c, true);
  // This letter's small form lies at the end of the block, so the pairs after it have odd
  // capitals.
  if (c == 0x04C0) return 0x04CF;
  if (In(c, 0x04C1, 0x04CE)) return FoldPair(c, false);
  if (In(c, 0x0531, 0x0556)) return static_cast<char16_t>(c + 0x30);
  return c;
}

}  // namespace

char16_t FoldCase(char16_t c) noexcept {
  if (c < 0x0370 || c >= 0x1E00) return FoldLatin(c);
  if (c < 0x0400) return FoldGreek(c);
  return FoldCyrillicOrArmenian(c);
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) noexcept {
  // Keeps text[i] in range below; an empty prefix matches any text.
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (FoldCase(text[i]) != FoldCase(prefix[i])) return false;
  return true;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) noexcept {
  // Comparing lengths first is sound because folding never changes the number of units.
  return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

}  // namespace core
