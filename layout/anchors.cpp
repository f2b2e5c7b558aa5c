#include "layout/anchors.h"

#include <algorithm>
#include <optional>

namespace layout {
namespace {

// What a modder means by "at the edge" of the canvas, in canvas pixels.
constexpr core::Number kEdge = 4;
// A file whose elements start this close to the left edge is a sub-window
// that the game places by code.
constexpr core::Number kSubWindowLeft = 64;

std::string_view FileName(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

bool AdaptsAcross(Kind kind) { return kind != Kind::YofX; }
bool AdaptsDown(Kind kind) { return kind != Kind::XofY; }

class Inference {
 public:
  using Facts = AnchorInference::Facts;

  // Where the inference keeps what it learns of a file.
  struct Buffers {
    std::vector<Facts>& facts;
    std::vector<Box>& boxes;
    std::vector<bool>& on_canvas;
    Windows& windows;
  };

  Inference(const ElementTree& tree, std::string_view file, const Settings& settings, std::vector<bool>& applied,
            Buffers buffers, std::vector<Anchoring>& result)
      : tree_(tree),
        file_(file),
        settings_(settings),
        applied_(applied),
        elements_(tree.Elements()),
        facts_(buffers.facts),
        buffers_(buffers),
        result_(result) {
    result_.assign(elements_.size(), Anchoring{});
    facts_.assign(elements_.size(), Facts{});
  }

  void Run() {
    for (std::size_t i = 0; i < elements_.size(); ++i) Learn(i);
    placed_by_code_ = PlacedByCode();
    const bool map_spots = FileName(file_).starts_with("map_spots");
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (map_spots) {
        result_[i] = {Role::Kept, Role::Kept, Rule::MapSpots, Rule::MapSpots};
      } else {
        Decide(i, result_[i]);
      }
    }
    FindTheWindows();
    if (!map_spots) KeepWindowsWhole();
    for (Anchoring& a : result_) {
      if (!AdaptsAcross(settings_.kind)) a.across = Role::Kept, a.across_rule = Rule::NotAdapted;
      if (!AdaptsDown(settings_.kind)) a.down = Role::Kept, a.down_rule = Rule::NotAdapted;
    }
  }

 private:
  void Learn(std::size_t i) {
    const Element& e = elements_[i];
    Facts& f = facts_[i];
    const Facts* parent = e.parent == Element::kNone ? nullptr : &facts_[e.parent];
    const bool root = parent == nullptr;
    f.texture = e.tag == "texture" || (parent && parent->texture);
    f.nested = parent && parent->nests;
    f.wrapper = IsWrapper(e);
    // A container below the root without geometry is placed by the game's
    // code: what is inside it is laid out relative to it.
    f.nests = f.nested || (!f.texture && (e.Positioned() ? !f.wrapper : !root));
    f.given = GivenFor(i);
    f.given_here = f.given.has_value();
    // A <texture> takes only an anchor given to itself: its rectangle lies
    // in an image, whatever its element's anchor.
    const bool inherits = parent && e.tag != "texture" && !parent->texture;
    // Kept and scaled hold for the whole subtree. An element placed from
    // the left, the centre or the right moves as a whole: what is inside it
    // keeps its offsets, scaled.
    if (!f.given && inherits && parent->given && !Moves(*parent->given)) f.given = parent->given;
    f.in_given_place =
        !f.given_here && inherits && (parent->in_given_place || (parent->given && Moves(*parent->given)));
    f.bar = (parent && parent->bar) || (!f.nested && !f.texture && !f.wrapper && IsFullWidth(e));
  }

  std::optional<Role> GivenFor(std::size_t i) {
    std::optional<Role> given;
    const std::string_view path = tree_.PathOf(elements_[i]);
    for (std::size_t o = 0; o < settings_.overrides.size(); ++o) {
      const Override& over = settings_.overrides[o];
      if (over.path != path || (!over.file.empty() && !NamesFile(over.file, file_))) continue;
      given = over.role;
      applied_[o] = true;
    }
    return given;
  }

  core::Number Number(const Element& e, Attribute a, core::Number absent) const {
    return tree_.NumberOf(e, a).value_or(absent);
  }

  // x and y 0 or absent, the size of the whole canvas or more (a widescreen
  // file's wrapper may be as wide as the screen it was made for).
  bool IsWrapper(const Element& e) const {
    const auto at_least = [&](Attribute a, core::Number wanted) {
      const std::optional<core::Number> n = tree_.NumberOf(e, a);
      return n && *n >= wanted;
    };
    const auto zero = [&](Attribute a) { return !e.Has(a) || tree_.NumberOf(e, a) == core::Number{0}; };
    return zero(Attribute::X) && zero(Attribute::Y) && at_least(Attribute::Width, settings_.from.width) &&
           at_least(Attribute::Height, settings_.from.height);
  }

  bool IsFullWidth(const Element& e) const {
    const std::optional<core::Number> width = tree_.NumberOf(e, Attribute::Width);
    if (!width) return false;
    const core::Number x = Number(e, Attribute::X, 0);
    return x <= kEdge && settings_.from.width - (x + *width) <= kEdge;
  }

  // Top level: drawn on the canvas itself, not inside another element.
  bool TopLevel(std::size_t i) const { return !facts_[i].nested && !facts_[i].texture; }

  // Sub-windows (item cells, tooltips, schemes) that the game moves where it
  // needs them: no full-screen wrapper holding anything, and elements that
  // start near the left edge.
  bool PlacedByCode() const {
    std::optional<core::Number> leftmost;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      if (!TopLevel(i)) continue;
      const Element& e = elements_[i];
      if (facts_[i].wrapper) {
        if (e.other_children > 0) return false;
        continue;
      }
      if (const std::optional<core::Number> x = tree_.NumberOf(e, Attribute::X))
        leftmost = std::min(leftmost.value_or(*x), *x);
    }
    return leftmost && *leftmost < kSubWindowLeft;
  }

