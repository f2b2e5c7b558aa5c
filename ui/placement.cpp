#include "ui/placement.h"

#include <algorithm>

namespace ui {

QPoint CentredPlacement(const QRect& desktop, QSize outer_size) {
  // C++ integer division truncates toward zero, as the halves must.
  const int left = desktop.left() + desktop.width() / 2 - outer_size.width() / 2;
  const int top = desktop.top() + desktop.height() / 2 - outer_size.height() / 2;
  return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

}  // namespace ui
