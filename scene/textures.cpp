/*
 * Finds the picture for a texture name: which image file holds it and which rectangle of that
 * image to show. The TextureLibrary constructor scans the description files once, and
 * DescriptionReader turns their entries into the id table. Find looks a name up there, gets the
 * decoded file from Load, which caches by file name, and clips the rectangle to the image.
 * Failures travel as a TextureProblem in the result, and a failed file is cached like a good one,
 * so it is not tried again.
 */
#include "scene/textures.h"

#include <algorithm>
#include <functional>
#include <system_error>
#include <vector>

#include "layout/file_io.h"
#include "layout/number_text.h"
#include "layout/scanner.h"

namespace scene {
namespace fs = std::filesystem;
namespace {

// Maps A to Z alone, whatever the locale; other bytes, such as those of Cyrillic names, stay as
// they are.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

// The error_code overload makes a path that cannot be examined count as no directory instead of
// throwing.
bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The <texture id x y width height> entries of a textures_descr file, under
// their <file name>.
class DescriptionReader : public layout::TagHandler {
 public:
  using Add = std::function<void(std::string_view id, std::string_view file, const Rect& rect)>;
  explicit DescriptionReader(Add add) : add_(std::move(add)) {}

  // Pushes one entry for the tag, whatever its name, to match the pop in Close. A tag that names
  // no file inherits its parent's, which is how a texture entry learns the file it stands in.
  void Open(const layout::StartTag& tag) override {
    std::string_view file = files_.empty() ? std::string_view() : files_.back();
    std::string_view id;
    std::optional<double> r[4];
    for (const layout::ScannedAttribute& a : tag.attributes) {
      if (tag.name == "file" && a.name == "name") file = a.value;
      if (a.name == "id") id = a.value;
      // The attribute's enum value is the index into r, so the geometry attributes must be
      // numbered 0 to 3 in the order x, y, width, height. A value that is no plain number leaves
      // its slot empty, and the entry is then dropped below.
      if (const std::optional<layout::Attribute> which = layout::AttributeNamed(a.name); which && layout::IsGeometry(*which))
        if (const std::optional<core::Number> n = layout::PlainNumberIn(a.value))
          r[static_cast<std::size_t>(*which)] = static_cast<double>(*n);
    }
    files_.push_back(file);
    if (tag.name == "texture" && !id.empty() && !file.empty() && r[0] && r[1] && r[2] && r[3])
      add_(id, file, Rect{*r[0], *r[1], *r[2], *r[3]});
  }
  void Close() override { files_.pop_back(); }

