#include "shell/placement.h"

#include <algorithm>

namespace shell {

Point CentredPlacement(const Rect& area, Size outer_size) {
  // C++ integer division truncates toward zero, as the halves must.
  const int left = area.left + area.width / 2 - outer_size.width / 2;
  const int top = area.top + area.height / 2 - outer_size.height / 2;
  return {std::max(left, area.left), std::max(top, area.top)};
}

}  // namespace shell
