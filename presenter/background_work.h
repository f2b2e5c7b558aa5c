#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "presenter/preview.h"

// Work off the window's thread, one piece at a time, with its progress and
// its end handed back to the window's thread: the worker posts them and
// wakes the window, which runs them (RunPosted). Work started stops the
// work before it, whose posts are then dropped.
namespace presenter {

class BackgroundWork {
 public:
  using Work = std::function<void(std::stop_token, const Progress&)>;
  // On the window's thread: whether the user stopped the work before its
  // end was shown, and what escaped it, if anything.
  using Done = std::function<void(bool stopped, std::exception_ptr failure)>;

  // `wake` must be safe to call from any thread; `progress` runs on the
  // window's thread.
  BackgroundWork(std::function<void()> wake, Progress progress);
  ~BackgroundWork();  // stops and waits for any work under way
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  void Start(Work work, Done done);
  void Stop() { worker_.request_stop(); }
  bool Busy() const { return busy_; }
  // What the worker posted, run on the window's thread.
  void RunPosted();
  // Waits for the work under way, then runs what it posted.
  void Finish();

 private:
  void Post(std::function<void()> task);

  std::function<void()> wake_;
  Progress progress_;
  std::mutex posted_mutex_;
  std::vector<std::function<void()>> posted_;
  std::uint64_t generation_ = 0;  // of the work under way; posts of earlier work are dropped
  bool busy_ = false;
  std::jthread worker_;  // last: stopped and joined before the rest goes
};

}  // namespace presenter
