/*
 * Works out, for an engine and a screen, which of a layout's sibling files is loaded and which
 * attribute values the engine handles itself. FileFor gives the first choice, FallbackOf the next
 * one down, and LoadedWithout follows that chain on disk until a file is found. The functions keep
 * no state between calls, and only LoadedWithout looks at the file system.
 */
#include "layout/engine_files.h"

#include "layout/output.h"

namespace layout {
namespace fs = std::filesystem;

std::string_view SuffixOf(ScreenFile file) {
  switch (file) {
    case ScreenFile::Base: return "";
    case ScreenFile::Wide: return kWideSuffix;
    case ScreenFile::Ultrawide: return kUltrawideSuffix;
  }
  return "";
}

std::optional<core::Number> UltrawideStep(Engine engine) {
  switch (engine) {
    case Engine::OGSR: return 2.0L;
    case Engine::Anomaly: return 1.8L;
    case Engine::Stock:
    case Engine::OpenXRay:
    case Engine::IXRay: break;
  }
  return std::nullopt;
}

ScreenFile FileFor(Engine engine, const Resolution& screen) {
  if (!LoadsWideFiles(screen)) return ScreenFile::Base;
  const std::optional<core::Number> step = UltrawideStep(engine);
  // The comparison is strict: at 1920x1080 Anomaly's limit is 1.8 * 1080 = 1944, so the screen
  // stays Wide, while 2560 passes it. An engine with no step never gets Ultrawide.
  return step && screen.width > *step * screen.height ? ScreenFile::Ultrawide : ScreenFile::Wide;
}

std::optional<ScreenFile> FallbackOf(Engine engine, ScreenFile wanted) {
  switch (wanted) {
    case ScreenFile::Base: return std::nullopt;
    case ScreenFile::Wide: return ScreenFile::Base;
    case ScreenFile::Ultrawide: return engine == Engine::Anomaly ? ScreenFile::Base : ScreenFile::Wide;
  }
  return std::nullopt;
}

// Only the last extension is split off, so "a.b.xml" becomes "a.b_16.xml" for Wide.
fs::path SiblingOf(const fs::path& base, ScreenFile file) {
  fs::path name = base.stem();
  name += fs::path(std::string(SuffixOf(file))).native();
  name += base.extension();
  return base.parent_path() / name;
}

fs::path LoadedWithout(Engine engine, ScreenFile wanted, const fs::path& base) {
  std::optional<ScreenFile> next = FallbackOf(engine, wanted);
  // Base ends the walk unchecked, so `base` is returned even when it does not exist either.
  for (; next && *next != ScreenFile::Base; next = FallbackOf(engine, *next)) {
    std::error_code error;
    // With the error code passed, a file that cannot be queried counts as missing instead of
    // throwing.
    if (fs::is_regular_file(SiblingOf(base, *next), error)) return SiblingOf(base, *next);
  }
  return base;
}

std::optional<Rule> EngineReads(Engine engine, const Element& element, Attribute which) {
  switch (engine) {
    case Engine::OGSR:
      // Tested before engine_scaled, so a width with both flags gives RealPixels.
      if (element.real_pixels && !IsPosition(which) && IsGeometry(which)) return Rule::RealPixels;
      if (element.engine_scaled && which == Attribute::Width) return Rule::EngineScales;
      break;
    case Engine::OpenXRay:
      if ((which == Attribute::X && element.at_right) || (which == Attribute::Y && element.at_bottom))
        return Rule::EngineAligns;
      break;
    case Engine::Stock:
    case Engine::IXRay:
    case Engine::Anomaly: break;
  }
  return std::nullopt;
}

bool RefusesUnquotedValues(Engine engine) { return engine == Engine::IXRay; }

std::optional<Resolution> NamedScreen(std::string_view name) {
  struct Row {
    std::string_view name;
    Resolution screen;
  };
  // The shape is what counts: the game's canvas is 768 high at every size.
  static constexpr Row kScreens[] = {
      {"4:3", {1024, 768}},   {"5:3", {1280, 768}},   {"16:10", {1920, 1200}},
      {"16:9", {1920, 1080}}, {"21:9", {2560, 1080}}, {"32:9", {5120, 1440}},
  };
  // The match is exact: "16:9" is found, "16x9" gives none.
  for (const Row& row : kScreens)
    if (row.name == name) return row.screen;
  return std::nullopt;
}

}  // namespace layout
