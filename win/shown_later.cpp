#include "win/shown_later.h"

#include <algorithm>

namespace win {

void ShownLater::Add(HeldText& text) {
  if (open_batches_ == 0) {
    text.Show();
    return;
  }
  if (std::find(changed_.begin(), changed_.end(), &text) == changed_.end()) changed_.push_back(&text);
}

void ShownLater::ShowAll() {
  posted_ = false;
  std::vector<HeldText*> changed;
  changed.swap(changed_);
  for (HeldText* text : changed) text->Show();
}

void ShownLater::Post() {
  if (changed_.empty() || posted_) return;
  // A window that cannot take the message shows the texts now.
  posted_ = PostMessageW(window_, message_, 0, 0) != FALSE;
  if (!posted_) ShowAll();
}

}  // namespace win
