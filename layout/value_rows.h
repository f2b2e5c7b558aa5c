#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Tables that give each value of an enum its names or words: a row for each
// value that carries the value itself, checked when compiled, so that a row
// cannot slip to another value's place and no number is ever cast to a value.
namespace layout {

// Row i carries value i, and the rows reach `last`, the enum's last value:
// each value has its row, found by the value alone.
template <typename Row, std::size_t N, typename Enum>
constexpr bool RowsInValueOrder(const Row (&rows)[N], Enum last) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(rows[i].value) != i) return false;
  return static_cast<std::size_t>(last) + 1 == N;
}

// The row of a value, in a table that RowsInValueOrder holds for.
template <typename Row, std::size_t N, typename Enum>
constexpr const Row& RowOf(const Row (&rows)[N], Enum value) {
  return rows[static_cast<std::size_t>(value)];
}

// The value whose row has `text` in `field`; none for an empty text.
template <typename Row, std::size_t N>
constexpr auto ValueWith(const Row (&rows)[N], std::string_view Row::*field, std::string_view text)
    -> std::optional<decltype(Row::value)> {
  if (text.empty()) return std::nullopt;
  for (const Row& row : rows)
    if (row.*field == text) return row.value;
  return std::nullopt;
}

}  // namespace layout
