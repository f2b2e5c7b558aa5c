// Prints the floating-point facts the results depend on, once per test run, and
// stops the run loudly if they do not hold: never skip the 80-bit tests silently.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace {

class PlatformFacts : public ::testing::Environment {
 public:
  void SetUp() override {
    using limits = std::numeric_limits<long double>;
    std::printf("long double: %d significand bits, max exponent %d, sizeof %zu\n",
                limits::digits, limits::max_exponent, sizeof(long double));
    ASSERT_EQ(limits::digits, 64) << "long double is not the x87 extended format";
    ASSERT_EQ(limits::max_exponent, 16384);
  }
};

const auto* const kFacts = ::testing::AddGlobalTestEnvironment(new PlatformFacts);

}  // namespace