 private:
  Add add_;
  // One entry per open tag, the innermost last. These are views, so the scanned text must stay
  // alive during the scan.
  std::vector<std::string_view> files_;
};

// The source rectangle inside the image, or none when nothing of it is inside.
std::optional<Rect> Clipped(const Rect& r, const Image& image) {
  const double left = std::max(r.left, 0.0), top = std::max(r.top, 0.0);
  const double right = std::min(r.Right(), static_cast<double>(image.width));
  const double bottom = std::min(r.Bottom(), static_cast<double>(image.height));
  // A 100 × 50 rectangle at (200, 0) in a 256 × 256 image is cut to 56 × 50. One of zero width or
  // height gives none.
  if (right <= left || bottom <= top) return std::nullopt;
  return Rect{left, top, right - left, bottom - top};
}

TextureProblem ProblemOf(ImageProblem problem) {
  switch (problem) {
    case ImageProblem::NotDds: return TextureProblem::NotDds;
    case ImageProblem::Unsupported: return TextureProblem::Unsupported;
    case ImageProblem::Damaged: return TextureProblem::Damaged;
  }
  return TextureProblem::Damaged;
}

}  // namespace

std::optional<GameTree> GameTreeAround(const fs::path& layout_file) {
  const fs::path absolute = fs::absolute(layout_file).lexically_normal();
  // Walks up from the file's folder and stops at the root. For /g/gamedata/configs/ui/a.xml it
  // meets "ui" under "configs" and tests /g/gamedata/textures; if that is no directory, the walk
  // goes on upwards.
  for (fs::path at = absolute.parent_path(); at.has_relative_path(); at = at.parent_path()) {
    if (at.filename() != "ui") continue;
    const fs::path configs = at.parent_path();
    if (configs.filename() != "configs" && configs.filename() != "config") continue;
    const fs::path textures = configs.parent_path() / "textures";
    if (IsDirectory(textures)) return GameTree{textures, at / "textures_descr"};
  }
  return std::nullopt;
}

TextureLibrary::TextureLibrary(GameTree tree, Decoder decode) : tree_(std::move(tree)), decode_(decode) {
  ReadDescriptions();
}

void TextureLibrary::ReadDescriptions() {
  std::error_code error;
  // A missing folder sets the error and the loop body does not run, leaving the id table empty.
  // Subfolders are not entered.
  for (fs::directory_iterator it(tree_.descriptions, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() != ".xml") continue;
    std::string bytes;
    try {
      bytes = layout::ReadWholeFile(it->path());
    } catch (const std::exception&) {
      continue;  // an unreadable description: its names are taken as file names
    }
    DescriptionReader reader([this](std::string_view id, std::string_view file, const Rect& rect) {
      // The first entry for an id is kept and later duplicates are ignored. The file name is
      // copied, as the view does not outlive the scan.
      regions_.try_emplace(Lower(id), Region{std::string(file), rect});
    });
    layout::Scanner().Scan(bytes, reader);
  }
}

const TextureLibrary::Loaded& TextureLibrary::Load(const std::string& file) {
  const std::string key = Lower(file);
  if (const auto found = images_.find(key); found != images_.end()) return found->second;
  // The entry is made before loading, so a failure is remembered too. References into an
  // unordered_map survive later insertions, which keeps the image pointers handed out by Find
  // valid.
  Loaded& loaded = images_[key];
  std::string relative = file;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  // Trees unpacked from the game's archives keep the names in lower case;
  // layouts name them as they please.
  fs::path path = tree_.textures / (relative + ".dds");
  std::error_code error;
  // The name as written is tried first, then its lower-case form, which matters on a
  // case-sensitive file system.
  if (!fs::is_regular_file(path, error)) path = tree_.textures / (Lower(relative) + ".dds");
  if (!fs::is_regular_file(path, error)) {
    loaded.problem = TextureProblem::NoFile;
    return loaded;
  }
  try {
    loaded.decoded = decode_(layout::ReadWholeFile(path));
    // Keeps the rule Find relies on: a problem of None means that the image is there.
    if (!loaded.decoded.image) loaded.problem = ProblemOf(loaded.decoded.problem);
  } catch (const std::exception&) {
    loaded.problem = TextureProblem::Unreadable;
  }
  return loaded;
}

TexturePiece TextureLibrary::Find(std::string_view name, const std::optional<Rect>& rect) {
  TexturePiece piece;
  std::optional<Rect> wanted = rect;
  if (const auto region = regions_.find(Lower(name)); region != regions_.end()) {
    piece.file = region->second.file;
    // The description's rectangle replaces the caller's, since the caller's belongs to the name
    // when it is a file.
    wanted = region->second.rect;
  } else {
    piece.file = name;
  }
  const Loaded& loaded = Load(piece.file);
  if (loaded.problem != TextureProblem::None) {
    piece.problem = loaded.problem;
    return piece;
  }
  const Image& image = *loaded.decoded.image;
  // With no rectangle from either source, the whole image is taken.
  const std::optional<Rect> source =
      Clipped(wanted.value_or(Rect{0, 0, static_cast<double>(image.width), static_cast<double>(image.height)}), image);
  if (!source) {
    piece.problem = TextureProblem::OutsideImage;
    return piece;
  }
  piece.image = &image;
  piece.source = *source;
  return piece;
}

}  // namespace scene
