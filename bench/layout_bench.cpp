// The layout-file engine on a file in the shape of a game's UI layout: the
// whole adaptation (scan, roles, the calculator's arithmetic, the self-check,
// the output put once more as it is written) beside the scan alone and a plain copy of the bytes, in the same
// run. The engine is reused from file to file, as the command line reuses it;
// "allocations per value" counts the heap allocations of the timed runs.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "layout/adapter.h"
#include "layout/scanner.h"

#include "layout_file.h"

namespace {

constexpr int kPanels = 87;  // 1,404 values: the largest file of a game's UI folder
constexpr double kValues = 12 + 16 * kPanels;

// Counts the output's bytes, as a file would take them.
struct Discard : layout::ByteSink {
  void Put(std::string_view piece) override { bytes += piece.size(); }
  std::size_t bytes = 0;
};

layout::Settings Wide() {
  layout::Settings settings;
  settings.to = {1280, 1024};
  return settings;
}

void BM_AdaptFile(benchmark::State& state) {
  const std::string file = LayoutFile(kPanels);
  layout::Adapter adapter(Wide());
  adapter.Adapt("ui/panels.xml", file);  // the buffers grow once
  Discard discard;
  const std::size_t before = AllocationCount();
  for (auto _ : state) adapter.Adapt("ui/panels.xml", file).WriteOutput(discard);
  benchmark::DoNotOptimize(discard.bytes);
  const double allocations = static_cast<double>(AllocationCount() - before);
  state.counters["allocations per value"] = allocations / (kValues * static_cast<double>(state.iterations()));
  state.counters["values"] = benchmark::Counter(kValues * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
  state.SetBytesProcessed(state.iterations() * static_cast<long>(file.size()));
}
BENCHMARK(BM_AdaptFile);

struct NoHandler : layout::TagHandler {
  void Open(const layout::StartTag&) override {}
  void Close() override {}
};

// The scan alone: the floor under the whole adaptation.
void BM_ScanFile(benchmark::State& state) {
  const std::string file = LayoutFile(kPanels);
  layout::Scanner scanner;
  NoHandler handler;
  for (auto _ : state) benchmark::DoNotOptimize(scanner.Scan(file, handler));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(file.size()));
}
BENCHMARK(BM_ScanFile);

// Copying the bytes once: what any rewrite costs at least.
void BM_CopyFile(benchmark::State& state) {
  const std::string file = LayoutFile(kPanels);
  std::string copy;
  for (auto _ : state) {
    copy.assign(file);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(file.size()));
}
BENCHMARK(BM_CopyFile);

}  // namespace
