#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "layout/result.h"
#include "presenter/file_text.h"

// The lines of a file around a row, as the window's excerpt shows them.
namespace presenter {

// A line of a file around a row, as read, or the row's line as it will be written.
struct ExcerptLine {
  std::size_t number;  // 1-based
  std::string text;  // without its line end, in UTF-8
  bool adapted;
  // The row's number in `text` (old in the line as read, new in the adapted line).
  std::size_t mark_begin = 0, mark_size = 0;
};

// The lines `radius` before and after `row_line` (1-based; none for 0) of a
// file's bytes, with the adapted line after the row's own when `value`, on
// that line, changes.
std::vector<ExcerptLine> ExcerptAround(std::string_view bytes, const layout::FileResult& result,
                                       const layout::Value* value, std::size_t row_line, std::size_t radius);

}  // namespace presenter
