#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Why the engine refuses a file, as a code with its values, so that each
// front end words it in its own language (English here, for the command line).
namespace layout {

enum class Problem : std::uint8_t {
  TooLarge,              // {MiB}
  ControlByte,
  CommentNotClosed,
  CdataNotClosed,
  InstructionNotClosed,
  DeclarationNotClosed,
  EndTagNotClosed,
  EndTagClosesNothing,   // {tag}
  EndTagMismatch,        // {tag, open tag, its line}
  LessThanStartsNoTag,
  TagNotClosed,          // {tag}
  StrayCharacter,        // {tag}
  NoValue,               // {attribute}
  ValueNotClosed,        // {attribute}
  DuplicateAttribute,    // {attribute, tag}
  NestedTooDeep,         // {limit}
  PathsTooLong,          // {times the file}
  ElementNotClosed,      // {tag}
  LineTooLong,           // {line}
  OutsideNumbersChanged,
};

struct Reason {
  Problem problem;
  std::vector<std::string> values;
};

// A template with {0}, {1}, … standing for the reason's values.
std::string Filled(std::string_view text, const std::vector<std::string>& values);

// The reason in English.
std::string EnglishText(const Reason& reason);

}  // namespace layout
