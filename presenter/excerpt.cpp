#include "presenter/excerpt.h"

namespace presenter {
namespace {

// The line around a byte offset, without its end ("\n" or "\r\n").
std::string_view LineAround(std::string_view text, std::size_t offset, std::size_t& begin) {
  const std::size_t before = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
  begin = before == std::string_view::npos ? 0 : before + 1;
  std::size_t end = text.find('\n', offset);
  if (end == std::string_view::npos) end = text.size();
  if (end > begin && text[end - 1] == '\r') --end;
  return text.substr(begin, end - begin);
}

ExcerptLine AdaptedLine(std::string_view bytes, const layout::FileResult& result, const layout::Value& value,
                        Encoding encoding) {
  // The line as read with each changed number on it replaced, as the output has it.
  std::size_t begin;
  const std::string_view line = LineAround(bytes, value.offset, begin);
  const std::size_t end = begin + line.size();
  ExcerptLine adapted{value.line, {}, true};
  std::size_t copied = begin;
  for (const layout::Value& other : result.Values()) {
    if (!other.changed || other.offset < begin || other.offset >= end) continue;
    adapted.text.append(bytes, copied, other.offset - copied);
    if (&other == &value) {
      adapted.mark_begin = adapted.text.size();
      adapted.mark_size = other.new_size;
    }
    adapted.text.append(result.NewText(other));
    copied = other.offset + other.old_size;
  }
  adapted.text.append(bytes, copied, end - copied);
  // Numbers are ASCII in either encoding: the mark moves by what precedes it.
  adapted.mark_begin = ShownText(std::string_view(adapted.text).substr(0, adapted.mark_begin), encoding).size();
  adapted.text = ShownText(adapted.text, encoding);
  return adapted;
}

}  // namespace

std::vector<ExcerptLine> ExcerptAround(std::string_view bytes, const layout::FileResult& result,
                                       const layout::Value* value, std::size_t row_line, std::size_t radius) {
  if (row_line == 0) return {};

  const Encoding encoding = EncodingOf(bytes);
  std::vector<ExcerptLine> lines;
  const std::size_t first = row_line > radius ? row_line - radius : 1;
  std::size_t number = 1;
  std::size_t at = 0;
  // A file that ends with a line end has no empty line after it.
  while ((at < bytes.size() || at == 0) && number <= row_line + radius) {
    std::size_t begin;
    const std::string_view text = LineAround(bytes, at, begin);
    if (number >= first) {
      ExcerptLine line{number, ShownText(text, encoding), false};
      if (value && number == row_line) {
        // The mark counts in the shown text: what stands before it may have grown.
        line.mark_begin = ShownText(text.substr(0, result.ColumnOf(*value) - 1), encoding).size();
        line.mark_size = value->old_size;
      }
      lines.push_back(line);
      if (value && number == row_line && value->changed) lines.push_back(AdaptedLine(bytes, result, *value, encoding));
    }
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) break;
    at = end + 1;
    ++number;
  }
  return lines;
}

}  // namespace presenter
