/*
 * Works out the settings and the anchor pair for carrying a 16:9 file to an ultrawide shape, and
 * whether a file that is already there could stand in for the result.
 */
#include "layout/ultrawide.h"

#include "layout/engine_files.h"
#include "layout/file_io.h"

namespace layout {

Settings CarrySettings(const Settings& settings) {
  Settings carry = settings;
  carry.kind = Kind::XofY;
  carry.exact_factors = true;
  // X(y) multiplies lengths by (W0 / H0) / (W1 / H1): W1 / H1 is the canvas's
  // shape over the factor.
  const core::Number factor = kWideAspect * settings.to.height / settings.to.width;
  carry.to = {settings.from.width / factor, settings.from.height};
  return carry;
}

StockMatch CarryPair(std::string base, std::string wide) {
  StockMatch pair{std::move(base), std::move(wide), 0};
  pair.anchors_only = true;
  return pair;
}

bool CarriesFromWide(const OutputRule& rule) {
  const bool suffixed = rule.destination == Destination::Suffix || rule.suffix_in_folder;
  // The folder suffix flag may be set under an in-place rule too, so that destination is ruled out
  // on its own.
  return suffixed && rule.destination != Destination::InPlace && rule.suffix == kUltrawideSuffix;
}

std::optional<std::filesystem::path> LoadedAnyway(Engine engine, const std::filesystem::path& source,
                                                  std::string_view source_bytes, std::string_view output) {
  const std::filesystem::path loaded = LoadedWithout(engine, ScreenFile::Ultrawide, source);
  try {
    // When the engine would fall back to the source itself, the bytes in hand are compared and
    // nothing is read again. A filesystem error counts as no match.
    if (loaded == source ? source_bytes == output : ReadWholeFile(loaded) == output) return loaded;
  } catch (const std::filesystem::filesystem_error&) {
  }
  return std::nullopt;
}

}  // namespace layout
