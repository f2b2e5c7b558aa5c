#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "layout_file.h"

// A mod's UI folder of `files` layout files of `panels` panels each, in two
// subfolders as games keep them: 150 files of 10 panels hold 25,800 values,
// the size of a large mod.
inline void WriteLayoutFolder(const std::filesystem::path& folder, int files = 150, int panels = 10) {
  for (int i = 0; i < files; ++i) {
    const std::filesystem::path sub = folder / (i % 2 == 0 ? "ui" : "ui/scripts");
    std::filesystem::create_directories(sub);
    // Three digits: "ui_window_16.xml" would be taken for an adapted file.
    char name[32];
    std::snprintf(name, sizeof name, "ui_window_%03d.xml", i);
    std::ofstream(sub / name, std::ios::binary) << LayoutFile(panels, true);
  }
}
