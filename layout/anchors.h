#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "layout/composition.h"
#include "layout/element_tree.h"
#include "layout/settings.h"

namespace layout {

// How one element's values move, across (x, width and what follows the
// width) and down (y, height): an anchor each and the rule that chose it.
// A size is scaled unless its direction is kept.
struct Anchoring {
  Role across = Role::Kept, down = Role::Kept;
  Rule across_rule = Rule::NotAdapted, down_rule = Rule::NotAdapted;
};

// The anchors of a file's elements (by index in the tree), by the rules the
// game's makers followed for their widescreen files, in this order: a
// map-spots file is kept whole (the game sizes its spots); inside an element
// the user anchored left, centre or right, scaled (that element moves as a
// whole, what is inside it keeps its offsets); the user's anchor for the
// element or one above it (a deeper one wins); a rectangle in a texture image
// kept; a bar across the whole screen kept with everything in it; inside a
// placed element, or under a container the code places, scaled; a
// full-screen picture centred, another full-screen wrapper kept; in a file the
// game places by code, every top-level element from the left; otherwise by
// where the element's centre lies (its `alignment` read as the stock engines
// place it): the left quarter from the left, the right quarter from the
// right, else centred. Last, windows are kept whole (composition.h): panels
// that fill the screen are centred as one full-screen picture, and an
// element anchored by where it lies that lies on a window's picture takes
// the picture's anchor instead. `file` is the file's path with '/' (for the user's
// per-file anchors and map spots); each override that applied is marked in
// `applied`, which has one entry per override.
// `anchors` is filled, one per element. The object keeps its buffers from
// file to file, so that a file costs no allocation once they have grown.
class AnchorInference {
 public:
  void Run(const ElementTree& tree, std::string_view file, const Settings& settings, std::vector<bool>& applied,
           std::vector<Anchoring>& anchors);
  // The last file's windows, as it was made.
  const Windows& windows() const { return windows_; }

  // What an element is, from itself and the elements above it.
  struct Facts {
    bool texture = false;  // a <texture> or inside one
    bool nested = false;   // its x/y are offsets inside a placed element
    bool nests = false;    // its children are nested
    bool wrapper = false;  // a full-screen wrapper
    bool bar = false;      // a full-width bar or inside one
    // The user's anchor for the element, or kept or scaled for one above it.
    std::optional<Role> given;
    bool given_here = false;  // the user's anchor is for the element itself
    // Inside an element the user placed from the left, the centre or the
    // right, no deeper anchor between: an offset, scaled.
    bool in_given_place = false;
  };

 private:
  std::vector<Facts> facts_;
  std::vector<Box> boxes_;
  std::vector<bool> on_canvas_;
  Windows windows_;
};

// Whether `file` (a path with '/') is the file an override names, by its
// trailing path components.
bool NamesFile(std::string_view named, std::string_view file);

}  // namespace layout
