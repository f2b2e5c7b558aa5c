# Every visible digit depends on 80-bit x87 extended arithmetic. A platform whose
# long double is a double (MSVC, ARM64) or a 128-bit quad would print other digits,
# so the build refuses it rather than produce a calculator that is quietly wrong.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64, "64-bit significand");
static_assert(std::numeric_limits<long double>::max_exponent == 16384, "15-bit exponent");
static_assert(std::numeric_limits<long double>::is_iec559, "IEEE arithmetic");
int main() { return 0; }
]=] COORDCALC_LONG_DOUBLE_IS_X87_EXTENDED)
if(NOT COORDCALC_LONG_DOUBLE_IS_X87_EXTENDED)
  message(FATAL_ERROR
    "long double on this compiler and target is not the x87 80-bit extended format "
    "(64-bit significand, 15-bit exponent). The calculator's results are defined in "
    "that format: build with GCC or Clang for x86 or x86-64 (Linux, or MinGW-w64 on Windows).")
endif()
