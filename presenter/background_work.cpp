#include "presenter/background_work.h"

#include <utility>

namespace presenter {

BackgroundWork::BackgroundWork(std::function<void()> wake, Progress progress)
    : wake_(std::move(wake)), progress_(std::move(progress)) {}

BackgroundWork::~BackgroundWork() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

void BackgroundWork::Start(Work work, Done done) {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
  const std::uint64_t generation = ++generation_;
  busy_ = true;
  worker_ = std::jthread([this, work = std::move(work), done = std::move(done), generation](std::stop_token stop) {
    const Progress progress = [this, generation](std::size_t count, std::size_t total) {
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
    Post([this, done, failure, generation] {
      if (generation != generation_) return;
      busy_ = false;
      // Stopped when the user asked before seeing the result, even if the
      // work had come to its end by then.
      done(worker_.get_stop_token().stop_requested(), failure);
    });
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
  RunPosted();
}

}  // namespace presenter
