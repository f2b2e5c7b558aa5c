#include "layout/reason.h"

#include <array>

namespace layout {
namespace {

constexpr std::array<std::string_view, 20> kEnglish = {
    "larger than {0} MiB: not a layout file",
    "a control byte: not a text file",
    "a comment that is never closed",
    "a CDATA section that is never closed",
    "a processing instruction that is never closed",
    "a declaration that is never closed",
    "an end tag that is never closed",
    "the end tag </{0}> closes nothing",
    "the end tag </{0}> does not close <{1}> from line {2}",
    "a '<' that starts no tag",
    "the tag <{0}> is never closed",
    "a stray character in the tag <{0}>",
    "the attribute {0} has no value",
    "the value of {0} is never closed",
    "the attribute {0} appears twice in <{1}>",
    "elements nested deeper than {0}: not a layout file",
    "element paths longer in all than {0} times the file (long names nested deep): not a layout file",
    "the element <{0}> is never closed",
    "line {0} would be 4096 bytes or longer",
    "the adapted text differs from the file outside the changed numbers",
};

}  // namespace

std::string Filled(std::string_view text, const std::vector<std::string>& values) {
  std::string filled;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::size_t index = at + 2 < text.size() && text[at] == '{' && text[at + 2] == '}'
                                  ? static_cast<std::size_t>(text[at + 1] - '0')
                                  : values.size();
    if (index < values.size()) {
      filled += values[index];
      at += 2;
    } else {
      filled += text[at];
    }
  }
  return filled;
}

std::string EnglishText(const Reason& reason) {
  return Filled(kEnglish[static_cast<std::size_t>(reason.problem)], reason.values);
}

}  // namespace layout
