/*
 * Words a refusal in English: EnglishText finds the template for the reason's problem in a fixed
 * table, and Filled puts the reason's values into its numbered places. The link between the two is
 * by position alone, so whoever builds a Reason must give its values in the order that the
 * template numbers them.
 */
#include "layout/reason.h"

#include "layout/value_rows.h"

namespace layout {
namespace {

struct EnglishRow {
  Problem value;
  std::string_view text;
};
constexpr EnglishRow kEnglish[] = {
    {Problem::TooLarge, "larger than {0} MiB: not a layout file"},
    {Problem::ControlByte, "a control byte: not a text file"},
    {Problem::CommentNotClosed, "a comment that is never closed"},
    {Problem::CdataNotClosed, "a CDATA section that is never closed"},
    {Problem::InstructionNotClosed, "a processing instruction that is never closed"},
    {Problem::DeclarationNotClosed, "a declaration that is never closed"},
    {Problem::EndTagNotClosed, "an end tag that is never closed"},
    {Problem::EndTagClosesNothing, "the end tag </{0}> closes nothing"},
    {Problem::EndTagMismatch, "the end tag </{0}> does not close <{1}> from line {2}"},
    {Problem::LessThanStartsNoTag, "a '<' that starts no tag"},
    {Problem::TagNotClosed, "the tag <{0}> is never closed"},
    {Problem::StrayCharacter, "a stray character in the tag <{0}>"},
    {Problem::NoValue, "the attribute {0} has no value"},
    {Problem::ValueNotClosed, "the value of {0} is never closed"},
    {Problem::DuplicateAttribute, "the attribute {0} appears twice in <{1}>"},
    {Problem::NestedTooDeep, "elements nested deeper than {0}: not a layout file"},
    {Problem::PathsTooLong,
     "element paths longer in all than {0} times the file (long names nested deep): not a layout file"},
    {Problem::ElementNotClosed, "the element <{0}> is never closed"},
    {Problem::LineTooLong, "line {0} would be 4096 bytes or longer"},
    {Problem::OutsideNumbersChanged, "the adapted text differs from the file outside the changed numbers"},
};
// A Problem added at the end of the enum needs a row above, and takes the place of
// OutsideNumbersChanged here as the last value.
static_assert(RowsInValueOrder(kEnglish, Problem::OutsideNumbersChanged));

}  // namespace

std::string Filled(std::string_view text, const std::vector<std::string>& values) {
  std::string filled;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A place is exactly three characters, so {10} is copied as text. A character below '0' wraps
    // round to a huge index and, like a digit with no value behind it, is copied too.
    const std::size_t index = at + 2 < text.size() && text[at] == '{' && text[at + 2] == '}'
                                  ? static_cast<std::size_t>(text[at + 1] - '0')
                                  : values.size();
    if (index < values.size()) {
      filled += values[index];
      // The loop's own step passes the third character. The value put in is not scanned again, so
      // a tag name that holds {1} stays as it is.
      at += 2;
    } else {
      filled += text[at];
    }
  }
  return filled;
}

std::string EnglishText(const Reason& reason) {
  return Filled(RowOf(kEnglish, reason.problem).text, reason.values);
}

}  // namespace layout
