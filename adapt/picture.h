#pragma once

#include <filesystem>

#include "adapt/report.h"
#include "layout/output.h"
#include "layout/result.h"
#include "layout/settings.h"
#include "scene/scene.h"

namespace adapt {

// Draws an adapted file before and after, on `screens`, as FOLDER/RELATIVE.svg (its path
// relative to the folder it was found in, with .svg for its extension). A file
// with nothing to draw (texture descriptions) gets no picture; a picture that
// cannot be written is an error in the report.
void DrawPicture(const std::filesystem::path& folder, const layout::SourceFile& source,
                 const layout::FileResult& result, const layout::Settings& settings, const scene::Screens& screens,
                 Report& report);

}  // namespace adapt