  // Left, centre or right by where a span's centre lies on a canvas side.
  static Role ByPosition(core::Number centre, core::Number side) {
    if (centre < side / 4) return Role::Left;
    if (centre > side * 3 / 4) return Role::Right;
    return Role::Centre;
  }

  void Decide(std::size_t i, Anchoring& a) const {
    const Element& e = elements_[i];
    const Facts& f = facts_[i];
    const auto both = [&a](Role across, Role down, Rule rule) {
      a = {across, down, rule, rule};
    };
    if (f.in_given_place) return both(Role::Scaled, Role::Scaled, Rule::Nested);
    if (f.given) return both(*f.given, *f.given, Rule::Given);
    if (f.texture) return both(Role::Kept, Role::Kept, Rule::Texture);
    if (f.bar) return both(Role::Kept, Role::Kept, Rule::FullWidthBar);
    if (f.nested) return both(Role::Scaled, Role::Scaled, Rule::Nested);
    if (f.wrapper) {
      if (e.other_children == 0 && e.texture_children > 0)
        return both(Role::Centre, Role::Centre, Rule::FullScreenPicture);
      return both(Role::Kept, Role::Kept, Rule::FullScreen);
    }
    if (placed_by_code_) return both(Role::Left, Role::Left, Rule::PlacedByCode);
    a = {ByPosition(tree_.SpanOf(e, true).Middle(), settings_.from.width),
         ByPosition(tree_.SpanOf(e, false).Middle(), settings_.from.height), Rule::ByPosition, Rule::ByPosition};
  }

  void FindTheWindows() {
    BoxesOf(tree_, settings_, buffers_.boxes);
    buffers_.on_canvas.assign(elements_.size(), false);
    for (std::size_t i = 0; i < elements_.size(); ++i) buffers_.on_canvas[i] = TopLevel(i);
    FindWindows(tree_, buffers_.boxes, buffers_.on_canvas, settings_.from, buffers_.windows);
  }

  // Panels that fill the screen are one picture, centred as a full-screen
  // picture is. Then an element anchored by where it lies takes the anchor
  // of the picture it lies on (decided before it, as it comes earlier), so
  // that the window moves as one piece.
  void KeepWindowsWhole() {
    for (const std::uint32_t panel : buffers_.windows.panels) {
      Anchoring& a = result_[panel];
      if (a.across_rule == Rule::ByPosition) a = {Role::Centre, Role::Centre, Rule::FullScreenPanels, Rule::FullScreenPanels};
    }
    for (std::uint32_t i = 0; i < elements_.size(); ++i) {
      if (buffers_.windows.background[i] == Element::kNone) continue;
      Anchoring& a = result_[i];
      const Anchoring& window = result_[WindowPicture(buffers_.windows, i)];
      if (a.across_rule == Rule::ByPosition && Moves(window.across)) {
        a.across = window.across;
        a.across_rule = Rule::WithWindow;
      }
      if (a.down_rule == Rule::ByPosition && Moves(window.down)) {
        a.down = window.down;
        a.down_rule = Rule::WithWindow;
      }
    }
  }

  const ElementTree& tree_;
  std::string_view file_;
  const Settings& settings_;
  std::vector<bool>& applied_;
  const std::vector<Element>& elements_;
  std::vector<Facts>& facts_;
  Buffers buffers_;
  std::vector<Anchoring>& result_;
  bool placed_by_code_ = false;
};

}  // namespace

bool NamesFile(std::string_view named, std::string_view file) {
  if (!file.ends_with(named)) return false;
  const std::size_t before = file.size() - named.size();
  return before == 0 || file[before - 1] == '/';
}

void AnchorInference::Run(const ElementTree& tree, std::string_view file, const Settings& settings,
                          std::vector<bool>& applied, std::vector<Anchoring>& anchors) {
  applied.assign(settings.overrides.size(), false);
  Inference(tree, file, settings, applied, {facts_, boxes_, on_canvas_, windows_}, anchors).Run();
}

}  // namespace layout
