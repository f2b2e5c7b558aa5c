#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "layout/anchors.h"
#include "layout/element_tree.h"
#include "layout/landing.h"
#include "layout/learning.h"
#include "layout/placement.h"
#include "layout/result.h"
#include "layout/settings.h"
#include "layout/stock_pair.h"

namespace layout {

// Settings the engine cannot work with: a zero or non-finite size, a factor
// shown as "0.000", an anchor without a path.
enum class SettingsProblem : std::uint8_t {
  NoOriginalSize,
  NoNewSize,
  FactorsOverflow,
  WidthFactorZero,
  HeightFactorZero,
  EmptyAnchorPath,
};
std::optional<SettingsProblem> ProblemOf(const Settings& settings);
// The problem in English; empty when the settings are fine.
std::string ProblemWith(const Settings& settings);

// The kind the game's canvas needs: it draws every layout on a canvas 768
// high at every resolution, so only x and widths change with the aspect.
inline constexpr Kind kCanvasKind = Kind::XofY;
// Whether the kind changes `y` and heights with these factors.
bool ChangesHeights(Kind kind, const core::Conversion& conversion);

// The engine: adapts whole layout files with the calculator's arithmetic.
// Each element is anchored (AnchorInference), or follows the makers' own
// widescreen file of it when one is given. It keeps its buffers from file to
// file, so that adapting allocates little per value once they have grown.
class Adapter {
 public:
  // Settings must pass ProblemWith (std::invalid_argument otherwise).
  explicit Adapter(Settings settings);

  // Adapts the bytes of one file. `name` is its path as the user gave it; a
  // file under a `textures_descr` folder is left as it is. `stock`, when
  // given, is the makers' pair for the same file. The result lives until the
  // next call.
  const FileResult& Adapt(std::string_view name, std::string_view bytes, const StockMatch* stock = nullptr);

  // The user's anchors that have matched no element of any file adapted so far.
  std::vector<Override> Unapplied() const;

  const Settings& settings() const { return settings_; }
  const core::Conversion& conversion() const { return conversion_; }

 private:
  struct Decision {
    Role role;
    Rule rule;
    std::string_view makers_text;  // the number to write, for Rule::StockValue
    bool picture = false;          // of a full-screen picture, which may start at 0 and end at the edge
    // A picture at its window's edge where the window's own 0 moves.
    bool zero_moves = false;
  };

  Decision DecisionFor(std::size_t element, std::size_t attribute, Attribute which) const;
  Decision RulesDecision(std::size_t element, Attribute which) const;
  static bool ZeroStays(const Decision& decision, Attribute which);
  bool MovesWithItsZero(std::size_t element) const;
  const Axis* AxisFor(Attribute which) const;
  void Consider(const Element& element, const TreeAttribute& attribute, Attribute which, Decision decision);
  void InsertIfMoved(const Element& element, std::size_t index, Attribute position);
  std::optional<core::Number> Compute(Attribute which, Role role, core::Number source) const;
  void KeepLearnedWindowsWhole();
  void FlagTornWindows();
  bool WantsStretch(const Element& element) const;
  void AddStretch(const Element& element);
  void CountLinesTo(std::size_t offset);
  std::uint32_t Store(std::string_view text);
  void Finish(std::string_view bytes);

  Settings settings_;
  core::Conversion conversion_;
  std::optional<Axis> across_, down_;  // none for a direction the kind leaves alone
  AnchorInference inference_;
  std::vector<Anchoring> anchors_;
  std::string file_;  // the file's path with '/' 
  std::vector<std::optional<Learned>> learned_;
  std::vector<bool> applied_, applied_ever_;
  FileResult result_;  // its tree is the file's
  std::vector<Landing> landings_;

  // The file being adapted.
  std::string_view bytes_;
  std::size_t line_offset_ = 0;  // where the last line count stopped
  std::size_t line_ = 1;
};

// Whether a path names a file under a `textures_descr` folder.
bool InTextureDescriptions(std::string_view path);

}  // namespace layout
