#include "layout/composition.h"

#include <algorithm>

namespace layout {
namespace {

// A seam between two panels of one picture, in the file's units.
constexpr float kSeam = 16;
// A screen holds a few windows, and their pictures are its largest: only so
// many are looked at, so that a file of a thousand pictures costs no more.
constexpr std::size_t kMostPictures = 64;

bool HasArea(const Box& box) { return box.across.size > 0 && box.down.size > 0; }

bool Covers(const Extent& span, core::Number side) {
  return span.start <= kWindowSlack && span.End() >= side - kWindowSlack;
}

bool IsPicture(const Element& e, const Box& box, bool on_canvas) {
  return on_canvas && e.texture_children > 0 && HasArea(box);
}

bool CoversTheCanvas(const Box& box, const Resolution& canvas) {
  return Covers(box.across, canvas.width) && Covers(box.down, canvas.height);
}

// The pictures that may be windows, largest first.
std::vector<std::uint32_t> PicturesOf(const ElementTree& tree, std::span<const Box> boxes,
                                      const std::vector<bool>& on_canvas, const Resolution& canvas) {
  std::vector<std::uint32_t> pictures;
  const std::vector<Element>& elements = tree.Elements();
  for (std::uint32_t i = 0; i < elements.size(); ++i)
    if (IsPicture(elements[i], boxes[i], on_canvas[i]) && !CoversTheCanvas(boxes[i], canvas)) pictures.push_back(i);
  std::stable_sort(pictures.begin(), pictures.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return boxes[a].Area() > boxes[b].Area(); });
  if (pictures.size() > kMostPictures) pictures.resize(kMostPictures);
  return pictures;
}

// Pictures from the top of the canvas to its bottom, each a quarter of its
// width or more, left to right, if side by side they fill it from edge to
// edge. Narrower strips at the edges are the wide screen's borders, which
// stay at the edges.
std::vector<std::uint32_t> PanelsOf(std::vector<std::uint32_t> pictures, std::span<const Box> boxes,
                                    const Resolution& canvas) {
  std::erase_if(pictures, [&](std::uint32_t p) {
    return !Covers(boxes[p].down, canvas.height) || boxes[p].across.size < canvas.width / 4;
  });
  std::sort(pictures.begin(), pictures.end(),
            [&](std::uint32_t a, std::uint32_t b) { return boxes[a].across.start < boxes[b].across.start; });
  float reach = 0;
  for (const std::uint32_t p : pictures) {
    if (boxes[p].across.start > reach + kSeam) return {};
    reach = std::max(reach, boxes[p].across.End());
  }
  if (pictures.size() < 2 || reach < canvas.width - kWindowSlack) return {};
  return pictures;
}

// The value a tear is flagged on: the element's position in the direction
// that tore, else its first value.
std::uint32_t FlaggedValue(const Landing& landing, std::span<const Value> values, bool across) {
  const Attribute position = across ? Attribute::X : Attribute::Y;
  for (std::uint32_t v = landing.first_value; v < landing.first_value + landing.values; ++v)
    if (values[v].attribute == position) return v;
  return landing.first_value;
}

Extent Joined(const Extent& a, const Extent& b) {
  const float start = std::min(a.start, b.start);
  return {start, std::max(a.End(), b.End()) - start};
}

// The panels as one picture: what they cover together, before and after.
Landing PanelsLanding(std::span<const std::uint32_t> panels, std::span<const Landing> landings) {
  if (panels.empty()) return {};
  Landing joined = landings[panels.front()];
  for (const std::uint32_t p : panels.subspan(1)) {
    for (Box Landing::*box : {&Landing::before, &Landing::after}) {
      (joined.*box).across = Joined((joined.*box).across, (landings[p].*box).across);
      (joined.*box).down = Joined((joined.*box).down, (landings[p].*box).down);
    }
  }
  return joined;
}

// What lies on no window lies on the last full-screen picture drawn before it.
void FindScreenPictures(const std::vector<Element>& elements, std::span<const Box> boxes,
                        const std::vector<bool>& on_canvas, const Resolution& canvas, Windows& windows) {
  std::uint32_t under = Element::kNone;
  for (std::uint32_t i = 0; i < elements.size(); ++i) {
    if (on_canvas[i] && HasArea(boxes[i])) windows.screen[i] = under;
    if (IsPicture(elements[i], boxes[i], on_canvas[i]) && CoversTheCanvas(boxes[i], canvas)) under = i;
  }
}

}  // namespace

