#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/window_model.h"

namespace core {

// The window model on plain strings, with the initial texts and empty lists: the
// calculation runs on it in tests, benchmarks and fuzzing as on the real window.
class MemoryFields : public WindowFields {
 public:
  MemoryFields();

  std::u16string ReadText(Field field) const override;
  void WriteText(Field field, std::u16string_view text) override;
  void AppendChoice(Field field, std::u16string_view text) override;
  std::optional<std::size_t> FindChoice(Field field, std::u16string_view text) const override;

  // What the user does: typing a new text into a list field.
  void SetUserText(Field field, std::u16string_view text);
  const std::vector<std::u16string>& Choices(Field field) const;

 private:
  std::array<std::u16string, kFieldCount> texts_;
  std::array<std::vector<std::u16string>, kFieldCount> choices_;
};

}  // namespace core
