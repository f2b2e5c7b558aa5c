#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "win/handles.h"

// The floor for the layout-file window's benchmark: a plain Win32 window with
// a virtual list view, a tree view, a read-only edit and two pictures, told
// what to show from texts, colours and rectangles worked out beforehand. It
// does nothing but show them, with the calls a Windows engineer would make,
// so that the layout-file window's time over it is what its own code costs.
namespace bench {

struct BareColumn {
  std::wstring header;
  int width;
  bool right_aligned;
};

// Where the controls lie in the client area, and the fonts they draw in
// (borrowed: they outlive the window).
struct BarePlaces {
  SIZE client;
  RECT tree, rows, excerpt, before, after;
  HFONT font, fixed_font;
  std::vector<BareColumn> columns;
};

// A rectangle of a picture in client pixels, filled (opaque or blended) and
// outlined, or a round dot at its centre.
struct BareBox {
  RECT rect;
  COLORREF fill;
  BYTE fill_alpha;
  bool dot;
  std::optional<COLORREF> outline;
  int outline_width;
  bool dashed;
  friend bool operator==(const BareBox& a, const BareBox& b) {
    return EqualRect(&a.rect, &b.rect) && a.fill == b.fill && a.fill_alpha == b.fill_alpha && a.dot == b.dot &&
           a.outline == b.outline && a.outline_width == b.outline_width && a.dashed == b.dashed;
  }
};

struct BareNode {
  int parent;  // -1 for a top item; otherwise an earlier node
  std::wstring label;
};

// Everything the window shows at one time.
struct BareScreen {
  std::vector<std::vector<std::wstring>> cells;  // row by column
  std::vector<std::optional<COLORREF>> backgrounds;
  std::vector<int> selected;
  int focused = -1;
  std::vector<BareNode> nodes;
  int tree_caret = -1;
  std::wstring excerpt;
  DWORD mark_begin = 0, mark_end = 0;
  std::vector<BareBox> before, after;
};

class BareLayoutWindow {
 public:
  BareLayoutWindow(HINSTANCE instance, BarePlaces places, POINT at);
  ~BareLayoutWindow();
  BareLayoutWindow(const BareLayoutWindow&) = delete;
  BareLayoutWindow& operator=(const BareLayoutWindow&) = delete;

  HWND Handle() const { return window_; }
  HWND Rows() const { return rows_; }

  // Each shows its part of `screen`, which must live until it is painted;
  // the painting follows on the message loop.
  void ShowRows(const BareScreen& screen);
  void ShowTree(const BareScreen& screen);
  void ShowExcerpt(const BareScreen& screen);
  void ShowPictures(const BareScreen& screen);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK PictureProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnNotify(const NMHDR& header);
  void RebuildTree(const BareScreen& screen);

  BarePlaces places_;
  HWND window_ = nullptr;
  HWND tree_ = nullptr, rows_ = nullptr, excerpt_ = nullptr, before_ = nullptr, after_ = nullptr;
  const BareScreen* shown_ = nullptr;  // the rows the list asks about
  std::vector<int> tree_parents_;
  std::vector<std::wstring> tree_labels_;
  std::vector<HTREEITEM> tree_items_;
  std::vector<BareBox> before_boxes_, after_boxes_;
};

}  // namespace bench
