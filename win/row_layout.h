#pragma once

#include <windows.h>

#include <functional>
#include <span>
#include <vector>

// Controls placed in rows across a window, a row wrapping onto more lines
// when the window is too narrow for it, and in columns side by side in what
// the rows leave.
namespace win {

// One control of a row.
struct RowCell {
  HWND control;
  int width;                  // pixels; 0 takes an equal share of what the others on its line leave
  int height = 0;             // pixels; 0 the line's; less is centred in the line (a
                              // label on the text line); more hangs from the line's top
                              // (a drop-down list with its list open)
  bool starts_group = false;  // a line may begin here (at a label and the controls it names)
};

// The width a line needs: its fixed cells, those that stretch at `narrowest`,
// and a gap between each two.
int RowWidth(std::span<const RowCell> cells, int gap, int narrowest);

// Places the cells left to right over the width of `area`, the height of
// the line being the area's.
void PlaceRow(std::span<const RowCell> cells, const RECT& area, int gap);

struct ControlRow {
  std::vector<RowCell> cells;
  int height;  // of one line
};
// The row's groups on as few lines as a width allows: a group that does not
// fit on a line begins the next one.
std::vector<std::span<const RowCell>> LinesOf(const ControlRow& row, int width, int gap, int narrowest);
int HeightOf(const ControlRow& row, int width, int gap, int narrowest);
// The narrowest width that shows every group of the row whole.
int NarrowestWidth(const ControlRow& row, int gap, int narrowest);

// Places rows from the top and from the bottom of an area, a gap after
// each; gives the area left between them.
RECT PlaceBands(std::span<const ControlRow> above, std::span<const ControlRow> below, const RECT& area, int gap,
                int narrowest);

// A column of the area between the rows: a body with a label on a line of
// its own above it and a control of a fixed height under it, each optional.
struct AreaColumn {
  HWND head = nullptr;
  HWND body = nullptr;  // none: `place` places what the column shows
  HWND foot = nullptr;
  int width = 0;  // pixels; 0 takes an equal share of what the others leave
  int foot_height = 0;
  std::function<void(const RECT&)> place = {};
};
void PlaceColumns(std::span<const AreaColumn> columns, const RECT& area, int gap, int head_height);

}  // namespace win
