/*
 * Computes where a window's controls go and moves them there. Rows are first broken into lines at
 * group starts, and measuring and placing share that one step, so a band's height agrees with the
 * lines drawn in it. PlaceBands stacks bands from the top and bottom edges and returns the area
 * left between them, which has the form PlaceColumns takes. A cell or column of width 0 stretches.
 */
#include "win/row_layout.h"

#include <algorithm>

namespace win {
namespace {

// The width of the next cell that stretches: the last one takes the pixels
// an equal share leaves over.
int Share(int& rest, int& stretching) {
  // Dividing afresh each time spreads the remainder: 11 pixels among 3 cells give 3, 4 and 4.
  // Callers come here only for a stretching cell, so the divisor is at least 1.
  const int width = rest / stretching;
  rest -= width;
  --stretching;
  return width;
}

}  // namespace

// Starting at -gap cancels the gap added after the last cell.
int RowWidth(std::span<const RowCell> cells, int gap, int narrowest) {
  int width = cells.empty() ? 0 : -gap;
  for (const RowCell& cell : cells) width += (cell.width == 0 ? narrowest : cell.width) + gap;
  return width;
}

void PlaceRow(std::span<const RowCell> cells, const RECT& area, int gap) {
  const int row = area.bottom - area.top;
  int stretching = 0;
  for (const RowCell& cell : cells) stretching += cell.width == 0 ? 1 : 0;
  // Stretching cells count as 0 here, so the rest is what fixed cells and gaps leave: 200 wide,
  // gap 10, cells 50, 0, 0 leave 130, or 65 each.
  int rest = std::max(0, static_cast<int>(area.right - area.left) - RowWidth(cells, gap, 0));
  int x = area.left;
  for (const RowCell& cell : cells) {
    const int width = cell.width == 0 ? Share(rest, stretching) : cell.width;
    const int height = cell.height == 0 ? row : cell.height;
    MoveWindow(cell.control, x, height < row ? area.top + (row - height) / 2 : area.top, width, height, TRUE);
    x += width + gap;
  }
}

std::vector<std::span<const RowCell>> LinesOf(const ControlRow& row, int width, int gap, int narrowest) {
  std::vector<std::span<const RowCell>> lines;
  const std::span<const RowCell> cells = row.cells;
  std::size_t line = 0, group = 0;
  // Runs one step past the last cell to close the final group. A group is never split, and one too
  // wide by itself still gets its line.
  for (std::size_t i = 1; i <= cells.size(); ++i) {
    if (i < cells.size() && !cells[i].starts_group) continue;
    // The group [group, i) goes on the line begun at `line`, or begins the next.
    if (group > line && RowWidth(cells.subspan(line, i - line), gap, narrowest) > width) {
      lines.push_back(cells.subspan(line, group - line));
      line = group;
    }
    group = i;
  }
  if (line < cells.size()) lines.push_back(cells.subspan(line));
  return lines;
}

int HeightOf(const ControlRow& row, int width, int gap, int narrowest) {
  const int lines = static_cast<int>(LinesOf(row, width, gap, narrowest).size());
  return lines * row.height + std::max(0, lines - 1) * gap;
}

int NarrowestWidth(const ControlRow& row, int gap, int narrowest) {
  int widest = 0;
  // At width 0 each further group breaks off, so the widest single group decides.
  for (const std::span<const RowCell> line : LinesOf(row, 0, gap, narrowest))
    widest = std::max(widest, RowWidth(line, gap, narrowest));
  return widest;
}

RECT PlaceBands(std::span<const ControlRow> above, std::span<const ControlRow> below, const RECT& area, int gap,
                int narrowest) {
  const int width = area.right - area.left;
  RECT left = area;
  const auto place = [&](const ControlRow& row, int top) {
    for (const std::span<const RowCell> line : LinesOf(row, width, gap, narrowest)) {
      PlaceRow(line, {area.left, top, area.right, top + row.height}, gap);
      top += row.height + gap;
    }
  };
  for (const ControlRow& row : above) {
    place(row, left.top);
    left.top += HeightOf(row, width, gap, narrowest) + gap;
  }
  // Goes from the last band upward, so that the last one rests on the bottom edge.
  for (auto row = below.rbegin(); row != below.rend(); ++row) {
    left.bottom -= HeightOf(*row, width, gap, narrowest);
    place(*row, left.bottom);
    left.bottom -= gap;
  }
  // When the bands overlap, the area left is empty rather than inverted.
  left.bottom = std::max(left.top, left.bottom);
  return left;
}

void PlaceColumns(std::span<const AreaColumn> columns, const RECT& area, int gap, int head_height) {
  int stretching = 0, fixed = -gap;
  for (const AreaColumn& column : columns) {
    stretching += column.width == 0 ? 1 : 0;
    fixed += column.width + gap;
  }
  int rest = std::max(0, static_cast<int>(area.right - area.left) - fixed);
  int x = area.left;
  for (const AreaColumn& column : columns) {
    const int width = column.width == 0 ? Share(rest, stretching) : column.width;
    RECT body{x, area.top, x + width, area.bottom};
    if (column.head != nullptr) {
      MoveWindow(column.head, x, body.top, width, head_height, TRUE);
      body.top += head_height;
    }
    if (column.foot != nullptr) {
      // The foot is taken off the bottom with a gap above it; the head joins the body directly.
      MoveWindow(column.foot, x, body.bottom - column.foot_height, width, column.foot_height, TRUE);
      body.bottom -= column.foot_height + gap;
    }
    body.bottom = std::max(body.top, body.bottom);
    if (column.body != nullptr)
      MoveWindow(column.body, x, body.top, width, body.bottom - body.top, TRUE);
    else if (column.place)
      column.place(body);
    x += width + gap;
  }
}

}  // namespace win
