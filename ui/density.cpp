#include "ui/density.h"

#include "ui/form3_layout.h"

namespace ui {

int ScaleToTextHeight(int design_length, int text_height) {
  const long long product = static_cast<long long>(design_length) * text_height;
  const long long half = kDesignTextHeight / 2;
  const long long rounded = product >= 0 ? (product + half) / kDesignTextHeight
                                         : (product - half) / kDesignTextHeight;
  return static_cast<int>(rounded);
}

QSize ScaleToTextHeight(QSize design_size, int text_height) {
  return {ScaleToTextHeight(design_size.width(), text_height),
          ScaleToTextHeight(design_size.height(), text_height)};
}

QRect ScaleToTextHeight(const QRect& design_rect, int text_height) {
  return {ScaleToTextHeight(design_rect.left(), text_height),
          ScaleToTextHeight(design_rect.top(), text_height),
          ScaleToTextHeight(design_rect.width(), text_height),
          ScaleToTextHeight(design_rect.height(), text_height)};
}

}  // namespace ui
