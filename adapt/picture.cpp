/*
 * Turns one adapted file's result into an SVG picture placed under the picture folder as the file
 * lay under its base, and hands a failed write to the report so that the run can go on.
 */
#include "adapt/picture.h"

#include "layout/file_io.h"
#include "scene/scene.h"
#include "scene/svg.h"

namespace adapt {
namespace fs = std::filesystem;

void DrawPicture(const fs::path& folder, const layout::SourceFile& source, const layout::FileResult& result,
                 const layout::Settings& settings, const scene::Screens& screens, Report& report) {
  if (result.texture_descriptions) return;
  const scene::Scene scene = scene::Build(result, settings, screens);
  const fs::path relative = source.file.lexically_relative(source.base);
  // With base "in", "in/ui/a.xml" gives "ui/a.xml" and so "ui/a.svg" inside the folder.
  const fs::path target = (folder / relative).replace_extension(".svg");
  try {
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    layout::WriteAtomically(target, scene::Svg(scene, relative.generic_string()));
  } catch (const fs::filesystem_error& e) {
    report.FileError(source.file.string(), 0, "cannot write the picture " + target.string() + ": " + e.code().message());
  }
}

}  // namespace adapt
