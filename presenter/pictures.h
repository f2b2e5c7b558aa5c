#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presenter/preview.h"
#include "scene/image.h"
#include "scene/scene.h"
#include "scene/shapes.h"
#include "scene/textures.h"

// The pictures «Было» and «Станет» of the layout-file window, without their
// toolkit: which file they show, which element is the picked row's, which row
// a click picks, and the game's textures for the elements. A front end draws
// the shapes it is given and says what the user clicked.
namespace presenter {

// The pictures' names, for the eye and for screen readers.
struct PictureTexts {
  std::string_view caption;
  std::string_view accessible_name;
};
PictureTexts TextsOf(scene::Version version);

class Pictures {
 public:
  // `decode` decodes the game's texture files (none: outlines only).
  Pictures(const Preview& preview, scene::Decoder decode);

  // Shows the file of a row, or the first file when no row is picked, as the
  // preview now has it; the picked value's element is highlighted. Call it
  // again after any change of the preview.
  void Show(std::optional<RowRef> picked);
  // Whether the last Show changed what a picture shows: another file, another
  // highlight, or the picture's elements (a picture that did not change need
  // not be drawn again).
  bool Changed(scene::Version version) const { return changed_[static_cast<std::size_t>(version)]; }
  // Which texture library the images come from; they live as long as it,
  // and another one's may lie where they did.
  std::size_t Library() const { return libraries_; }

  // The file shown, if any.
  std::optional<std::uint32_t> File() const { return file_; }
  std::string_view FileName() const { return file_ ? std::string_view(preview_.files()[*file_].name) : ""; }
  const scene::Scene& scene() const { return scene_; }
  std::optional<std::size_t> Highlighted() const { return highlighted_; }
  // The game's texture for an element of the scene, if it has one that can be drawn.
  const scene::TexturePiece* TextureOf(std::size_t element) const;
  // What a picture draws, bottom to top: the scene with its textures and the highlight.
  std::vector<scene::Shape> Shapes(scene::Version version) const;
  // Why no texture, or some, are drawn; empty when all are.
  const std::string& TextureNote() const { return texture_note_; }

  // The visible row a click on a picture picks, at a point in canvas units:
  // the topmost element's first value that has a row.
  std::optional<std::size_t> RowAt(scene::Version version, double x, double y) const;

 private:
  void FindTextures(const LoadedFile& file);

  const Preview& preview_;
  scene::Decoder decode_;
  std::optional<std::uint32_t> file_;
  scene::Scene scene_;
  std::optional<std::size_t> highlighted_;
  std::optional<scene::GameTree> tree_;
  std::optional<scene::TextureLibrary> library_;
  std::size_t libraries_ = 0;  // made so far: a new one may reuse the old one's memory
  std::vector<scene::TexturePiece> textures_;  // one for each element
  std::string texture_note_;
  std::array<bool, 2> changed_{true, true};  // «Было», «Станет»
};

}  // namespace presenter
