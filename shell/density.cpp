/*
 * Scales design lengths by the ratio of text heights in whole numbers; the size and rectangle
 * forms apply the single-length one to each member.
 */
#include "shell/density.h"

#include "shell/form3_layout.h"

namespace shell {

namespace {

// Division truncates, so half the denominator is first added away from zero; the denominator must
// be positive.
long long DivideRounded(long long numerator, long long denominator) {
  const long long half = denominator / 2;
  return numerator >= 0 ? (numerator + half) / denominator : (numerator - half) / denominator;
}

}  // namespace

int ScaleToTextHeight(int design_length, int text_height) {
  return static_cast<int>(DivideRounded(static_cast<long long>(design_length) * text_height, kDesignTextHeight));
}

Size ScaleToTextHeight(Size design_size, int text_height) {
  return {ScaleToTextHeight(design_size.width, text_height), ScaleToTextHeight(design_size.height, text_height)};
}

Rect ScaleToTextHeight(const Rect& design_rect, int text_height) {
  // Left and width round separately: at text height 16, 98 and 51 become 121 and 63, which end at
  // 184, while 149 becomes 183.
  return {ScaleToTextHeight(design_rect.left, text_height), ScaleToTextHeight(design_rect.top, text_height),
          ScaleToTextHeight(design_rect.width, text_height), ScaleToTextHeight(design_rect.height, text_height)};
}

int FontPixelHeight(int points, int dots_per_inch) {
  return static_cast<int>(DivideRounded(static_cast<long long>(points) * dots_per_inch, 72));
}

}  // namespace shell
