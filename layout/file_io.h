#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/byte_sink.h"

// The engine's whole contact with the file system. Errors are
// std::filesystem::filesystem_error (or std::runtime_error) naming the path.
namespace layout {

// The bytes of a file, as they are. A file larger than `largest` is not
// read: std::errc::file_too_large.
std::string ReadWholeFile(const std::filesystem::path& path, std::uintmax_t largest = UINTMAX_MAX);

// Writes the bytes to a new temporary file in the same folder, then renames
// it to `path`: a reader sees the old file or the new one, never a part.
void WriteAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same, for bytes that `write` puts into the sink it is given.
void WriteAtomically(const std::filesystem::path& path, const std::function<void(ByteSink&)>& write);

// Whether a file's name is that of a temporary file WriteAtomically writes
// beside `target` before renaming it (".NAME.tmpN", N a number): what a write
// killed half-way leaves.
bool IsTemporaryFileOf(const std::filesystem::path& file, const std::filesystem::path& target);

// Keeps the file at `path` as NAME.bak beside it (NAME is the name without
// its extension), or NAME.bak.1, NAME.bak.2, … when that exists: an older
// backup is never overwritten. Gives the backup's path.
std::filesystem::path KeepBackup(const std::filesystem::path& path);
// The name KeepBackup would give the backup now: the first of NAME.bak,
// NAME.bak.1, … that is free.
std::filesystem::path NextBackupName(const std::filesystem::path& path);

// Whether a name ends in .xml, in any case: the only files the game loads as layouts.
bool IsXml(const std::filesystem::path& path);

// The *.xml files under a folder, recursively, sorted: not those in a
// `textures_descr` folder, nor those whose name ends with one of the
// non-empty `suffixes` + ".xml" (adapted files).
std::vector<std::filesystem::path> LayoutFilesUnder(const std::filesystem::path& folder,
                                                    std::span<const std::string_view> suffixes);

}  // namespace layout
