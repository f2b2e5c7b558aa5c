// The layout-file engine on any bytes: no crash, and for every file it
// accepts the self-check holds, the output scans as a layout file again with
// the same elements, and every changed value is a plain number.
//
// Input: a byte choosing the settings (kind, resolutions, exact factors, an
// override of the first element), then the file's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "layout/adapter.h"
#include "layout/number_text.h"
#include "layout/scanner.h"
#include "layout/self_check.h"

namespace {

struct Counter : layout::TagHandler {
  void Open(const layout::StartTag&) override { ++opened; }
  void Close() override {}
  std::size_t opened = 0;
};

layout::Settings SettingsFrom(std::uint8_t choice) {
  static constexpr layout::Resolution kScreens[] = {{1280, 1024}, {1366, 768}, {720, 576}, {1920, 1080}};
  layout::Settings settings;
  settings.kind = static_cast<layout::Kind>(choice % 3);
  settings.to = kScreens[(choice >> 2) & 3];
  if (choice & 0x10) settings.from = {1280, 1024};
  settings.exact_factors = (choice & 0x20) != 0;
  if (choice & 0x40) settings.overrides.push_back({"", "w", static_cast<layout::Role>((choice >> 7) + 1)});
  settings.stretch = (choice & 0x40) != 0;
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static layout::Adapter* adapters[256] = {};
  layout::Adapter*& adapter = adapters[data[0]];
  if (!adapter) adapter = new layout::Adapter(SettingsFrom(data[0]));
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const layout::FileResult& result = adapter->Adapt(data[0] & 0x80 ? "ui/textures_descr/a.xml" : "ui/a.xml", bytes);
  const std::string output = result.Output();
  if (!result.Accepted()) {
    FUZZ_CHECK(output.empty() && result.Values().empty());
    return 0;
  }
  FUZZ_CHECK(layout::SameOutsideChangedNumbers(bytes, output, result.Values()));
  for (const layout::Value& v : result.Values()) {
    if (!v.changed) continue;
    if (v.attribute == layout::Attribute::Stretch) {
      FUZZ_CHECK(result.NewText(v) == layout::kStretchText && v.old_size == 0);
      continue;
    }
    if (layout::IsInsertion(v)) {
      FUZZ_CHECK(result.NewText(v).starts_with(layout::InsertedPositionHead(v.attribute)) &&
                 result.NumberAfter(v).has_value());
      continue;
    }
    const std::optional<layout::PlainNumber> number = layout::FindPlainNumber(result.NewText(v));
    FUZZ_CHECK(number && number->size == result.NewText(v).size());
  }

  Counter in, out;
  layout::Scanner scanner;
  FUZZ_CHECK(!scanner.Scan(bytes, in));
  FUZZ_CHECK(!scanner.Scan(output, out));
  FUZZ_CHECK(in.opened == out.opened);
  return 0;
}
