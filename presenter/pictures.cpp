/*
 * Keeps the scene of one file, before and after the conversion, along with its textures, and finds
 * the table row under a point of either picture. Show replaces the scene, file, highlight and
 * textures together, then compares them with the former ones to mark which picture changed. Shapes
 * and RowAt read what the last Show left, so Show has to run first, and again once the preview has
 * changed. textures_ runs parallel to the scene's elements, index by index.
 */
#include "presenter/pictures.h"

#include <algorithm>
#include <utility>

namespace presenter {
namespace {

// Files named in a note before "и ещё N".
constexpr std::size_t kNamedFiles = 3;

// The return after the switch covers a number that is none of the enum's values.
std::string_view ProblemText(scene::TextureProblem problem) {
  switch (problem) {
    case scene::TextureProblem::None: return {};
    case scene::TextureProblem::NoFile: return "нет файла";
    case scene::TextureProblem::Unreadable: return "файл не читается";
    case scene::TextureProblem::NotDds: return "не файл DDS";
    case scene::TextureProblem::Unsupported: return "этот вид DDS не читается";
    case scene::TextureProblem::Damaged: return "файл повреждён";
    case scene::TextureProblem::OutsideImage: return "прямоугольник вне картинки";
  }
  return {};
}

}  // namespace

PictureTexts TextsOf(scene::Version version) {
  if (version == scene::Version::Before) return {"Было", "Было: элементы до пересчёта"};
  return {"Станет", "Станет: элементы после пересчёта"};
}

Pictures::Pictures(const Preview& preview, scene::Decoder decode) : preview_(preview), decode_(decode) {}

void Pictures::Show(std::optional<RowRef> picked) {
  // The former state is set aside before anything is rebuilt, as the comparison at the end needs
  // it. The library count is taken here too, because FindTextures may raise it.
  const scene::Scene shown = std::move(scene_);
  const std::vector<scene::TexturePiece> shown_textures = std::move(textures_);
  const std::optional<std::uint32_t> shown_file = file_;
  const std::optional<std::size_t> shown_highlight = std::exchange(highlighted_, std::nullopt);
  const std::size_t shown_libraries = libraries_;
  scene_ = scene::Scene{};
  textures_.clear();
  texture_note_.clear();
  file_.reset();
  const LoadedFiles& files = preview_.files();
  if (!files.empty()) {
    // With no row picked, the first file is shown without a highlight.
    file_ = picked ? picked->file : 0;
    const LoadedFile& file = files[*file_];
    scene_ = scene::Build(file.result, preview_.SettingsOf(file), preview_.ScreensOf(file));
    // A row that stands for a whole file has no value to look up, so nothing is highlighted.
    if (picked && picked->value != RowRef::kWholeFile) highlighted_ = scene_.ElementOfValue(picked->value);
    FindTextures(file);
  }
  // A new library's images may lie where the old one's did.
  const bool same_images =
      libraries_ == shown_libraries &&
      std::equal(textures_.begin(), textures_.end(), shown_textures.begin(), shown_textures.end(),
                 [](const scene::TexturePiece& a, const scene::TexturePiece& b) { return a.image == b.image; });
  // A different file, highlight or image marks both pictures. The scenes are compared for each
  // version separately, so a change seen only in the result can leave the picture before it
  // unmarked.
  for (const scene::Version version : {scene::Version::Before, scene::Version::After})
    changed_[static_cast<std::size_t>(version)] = file_ != shown_file || highlighted_ != shown_highlight ||
                                                  !same_images || !scene::LookTheSame(shown, scene_, version);
}

void Pictures::FindTextures(const LoadedFile& file) {
  // Blank pieces come first, so that the list matches the elements in length even when one of the
  // early returns below is taken.
  textures_.assign(scene_.Elements().size(), scene::TexturePiece{});
  texture_note_.clear();
  const auto elements = scene_.Elements();
  const bool named = std::any_of(elements.begin(), elements.end(),
                                 [this](const scene::Element& e) { return !scene_.TextureOf(e).empty(); });
  if (!named || !decode_) return;
  std::optional<scene::GameTree> tree = scene::GameTreeAround(file.path);
  if (!tree) {
    texture_note_ = "Без текстур: файл лежит не в распакованной игре (gamedata/configs/ui рядом с gamedata/textures)";
    return;
  }
  // The library is kept while both folders stay the same, so moving between files of one game does
  // not start it afresh. It must be built before the tree is moved from.
  if (!tree_ || tree_->textures != tree->textures || tree_->descriptions != tree->descriptions) {
    library_.emplace(*tree, decode_);
    ++libraries_;
    tree_ = std::move(tree);
  }
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const std::string_view name = scene_.TextureOf(elements[i]);
    if (name.empty()) continue;
    textures_[i] = library_->Find(name, elements[i].texture_rect);
    if (textures_[i].problem == scene::TextureProblem::None) continue;
    std::string problem = textures_[i].file + " — " + std::string(ProblemText(textures_[i].problem));
    // Elements that share a file and a problem add one entry, in the order first met.
    if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(std::move(problem));
  }
  if (problems.empty()) return;
  texture_note_ = "Текстуры не показаны: ";
  // Five different problems give three entries and then "и ещё 2"; exactly three give no such
  // ending.
  for (std::size_t i = 0; i < std::min(problems.size(), kNamedFiles); ++i) {
    if (i > 0) texture_note_ += "; ";
    texture_note_ += problems[i];
  }
  if (problems.size() > kNamedFiles) texture_note_ += "; и ещё " + std::to_string(problems.size() - kNamedFiles);
}

std::vector<scene::Shape> Pictures::Shapes(scene::Version version) const {
  return scene::ShapesOf(scene_, version, highlighted_, [this](std::size_t element) { return TextureOf(element); });
}

// Null means the element is drawn without a texture, be it unnamed or not loaded. The pointer
// leads into textures_ and holds only until the next Show.
const scene::TexturePiece* Pictures::TextureOf(std::size_t element) const {
  if (element >= textures_.size() || !textures_[element].image) return nullptr;
  return &textures_[element];
}

std::optional<std::size_t> Pictures::RowAt(scene::Version version, double x, double y) const {
  if (!file_) return std::nullopt;
  const std::optional<std::size_t> element = scene_.ElementAt(version, x, y);
  if (!element) return std::nullopt;
  const scene::Element& e = scene_.Elements()[*element];
  // An element's values lie in one run: from first value 12 with 3 values, 12, 13 and 14 are
  // tried. A value with no visible row is passed over, so the click can still land on a later one.
  for (std::uint32_t v = e.first_value; v < e.first_value + e.values; ++v)
    if (const std::optional<std::size_t> row = preview_.VisibleRowOf(RowRef{*file_, v})) return row;
  return std::nullopt;
}

}  // namespace presenter
