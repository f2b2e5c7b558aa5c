#pragma once

#include <windows.h>

#include <vector>

#include "win/held_text.h"

namespace win {

// The held texts an event changed, shown once the event is done: the window
// gets one posted message, and its handler shows each changed text once, the
// last one written, before the next paint. A keystroke thus costs no call to
// Wine's server per changed field, and keystrokes that come faster than the
// window is shown write each field once.
class ShownLater {
 public:
  // message: what is posted to window, to be answered with ShowAll.
  ShownLater(HWND window, UINT message) : window_(window), message_(message) {}

  // The text is shown when the open batch ends, or at once when none is open.
  void Add(HeldText& text);
  void ShowAll();

  // While one lives, Add only collects.
  class Batch {
   public:
    explicit Batch(ShownLater& later) : later_(later) { ++later_.open_batches_; }
    ~Batch() {
      if (--later_.open_batches_ == 0) later_.Post();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    ShownLater& later_;
  };

 private:
  void Post();

  HWND window_;
  UINT message_;
  std::vector<HeldText*> changed_;
  int open_batches_ = 0;
  bool posted_ = false;
};

}  // namespace win
