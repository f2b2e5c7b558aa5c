/*
 * Applies the shell's scaling rule to Qt's sizes and rectangles by converting to shell types and
 * back.
 */
#include "ui/density.h"

#include "ui/shell_types.h"

namespace ui {

QSize ScaleToTextHeight(QSize design_size, int text_height) {
  return ToQSize(shell::ScaleToTextHeight(ToShell(design_size), text_height));
}

QRect ScaleToTextHeight(const QRect& design_rect, int text_height) {
  return ToQRect(shell::ScaleToTextHeight(ToShell(design_rect), text_height));
}

}  // namespace ui