void FindWindows(const ElementTree& tree, std::span<const Box> boxes, const std::vector<bool>& on_canvas,
                 const Resolution& canvas, Windows& windows) {
  const std::vector<Element>& elements = tree.Elements();
  const std::size_t count = elements.size();
  windows.background.assign(count, Element::kNone);
  windows.screen.assign(count, Element::kNone);
  const std::vector<std::uint32_t> pictures = PicturesOf(tree, boxes, on_canvas, canvas);
  windows.panels = PanelsOf(pictures, boxes, canvas);
  FindScreenPictures(elements, boxes, on_canvas, canvas, windows);
  if (pictures.empty()) return;
  const std::uint32_t first_panel =
      windows.panels.empty() ? Element::kNone : *std::min_element(windows.panels.begin(), windows.panels.end());
  const Box canvas_box{{0, static_cast<float>(canvas.width)}, {0, static_cast<float>(canvas.height)}};
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!on_canvas[i] || !HasArea(boxes[i])) continue;
    // The smallest is the last that holds it: the list runs largest first.
    for (const std::uint32_t p : pictures)
      if (p < i && boxes[p].Area() > boxes[i].Area() && boxes[p].Holds(boxes[i], kWindowSlack))
        windows.background[i] = p;
    const bool panel = std::find(windows.panels.begin(), windows.panels.end(), i) != windows.panels.end();
    if (windows.background[i] == Element::kNone && first_panel < i && !panel && canvas_box.Holds(boxes[i], kWindowSlack))
      windows.background[i] = Windows::kPanels;
    if (windows.background[i] != Element::kNone) windows.screen[i] = Element::kNone;
  }
}

std::uint32_t WindowPicture(const Windows& windows, std::uint32_t element) {
  const std::uint32_t picture = windows.background[element];
  return picture == Windows::kPanels ? windows.panels.front() : picture;
}

void TearsOf(const Windows& windows, std::span<const Landing> landings, std::span<const Value> values,
             std::vector<Tear>& tears) {
  tears.clear();
  const Landing panels = PanelsLanding(windows.panels, landings);
  for (std::uint32_t i = 0; i < windows.background.size(); ++i) {
    const std::uint32_t picture = windows.background[i];
    if (picture == Element::kNone) continue;
    const Landing& element = landings[i];
    const Landing& window = picture == Windows::kPanels ? panels : landings[picture];
    if (window.after.Holds(element.after, kWindowSlack)) continue;
    const bool across = !window.after.across.Holds(element.after.across, kWindowSlack);
    const auto span = [across](const Box& box) { return across ? box.across : box.down; };
    tears.push_back({false, picture == Windows::kPanels, across, i, WindowPicture(windows, i),
                     FlaggedValue(element, values, across), span(element.after), span(window.after)});
  }
  for (std::size_t p = 1; p < windows.panels.size(); ++p) {
    const Landing& before = landings[windows.panels[p - 1]];
    const Landing& panel = landings[windows.panels[p]];
    const float seam = std::max(panel.before.across.start - before.before.across.End(), 0.0F);
    if (panel.after.across.start - before.after.across.End() <= seam + kWindowSlack) continue;
    tears.push_back({true, false, true, windows.panels[p], windows.panels[p - 1], FlaggedValue(panel, values, true),
                     panel.after.across, before.after.across});
  }
  std::sort(tears.begin(), tears.end(), [](const Tear& a, const Tear& b) { return a.value < b.value; });
}

}  // namespace layout
