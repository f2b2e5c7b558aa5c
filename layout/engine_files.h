#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "layout/element_tree.h"
#include "layout/settings.h"

// Which file each engine loads for a screen, and which of an element's
// values it places or sizes itself: shared by every front end.
namespace layout {

// The files one layout comes in, by the screens they are made for: NAME.xml
// (4:3), NAME_16.xml (wide) and NAME_21.xml (ultrawide, 21:9 and 32:9).
enum class ScreenFile : std::uint8_t { Base, Wide, Ultrawide };
inline constexpr std::string_view kUltrawideSuffix = "_21";
std::string_view SuffixOf(ScreenFile file);  // "", "_16" or "_21"

// The aspect above which the engine looks for NAME_21.xml first (OGSR 2.0,
// Anomaly 1.8); none for the engines that never do.
std::optional<core::Number> UltrawideStep(Engine engine);

// The file the engine looks for first on a screen.
ScreenFile FileFor(Engine engine, const Resolution& screen);
// The file it looks for next when `wanted` is missing: NAME.xml after
// NAME_16.xml; after NAME_21.xml, NAME_16.xml on OGSR but NAME.xml (the 4:3
// file) on Anomaly, whose fallback builds the wrong name. None after NAME.xml.
std::optional<ScreenFile> FallbackOf(Engine engine, ScreenFile wanted);
// The NAME.xml's sibling for `file`: NAME<suffix>.xml beside it.
std::filesystem::path SiblingOf(const std::filesystem::path& base, ScreenFile file);
// The file the engine loads for the layout `base` (a NAME.xml) on a screen
// where `wanted` is missing: the first of its fallbacks that exists.
std::filesystem::path LoadedWithout(Engine engine, ScreenFile wanted, const std::filesystem::path& base);

// Why the engine places or sizes the value itself, so that adapting it would
// adapt it twice: kept. None where it reads the value as the stock engines
// do. OGSR reads as_is="1" sizes in the screen's pixels and scales
// auto_kx="1" widths; OpenXRay puts alignment="r" elements at the right edge
// whatever their x, and "b" ones at the bottom whatever their y.
std::optional<Rule> EngineReads(Engine engine, const Element& element, Attribute which);

// Whether the engine refuses a file holding a value without quotes (x=1):
// IX-Ray's reader does.
bool RefusesUnquotedValues(Engine engine);

// The screens a modder names by their shape ("16:9", "21:9"), as a
// resolution of that shape.
std::optional<Resolution> NamedScreen(std::string_view name);

}  // namespace layout
