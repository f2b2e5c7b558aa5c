// One keystroke's recalculation on the in-memory window: calc, with the four
// ratios and the eight results, as after typing into a list field.
#include <benchmark/benchmark.h>

#include <string>

#include "core/calculation.h"
#include "core/number_writing.h"
#include "core/startup.h"
#include "testing/memory_fields.h"

namespace {

void BM_Keystroke(benchmark::State& state) {
  core::MemoryFields fields;
  core::FormCreate(fields);
  const std::u16string sources[] = {u"1", u"13", u"137", u"1375"};
  std::size_t i = 0;
  for (auto _ : state) {
    fields.SetUserText(core::Field::ComboBox1, sources[i++ % 4]);
    core::calc(fields, u'.');
  }
  benchmark::DoNotOptimize(fields.ReadText(core::Field::Edit18));
}
BENCHMARK(BM_Keystroke);

// The twelve FormatFixed calls of a keystroke alone, for comparison.
void BM_TwelveFormatFixed(benchmark::State& state) {
  const long double values[] = {1.3333L, 1.25L,  1.3333L, 1.25L,  80.0L,  75.02L,
                                106.64L, 93.75L, 182.2L,  170.7L, 72.71L, 118.4L};
  for (auto _ : state) {
    for (int k = 0; k < 12; ++k)
      benchmark::DoNotOptimize(core::FormatFixed(values[k], 4, k < 4 ? 3 : 0, u'.'));
  }
}
BENCHMARK(BM_TwelveFormatFixed);

}  // namespace
