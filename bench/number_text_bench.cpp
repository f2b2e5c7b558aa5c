// Reading and writing number text beside glibc's strtold and snprintf on the
// same inputs, in the same run. The calculator's rules differ from glibc's
// (rounding, layout); the comparison is of cost, not of digits.
#include <benchmark/benchmark.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "core/number_reading.h"
#include "core/number_writing.h"

namespace {

// What the fields typically hold: resolutions, source values, shown factors
// and results, and a few longer texts.
constexpr std::array<const char*, 16> kTexts = {
    "1024",  "768",   "1280",  "1366",    "100",     "-100", "12.5",    "0.5",
    "1.333", "1.250", "0.703", "1.235E4", "2.666E4", "7035", "3000.25", "1920"};

// Eleven positive values and one negative, mostly non-integers. The first is a repeating fraction,
// 1.333..., and 0.0005 lies about half a unit of the last place at three decimals.
constexpr std::array<long double, 12> kValues = {
    1024.0L / 768.0L, 1.25L,    1366.0L / 1024.0L, 0.0625L,   80.0L,  93.75L,
    -147.25L,         12.3456L, 26664.0L,          2250.56L, 72.71L, 0.0005L};

std::vector<std::u16string> Utf16Texts() {
  std::vector<std::u16string> texts;
  // Every text is plain ASCII, so widening each char to one char16_t already gives its UTF-16
  // form.
  for (const char* text : kTexts) texts.emplace_back(text, text + std::char_traits<char>::length(text));
  return texts;
}

void BM_TryParseNumber(benchmark::State& state) {
  const std::vector<std::u16string> texts = Utf16Texts();
  // Taken once the texts are built, so their own allocations stay out of the count.
  const std::size_t allocations_before = AllocationCount();
  for (auto _ : state) {
    for (const std::u16string& text : texts) {
      core::Number value;
      // Both the returned result and the parsed value go through DoNotOptimize, so the compiler
      // can't drop the parse as unused work.
      benchmark::DoNotOptimize(core::TryParseNumber(text, u'.', value));
      benchmark::DoNotOptimize(value);
    }
  }
  // A total over the whole run, not a figure per iteration: it grows with the iteration count
  // unless the loop allocates nothing.
  state.counters["allocations"] = static_cast<double>(AllocationCount() - allocations_before);
  // One item is one text, 16 per iteration, so the items per second can be set directly beside
  // those of BM_strtold.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(BM_TryParseNumber);

void BM_strtold(benchmark::State& state) {
  // strtold takes its decimal point from LC_NUMERIC. Under a locale with a decimal comma it would
  // stop at the point and read "12.5" as 12.
  std::setlocale(LC_NUMERIC, "C");
  for (auto _ : state) {
    for (const char* text : kTexts) {
      char* end;
      benchmark::DoNotOptimize(std::strtold(text, &end));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kTexts.size()));
}
BENCHMARK(BM_strtold);

void BM_FormatFixed(benchmark::State& state) {
  const int digits = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (long double value : kValues) benchmark::DoNotOptimize(core::FormatFixed(value, 4, digits, u'.'));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kValues.size()));
}
// Each argument is a separate run and reaches the function as `digits`. BM_snprintf takes the same
// two, so the runs pair up.
BENCHMARK(BM_FormatFixed)->Arg(0)->Arg(3);

void BM_snprintf(benchmark::State& state) {
  std::setlocale(LC_NUMERIC, "C");
  const int digits = static_cast<int>(state.range(0));
  // Ample for these inputs: the longest text, "26664.000", takes 9 characters and the terminator.
  char buffer[64];
  for (auto _ : state) {
    for (long double value : kValues) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.*Lf", digits, value));
      // Makes the compiler assume the buffer is read, so the written characters count as used.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kValues.size()));
}
BENCHMARK(BM_snprintf)->Arg(0)->Arg(3);

}  // namespace
