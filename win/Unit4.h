#pragma once

#include <windows.h>

#include <memory>

#include "win/window_font.h"
#include "win/window_class.h"

class TForm3;

// The About window: one fixed text in a read-only box. It belongs to the main
// window, so it stays in front of it and has no taskbar button of its own.
// The About command creates it the first time and shows it; closing only hides
// it, and the main window destroys it with itself.
class TForm4 final {
 public:
  // Created hidden, owned by the main window; becomes the program's Form4.
  explicit TForm4(const TForm3& owner);
  ~TForm4();
  TForm4(const TForm4&) = delete;
  TForm4& operator=(const TForm4&) = delete;

  HWND Handle() const { return window_; }

  // Visible, in front and active; centred on the work area the first time,
  // afterwards where it was left.
  void Show();

  HWND Memo1 = nullptr;

 private:
  friend LRESULT CALLBACK win::FormWindowProc<TForm4>(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void LayOut();

  HWND window_ = nullptr;
  std::unique_ptr<win::WindowFont> font_;
  bool placed_ = false;
};

// The program's one About window while it exists.
extern TForm4* Form4;
