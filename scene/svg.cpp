#include "scene/svg.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "scene/shapes.h"

namespace scene {
namespace {

constexpr double kMargin = 20;
constexpr double kLabel = 40;  // room above a picture for its name
constexpr double kGap = 40;    // between the pictures

// At most two decimals, no trailing zeros, no "-0": "12", "1365.33", "0.5".
void AppendNumber(std::string& out, double value) {
  value = std::round(value * 100) / 100;
  if (value == 0) value = 0;  // -0 becomes 0
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
  std::string_view text(digits, static_cast<std::size_t>(end - digits));
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  out += text;
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when the bytes
// there are no valid sequence (a windows-1251 name, say).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                           : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
  if (size == 0 || at + size > text.size()) return 0;
  for (std::size_t i = 1; i < size; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  return size;
}

// Text for an SVG document, which is UTF-8: markup escaped, a byte that
// starts no UTF-8 sequence shown as U+FFFD.
void AppendText(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t size = Utf8SequenceAt(text, at);
    if (size == 0) {
      out += "\xEF\xBF\xBD";
      ++at;
      continue;
    }
    switch (text[at]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += text.substr(at, size);
    }
    at += size;
  }
}

// A line of the shared look, in canvas units: the SVG is seen scaled down
// whole, so its outlines are drawn wider than a screen pixel.
constexpr double kLine = 1.5;

void AppendColour(std::string& out, const Colour& colour) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += '#';
  for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
    out += kDigits[part >> 4];
    out += kDigits[part & 0xF];
  }
}

// A CSS rule that draws shapes of a style.
void AppendRule(std::string& out, std::string_view selector, const Style& style) {
  out += selector;
  out += " { fill: ";
  AppendColour(out, style.fill);
  if (style.fill_alpha != 255) {
    out += "; fill-opacity: ";
    AppendNumber(out, style.fill_alpha / 255.0);
  }
  if (const std::optional<Pen>& pen = style.pen) {
    out += "; stroke: ";
    AppendColour(out, pen->colour);
    out += "; stroke-width: ";
    AppendNumber(out, pen->width * kLine);
    if (pen->dashed) {
      out += "; stroke-dasharray: ";
      AppendNumber(out, kDashOn * pen->width * kLine);
      out += ' ';
      AppendNumber(out, kDashOff * pen->width * kLine);
    }
  }
  out += "; }\n";
}

constexpr State kStates[] = {State::Kept, State::Changed, State::Warned};

std::string_view ClassOf(State state) {
  switch (state) {
    case State::Kept: return "kept";
    case State::Changed: return "changed";
    case State::Warned: return "warned";
  }
  return "kept";
}

// One class for each look an element's rectangle can have here: by its
// state, and "off" when it is not wholly on the canvas.
void AppendStyles(std::string& out) {
  out += "text.label { font: 24px sans-serif; fill: #222; }\n";
  AppendRule(out, ".canvas", CanvasStyle());
  for (const State state : kStates)
    for (const bool off : {false, true}) {
      std::string selector = ".";
      selector += ClassOf(state);
      if (off) selector += ".off";
      AppendRule(out, selector, BoxStyle(state, off, false, false));
    }
  AppendRule(out, ".edge", EdgeDotStyle());
  AppendRule(out, ".background", {kBackground, 255, std::nullopt});
}

void AppendShape(std::string& out, const Scene& scene, const Shape& shape) {
  const Rect& r = shape.rect;
  switch (shape.kind) {
    case ShapeKind::Canvas:
      out += "<path class=\"canvas\" d=\"M0 0H";
      AppendNumber(out, r.width);
      out += 'V';
      AppendNumber(out, r.height);
      out += "H0Z\"/>\n";
      return;
    case ShapeKind::Texture:
      return;  // the command line has no textures
    case ShapeKind::Box:
      out += "<rect x=\"";
      AppendNumber(out, r.left);
      out += "\" y=\"";
      AppendNumber(out, r.top);
      out += "\" width=\"";
      AppendNumber(out, r.width);
      out += "\" height=\"";
      AppendNumber(out, r.height);
      out += "\" class=\"";
      out += ClassOf(shape.state);
      if (shape.off_screen) out += " off";
      out += "\"><title>";
      AppendText(out, scene.PathOf(scene.Elements()[*shape.element]));
      out += "</title></rect>\n";
      return;
    case ShapeKind::EdgeDot:
      out += "<circle class=\"edge\" r=\"";
      AppendNumber(out, kDotRadius * kLine);
      out += "\" cx=\"";
      AppendNumber(out, r.left);
      out += "\" cy=\"";
      AppendNumber(out, r.top);
      out += "\"/>\n";
      return;
  }
}

void AppendPicture(std::string& out, const Scene& scene, Version version, double left) {
  out += "<g transform=\"translate(";
  AppendNumber(out, left);
  out += ' ';
  AppendNumber(out, kMargin + kLabel);
  out += ")\">\n<text x=\"0\" y=\"-14\" class=\"label\">";
  out += version == Version::Before ? "Было" : "Станет";
  out += "</text>\n";
  for (const Shape& shape : ShapesOf(scene, version)) AppendShape(out, scene, shape);
  out += "</g>\n";
}

}  // namespace

std::string Svg(const Scene& scene, std::string_view name) {
  const double before = scene.CanvasIn(Version::Before).width;
  const double after = scene.CanvasIn(Version::After).width;
  const double width = kMargin + before + kGap + after + kMargin;
  const double height = kMargin + kLabel + kCanvasHeight + kMargin;
  std::string out;
  out.reserve(1024 + scene.Elements().size() * 2 * 120);
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  AppendNumber(out, width);
  out += "\" height=\"";
  AppendNumber(out, height);
  out += "\" viewBox=\"0 0 ";
  AppendNumber(out, width);
  out += ' ';
  AppendNumber(out, height);
  out += "\">\n<title>";
  AppendText(out, name);
  out += "</title>\n<style>\n";
  AppendStyles(out);
  out += "</style>\n<path class=\"background\" d=\"M0 0H";
  AppendNumber(out, width);
  out += 'V';
  AppendNumber(out, height);
  out += "H0Z\"/>\n";
  AppendPicture(out, scene, Version::Before, kMargin);
  AppendPicture(out, scene, Version::After, kMargin + before + kGap);
  out += "</svg>\n";
  return out;
}

}  // namespace scene
