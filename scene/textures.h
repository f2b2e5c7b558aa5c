#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "scene/image.h"
#include "scene/scene.h"

// The game's own pictures for a scene, where the layout lies in an unpacked
// game tree. Nothing here is an error: a texture that cannot be had is an
// outline and a note.
namespace scene {

// An unpacked game tree: gamedata/configs/ui/… (the first game: config/ui)
// beside gamedata/textures/….
struct GameTree {
  std::filesystem::path textures;      // gamedata/textures
  std::filesystem::path descriptions;  // gamedata/configs/ui/textures_descr
};
// The tree a layout file lies in, if it lies in one.
std::optional<GameTree> GameTreeAround(const std::filesystem::path& layout_file);

enum class TextureProblem : std::uint8_t {
  None,
  NoFile,        // no such texture file
  Unreadable,    // the file cannot be read
  NotDds,
  Unsupported,   // a DDS format not decoded
  Damaged,
  OutsideImage,  // the rectangle lies outside the picture
};

struct TexturePiece {
  const Image* image = nullptr;  // none when there is a problem
  Rect source;  // in the image's pixels, inside it
  TextureProblem problem = TextureProblem::None;
  std::string file;  // the texture file as the game names it ("ui\ui_common")
};

// Texture names resolved through the tree's textures_descr files (an id gives
// a file and a rectangle in it) or else taken as a file name; each file read
// and decoded once. Pieces point into the library: they live as long as it.
class TextureLibrary {
 public:
  TextureLibrary(GameTree tree, Decoder decode);

  // The picture of a texture name. `rect` is the rectangle the element's
  // <texture> gives (for a file name; a description's own wins).
  TexturePiece Find(std::string_view name, const std::optional<Rect>& rect);

  std::size_t Descriptions() const { return regions_.size(); }

 private:
  struct Region {
    std::string file;
    Rect rect;
  };
  struct Loaded {
    Decoded decoded;
    TextureProblem problem = TextureProblem::None;
  };
  void ReadDescriptions();
  const Loaded& Load(const std::string& file);

  GameTree tree_;
  Decoder decode_;
  std::unordered_map<std::string, Region> regions_;  // by id, in lower case
  std::unordered_map<std::string, Loaded> images_;   // by file name, in lower case
};

}  // namespace scene
