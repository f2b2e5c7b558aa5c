#pragma once

#include <chrono>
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
// work before it, whose posts are then dropped. Work that ends within a
// moment is not said to last: a window shows nothing of it but its result.
namespace presenter {

class BackgroundWork {
 public:
  using Work = std::function<void(std::stop_token, const Progress&)>;
  // On the window's thread: whether the user stopped the work before its
  // end was shown, and what escaped it, if anything.
  using Done = std::function<void(bool stopped, std::exception_ptr failure)>;

  // `wake` must be safe to call from any thread; `progress` runs on the
  // window's thread, and so does `lasting`, once work has run for
  // `lasting_after` without its end being shown.
  BackgroundWork(std::function<void()> wake, Progress progress, std::chrono::milliseconds lasting_after,
                 std::function<void()> lasting);
  ~BackgroundWork();  // stops and waits for any work under way
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  void Start(Work work, Done done);
  void Stop() { worker_.request_stop(); }
  bool Busy() const { return busy_; }
  // The work under way, or the work it replaced without a pause, has run
  // for longer than `lasting_after`.
  bool Lasting() const { return lasting_; }
  // What the worker posted, run on the window's thread.
  void RunPosted();
  // Waits for the work under way, then runs what it posted.
  void Finish();

 private:
  void Post(std::function<void()> task);
  // Posts `lasting_` once the work of `generation` has run for `lasting_after_`,
  // unless its end or a newer start stops the watch first.
  void Watch(std::stop_token stop, std::uint64_t generation);
  void Join();

  std::function<void()> wake_;
  Progress progress_;
  std::chrono::milliseconds lasting_after_;
  std::function<void()> lasting_callback_;
  std::mutex posted_mutex_;
  std::vector<std::function<void()>> posted_;
  std::uint64_t generation_ = 0;  // of the work under way; posts of earlier work are dropped
  bool busy_ = false, lasting_ = false;
  // Last: stopped and joined before the rest goes.
  std::jthread watch_;
  std::jthread worker_;
};

}  // namespace presenter
