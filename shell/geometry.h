#pragma once

namespace shell {

// Places and sizes in pixels, in the plain form both front ends convert from.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  constexpr int right() const { return left + width; }    // one past the last column
  constexpr int bottom() const { return top + height; }   // one past the last row
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace shell
