#include "presenter/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <utility>
#include <vector>

namespace presenter {
namespace {

using namespace std::chrono_literals;

// A quick piece of work that reports each of its many steps: the window
// hears of a few of them, and always of the last.
TEST(BackgroundWorkTest, AWindowHearsOfProgressNowAndThenAndOfItsEnd) {
  constexpr std::size_t kSteps = 10'000;
  std::vector<std::pair<std::size_t, std::size_t>> heard;
  std::atomic<int> wakes = 0;
  BackgroundWork work([&wakes] { ++wakes; },
                      [&heard](std::size_t done, std::size_t total) { heard.emplace_back(done, total); }, 1h, [] {});
  const auto started = std::chrono::steady_clock::now();
  work.Start(
      [](std::stop_token, const Progress& progress) {
        for (std::size_t step = 1; step <= kSteps; ++step) progress(step, kSteps);
      },
      [](bool, std::exception_ptr) {});
  work.Finish();
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), std::pair(std::size_t{1}, kSteps));
  EXPECT_EQ(heard.back(), std::pair(kSteps, kSteps));
  // The first step, one each 50 ms after it, and the end.
  EXPECT_LE(heard.size(), 2 + static_cast<std::size_t>(took / 50ms) + 1);
  EXPECT_GT(wakes.load(), 0);
}

}  // namespace
}  // namespace presenter
