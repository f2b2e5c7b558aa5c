// The scene of the largest layout file of a game's UI folder (1,408 values:
// nested panels with <texture> and <text> children, centred and right-aligned
// elements) and its SVG, beside the engine's adaptation of the same file in
// the same run: the scene is built from that adaptation's result. The goal is
// a scene in 2 ms or less; "× adapt" is each time over the adaptation's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "layout/adapter.h"
#include "scene/scene.h"
#include "scene/svg.h"

#include "layout_file.h"

namespace {

constexpr int kPanels = 100;  // 1,408 values

layout::Settings Wide() {
  layout::Settings settings;
  settings.to = {1920, 1080};
  return settings;
}

using Clock = std::chrono::steady_clock;

// Each iteration adapts the file (the baseline), then does `work` on the
// result; both are timed apart.
template <class Work>
void AgainstAdaptation(benchmark::State& state, Work&& work) {
  const std::string file = LayoutFile(kPanels, /*alignments=*/true);
  layout::Adapter adapter(Wide());
  adapter.Adapt("ui/panels.xml", file);  // the buffers grow once
  Clock::duration adapting{}, working{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    const layout::FileResult& result = adapter.Adapt("ui/panels.xml", file);
    const Clock::time_point adapted = Clock::now();
    work(result, adapter.settings());
    working += Clock::now() - adapted;
    adapting += adapted - start;
  }
  const double iterations = static_cast<double>(state.iterations());
  const auto ms = [iterations](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / iterations;
  };
  state.counters["ms"] = ms(working);
  state.counters["adapt ms"] = ms(adapting);
  state.counters["x adapt"] = ms(working) / ms(adapting);
  state.counters["values"] = static_cast<double>(adapter.Adapt("ui/panels.xml", file).Values().size());
}

void BM_Scene(benchmark::State& state) {
  std::size_t elements = 0;
  AgainstAdaptation(state, [&](const layout::FileResult& result, const layout::Settings& settings) {
    const scene::Scene scene = scene::Build(result, settings);
    elements = scene.Elements().size();
    benchmark::DoNotOptimize(elements);
  });
  state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_Scene);

void BM_SceneAndSvg(benchmark::State& state) {
  AgainstAdaptation(state, [](const layout::FileResult& result, const layout::Settings& settings) {
    const std::string svg = scene::Svg(scene::Build(result, settings), "panels.xml");
    benchmark::DoNotOptimize(svg.data());
  });
}
BENCHMARK(BM_SceneAndSvg);

}  // namespace
