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

namespace {

// 8 + 14 × panels values.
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
    const char* alignment = i % 3 == 0 ? "" : i % 3 == 1 ? " alignment=\"c\"" : " alignment=\"r\"";
    file += "\t\t<panel_" + n + " x=\"" + x + "\" y=\"" + y + "\" width=\"321\" height=\"30\"" + alignment +
            " stretch=\"1\">\r\n" +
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
  const std::string file = LayoutFile(kPanels);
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
