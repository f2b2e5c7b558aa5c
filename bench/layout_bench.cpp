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

namespace {

// A file with `panels` panels of four elements: 12 + 16 × panels values.
std::string LayoutFile(int panels) {
  std::string file =
      "<w>\r\n"
      "\t<!-- <old x=\"30\" y=\"40\" width=\"100\" height=\"200\"/> -->\r\n"
      "\t<main x=\"0\" y=\"0\" width=\"1024\" height=\"768\">\r\n"
      "\t\t#include \"ui\\common.xml\"\r\n";
  for (int i = 0; i < panels; ++i) {
    const std::string n = std::to_string(i);
    const std::string x = std::to_string(37 + (i * 53) % 900);
    const std::string y = std::to_string(11 + (i * 29) % 700);
    file += "\t\t<panel_" + n + " x=\"" + x + "\" y=\"" + y + "\" width=\"321\" height=\"30\" stretch=\"1\">\r\n" +
            "\t\t\t<texture x=\"0\" y=\"0\" width=\"321\" height=\"30\">ui_button_main</texture>\r\n" +
            "\t\t\t<text x=\"14\" y=\"4\" font=\"letterica18\">ui_caption_" + n + "</text>\r\n" +
            "\t\t\t<icon x=\"" + std::to_string(i % 40) + "\" y=\"2\"  width=\"24.5\" height=\"-24\"/>\r\n" +
            "\t\t</panel_" + n + ">\r\n";
  }
  file +=
      "\t\t<list x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>\r\n"
      "\t</main>\r\n"
      "</w>\r\n";
  return file;
}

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
