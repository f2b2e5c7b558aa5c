#include "scene/svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

std::string_view ClassOf(State state) {
  switch (state) {
    case State::Kept: return "kept";
    case State::Changed: return "changed";
    case State::Warned: return "warned";
  }
  return "kept";
}

// A rectangle wholly off the canvas is out of the picture: a dot on the
// canvas's edge points toward it.
void AppendEdgeMark(std::string& out, const Rect& r, const Canvas& canvas) {
  const bool apart = r.Right() < 0 || r.Bottom() < 0 || r.left > canvas.width || r.top > canvas.height;
  if (!apart) return;
  out += "<circle class=\"edge\" r=\"6\" cx=\"";
  AppendNumber(out, std::clamp(r.left + r.width / 2, 0.0, canvas.width));
  out += "\" cy=\"";
  AppendNumber(out, std::clamp(r.top + r.height / 2, 0.0, canvas.height));
  out += "\"/>\n";
}

void AppendPicture(std::string& out, const Scene& scene, Version version, double left) {
  const Canvas& canvas = scene.CanvasIn(version);
  out += "<g transform=\"translate(";
  AppendNumber(out, left);
  out += ' ';
  AppendNumber(out, kMargin + kLabel);
  out += ")\">\n<text x=\"0\" y=\"-14\" class=\"label\">";
  out += version == Version::Before ? "Было" : "Станет";
  out += "</text>\n<path class=\"canvas\" d=\"M0 0H";
  AppendNumber(out, canvas.width);
  out += 'V';
  AppendNumber(out, canvas.height);
  out += "H0Z\"/>\n";
  for (const Element& e : scene.Elements()) {
    const Rect& r = Scene::RectIn(e, version);
    out += "<rect x=\"";
    AppendNumber(out, r.left);
    out += "\" y=\"";
    AppendNumber(out, r.top);
    out += "\" width=\"";
    AppendNumber(out, r.width);
    out += "\" height=\"";
    AppendNumber(out, r.height);
    out += "\" class=\"";
    out += ClassOf(e.state);
    if (Scene::OffScreenIn(e, version)) out += " off";
    out += "\"><title>";
    AppendText(out, scene.PathOf(e));
    out += "</title></rect>\n";
    if (Scene::OffScreenIn(e, version)) AppendEdgeMark(out, r, canvas);
  }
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
  out +=
      "</title>\n<style>\n"
      "text.label { font: 24px sans-serif; fill: #222; }\n"
      ".canvas { fill: #fff; stroke: #222; stroke-width: 2; }\n"
      "rect { fill-opacity: 0.12; stroke-width: 1.5; }\n"
      ".kept { fill: #777; stroke: #777; }\n"
      ".changed { fill: #1e6fd9; stroke: #1e6fd9; }\n"
      ".warned { fill: #e07000; stroke: #e07000; }\n"
      ".off { stroke: #d01010; stroke-dasharray: 6 3; }\n"
      ".edge { fill: #d01010; }\n"
      ".background { fill: #eee; }\n"
      "</style>\n<path class=\"background\" d=\"M0 0H";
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
