#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion.h"
#include "layout/result.h"
#include "layout/scanner.h"
#include "layout/settings.h"

namespace layout {

// Settings the engine cannot work with (a zero or non-finite size, a factor
// shown as "0.000"), in words for the user; empty when they are fine.
std::string ProblemWith(const Settings& settings);

// The engine: adapts whole layout files with the calculator's arithmetic.
// It keeps its buffers from file to file, so that adapting allocates nothing
// per value once they have grown.
class Adapter : private TagHandler {
 public:
  // Settings must pass ProblemWith (std::invalid_argument otherwise).
  explicit Adapter(Settings settings);

  // Adapts the bytes of one file. `name` is its path as the user gave it; a
  // file under a `textures_descr` folder is left as it is. The result lives
  // until the next call.
  const FileResult& Adapt(std::string_view name, std::string_view bytes);

  const Settings& settings() const { return settings_; }
  const core::Conversion& conversion() const { return conversion_; }

 private:
  // An open element.
  struct Frame {
    std::size_t path_size;
    std::uint32_t path_begin;  // in the result's texts, once stored
    bool path_stored;
    bool children_inside_positioned;  // under a positioned element that is no wrapper
    bool in_texture;
    std::optional<Role> override_role;
  };

  void Open(const StartTag& tag) override;
  void Close() override;
  void Consider(const ScannedAttribute& attribute, Attribute which, Role role,
                const ScannedAttribute* const (&geometry)[4]);
  std::optional<core::Number> ReadNumber(std::string_view token);
  std::uint32_t StorePath();
  std::uint32_t Store(std::string_view text);
  void Finish(std::string_view bytes);

  Settings settings_;
  core::Conversion conversion_;
  Scanner scanner_;
  FileResult result_;

  // The file being adapted.
  std::string_view bytes_;
  std::vector<Frame> open_;
  std::string path_;
  bool texture_ids_ = false;
  std::size_t line_offset_ = 0;  // where the last line count stopped
  std::size_t line_ = 1;
  std::u16string scratch_;  // a number as the calculator reads it
};

// Whether a path names a file under a `textures_descr` folder.
bool InTextureDescriptions(std::string_view path);

}  // namespace layout
