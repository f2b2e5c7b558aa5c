#pragma once

#include <string>
#include <string_view>

#include "scene/scene.h"

namespace scene {

// The scene as an SVG document a browser shows as it is: «Было» and «Станет»
// side by side, each picture one translation of its canvas, so that inside it
// a unit is a canvas unit. One <rect> per drawn element, with a <title>
// holding its path and a class for its state ("kept", "changed", "warned",
// and "off" when it is not wholly on the canvas; one wholly off it has a dot
// on the canvas's edge toward it); every «Было» rectangle comes before the
// first «Станет» one. The shapes and their look are scene/shapes.h's, the
// look written once into the stylesheet. `name` titles the document.
std::string Svg(const Scene& scene, std::string_view name);

}  // namespace scene
