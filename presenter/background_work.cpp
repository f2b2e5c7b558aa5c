#include "presenter/background_work.h"

#include <condition_variable>
#include <utility>

namespace presenter {
namespace {

constexpr std::chrono::milliseconds kProgressEvery{50};

}  // namespace

BackgroundWork::BackgroundWork(std::function<void()> wake, Progress progress, std::chrono::milliseconds lasting_after,
                               std::function<void()> lasting)
    : wake_(std::move(wake)),
      progress_(std::move(progress)),
      lasting_after_(lasting_after),
      lasting_callback_(std::move(lasting)) {}

BackgroundWork::~BackgroundWork() { Join(); }

void BackgroundWork::Join() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
  watch_.request_stop();
  if (watch_.joinable()) watch_.join();
}

void BackgroundWork::Start(Work work, Done done) {
  Join();
  const std::uint64_t generation = ++generation_;
  // Work that replaces lasting work lasts on: the window stays as it was.
  lasting_ = busy_ && lasting_;
  busy_ = true;
  watch_ = std::jthread([this, generation](std::stop_token stop) { Watch(stop, generation); });
  worker_ = std::jthread([this, work = std::move(work), done = std::move(done), generation,
                          watch = watch_.get_stop_source()](std::stop_token stop) mutable {
    // The window hears of the progress at most every kProgressEvery, and of
    // its end: a word per file would wake it for each.
    const Progress progress = [this, generation, said = std::chrono::steady_clock::time_point()](
                                  std::size_t count, std::size_t total) mutable {
      const auto now = std::chrono::steady_clock::now();
      if (count < total && now - said < kProgressEvery) return;
      said = now;
      Post([this, generation, count, total] {
        if (generation == generation_) progress_(count, total);
      });
    };
    std::exception_ptr failure;
    try {
      work(stop, progress);
    } catch (...) {
      failure = std::current_exception();
    }
    watch.request_stop();
    Post([this, done, failure, generation] {
      if (generation != generation_) return;
      busy_ = false;
      lasting_ = false;
      // Stopped when the user asked before seeing the result, even if the
      // work had come to its end by then.
      done(worker_.get_stop_token().stop_requested(), failure);
    });
  });
}

void BackgroundWork::Watch(std::stop_token stop, std::uint64_t generation) {
  std::mutex mutex;
  std::condition_variable_any never_notified;
  std::unique_lock lock(mutex);
  never_notified.wait_for(lock, stop, lasting_after_, [] { return false; });
  if (stop.stop_requested()) return;
  // The work's end may be posted just before this: then it is not under way any more.
  Post([this, generation] {
    if (generation != generation_ || !busy_) return;
    lasting_ = true;
    lasting_callback_();
  });
}

void BackgroundWork::Post(std::function<void()> task) {
  {
    const std::lock_guard lock(posted_mutex_);
    posted_.push_back(std::move(task));
  }
  wake_();
}

void BackgroundWork::RunPosted() {
  std::vector<std::function<void()>> tasks;
  {
    const std::lock_guard lock(posted_mutex_);
    tasks.swap(posted_);
  }
  for (const std::function<void()>& task : tasks) task();
}

void BackgroundWork::Finish() {
  if (worker_.joinable()) worker_.join();
  // Stopped by the worker's end.
  if (watch_.joinable()) watch_.join();
  RunPosted();
}

}  // namespace presenter
