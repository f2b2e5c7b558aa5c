// The scene of any bytes the engine accepts: no crash, every drawn element
// holds a run of the engine's values that leads back to it, with the engine's
// path for them and sizes of no less than 0, and the SVG has one rectangle per
// element in each picture.
//
// Input: a byte choosing the settings (as fuzz_layout), then the file's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "layout/adapter.h"
#include "scene/scene.h"
#include "scene/svg.h"

namespace {

layout::Settings SettingsFrom(std::uint8_t choice) {
  static constexpr layout::Resolution kScreens[] = {{1280, 1024}, {1366, 768}, {720, 576}, {1920, 1080}};
  layout::Settings settings;
  settings.kind = static_cast<layout::Kind>(choice % 3);
  settings.to = kScreens[(choice >> 2) & 3];
  if (choice & 0x10) settings.from = {1280, 1024};
  settings.exact_factors = (choice & 0x20) != 0;
  return settings;
}

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static layout::Adapter* adapters[64] = {};
  layout::Adapter*& adapter = adapters[data[0] & 63];
  if (!adapter) adapter = new layout::Adapter(SettingsFrom(data[0] & 63));
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const layout::FileResult& result = adapter->Adapt("ui/a.xml", bytes);
  const scene::Scene scene = scene::Build(result, adapter->settings());
  const auto elements = scene.Elements();
  if (!result.Accepted()) FUZZ_CHECK(elements.empty());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const scene::Element& e = elements[i];
    FUZZ_CHECK(e.values > 0 && e.first_value + e.values <= result.Values().size());
    for (std::uint32_t v = e.first_value; v < e.first_value + e.values; ++v) {
      FUZZ_CHECK(scene.ElementOfValue(v) == i);
      FUZZ_CHECK(result.PathOf(result.Values()[v]) == scene.PathOf(e));
    }
    for (const scene::Rect& r : {e.before, e.after}) FUZZ_CHECK(!(r.width < 0) && !(r.height < 0));
  }
  const std::string svg = scene::Svg(scene, "a.xml");
  FUZZ_CHECK(Count(svg, "<rect ") == 2 * elements.size());
  return 0;
}
