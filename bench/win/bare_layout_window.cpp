/*
 * Shows a prepared BareScreen in a plain Win32 window: a tree, a list, a read-only excerpt and two
 * pictures. The constructor creates every control, and WindowProcedure ties the window handle to
 * the object while CreateWindowExW is still running. The tree and the excerpt are given their
 * texts, whereas the list asks for its texts and row colours through WM_NOTIFY as it draws. Those
 * answers come from the screen last passed to ShowRows, which is kept by pointer and must outlive
 * its use. The pictures paint from box vectors owned by the object, reached through each picture's
 * user data.
 */
#include "bare_layout_window.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace bench {
namespace {

constexpr wchar_t kWindowClass[] = L"bare_layout_window";
constexpr wchar_t kPictureClass[] = L"bare_layout_picture";
constexpr COLORREF kPictureBackground = RGB(0xe8, 0xe8, 0xe8);

// Both classes are registered together, so finding the first means the second was handled too, and
// a further window in the process reuses them.
void RegisterClasses(HINSTANCE instance, WNDPROC window, WNDPROC picture) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  if (GetClassInfoExW(instance, kWindowClass, &known)) return;
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = window;
  form.hInstance = instance;
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A class brush may be a system colour index plus one. The one is added so that index 0 can be
  // told from a null brush.
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kWindowClass;
  RegisterClassExW(&form);
  WNDCLASSEXW drawn = form;
  drawn.lpfnWndProc = picture;
  drawn.hbrBackground = nullptr;  // WM_PAINT covers every pixel
  drawn.lpszClassName = kPictureClass;
  RegisterClassExW(&drawn);
}

// Places are corner coordinates, while CreateWindowExW wants a width and height, hence the
// subtractions. A null font skips WM_SETFONT, as for the pictures, which draw no text.
HWND Child(HWND parent, const wchar_t* window_class, DWORD style, DWORD ex_style, const RECT& place, HFONT font) {
  HWND child = CreateWindowExW(ex_style, window_class, L"", WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  if (font != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// Translucent fills: one pixel of the colour, stretched over a rectangle by AlphaBlend.
class Blender {
 public:
  explicit Blender(HDC like) : source_(CreateCompatibleDC(like)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    // A DIB section gives direct access to the pixel's bytes, so a new colour needs four writes
    // and no new GDI object. If it can't be made, `bits` stays null and Fill does nothing.
    pixel_.Reset(CreateDIBSection(source_.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bgra_ = static_cast<std::uint8_t*>(bits);
    SelectObject(source_.Get(), pixel_.Get());
  }

  void Fill(HDC target, const RECT& r, COLORREF colour, BYTE alpha) const {
    if (bgra_ == nullptr) return;
    GdiFlush();  // the pixel may still be drawn from
    // The DIB stores blue first, whereas a COLORREF keeps red in its lowest byte, so the channels
    // are placed one by one.
    bgra_[0] = GetBValue(colour);
    bgra_[1] = GetGValue(colour);
    bgra_[2] = GetRValue(colour);
    bgra_[3] = 255;
    // The last 0 makes AlphaBlend ignore the pixel's own alpha, so `alpha` alone sets the
    // strength. At 128, a channel of 200 over 100 gives about 150.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
    AlphaBlend(target, r.left, r.top, r.right - r.left, r.bottom - r.top, source_.Get(), 0, 0, 1, 1, blend);
  }

 private:
  // The memory context goes first, and the pixel's bitmap with it out of its hold.
  win::OwnedBitmap pixel_;
  win::OwnedMemoryContext source_;
  std::uint8_t* bgra_ = nullptr;
};

// A dot is a filled ellipse without a border, and its alpha and outline are ignored. Other boxes
// are filled first and outlined second, so the fill can't cover the outline.
void Draw(HDC dc, const Blender& blender, const BareBox& box) {
  if (box.dot) {
    const win::OwnedBrush fill(CreateSolidBrush(box.fill));
    const win::Selected no_pen(dc, GetStockObject(NULL_PEN));
    const win::Selected brush(dc, fill.Get());
    Ellipse(dc, box.rect.left, box.rect.top, box.rect.right, box.rect.bottom);
    return;
  }
  // Full opacity takes the plain FillRect, an alpha of 0 draws no fill, and values between go
  // through the blender.
  if (box.fill_alpha == 255) {
    const win::OwnedBrush fill(CreateSolidBrush(box.fill));
    FillRect(dc, &box.rect, fill.Get());
  } else if (box.fill_alpha != 0) {
    blender.Fill(dc, box.rect, box.fill, box.fill_alpha);
  }
  if (box.outline) {
    // GDI dashes a PS_DASH pen only up to a width of 1; a wider one comes out solid.
    const win::OwnedPen outline(CreatePen(box.dashed ? PS_DASH : PS_SOLID, box.outline_width, *box.outline));
    const win::Selected pen(dc, outline.Get());
    // Rectangle also fills its inside with the current brush. The null brush keeps the fill drawn
    // above visible.
    const win::Selected no_brush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, box.rect.left, box.rect.top, box.rect.right, box.rect.bottom);
  }
}

// Drawn into a bitmap and copied at once, so that the boxes do not flicker.
void Paint(HWND picture, HDC target, const std::vector<BareBox>& boxes) {
  RECT client{};
  GetClientRect(picture, &client);
  const win::OwnedMemoryContext buffer(CreateCompatibleDC(target));
  // Made compatible with the target, not with `buffer`: a new memory context holds a monochrome
  // bitmap, and a bitmap matched to it would lose the colours.
  const win::OwnedBitmap pixels(CreateCompatibleBitmap(target, client.right, client.bottom));
  const win::Selected selected(buffer.Get(), pixels.Get());
  const win::OwnedBrush background(CreateSolidBrush(kPictureBackground));
  FillRect(buffer.Get(), &client, background.Get());
  const Blender blender(buffer.Get());
  // Drawn in vector order, so later boxes lie over earlier ones.
  for (const BareBox& box : boxes) Draw(buffer.Get(), blender, box);
  BitBlt(target, 0, 0, client.right, client.bottom, buffer.Get(), 0, 0, SRCCOPY);
}

// Column i is inserted at index i, and OnNotify uses that same index to find the text in a row's
// cells.
void AddColumns(HWND list, const std::vector<BareColumn>& columns) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = columns[i].right_aligned ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.cx = columns[i].width;
    column.pszText = const_cast<wchar_t*>(columns[i].header.c_str());
    ListView_InsertColumn(list, static_cast<int>(i), &column);
  }
}

}  // namespace

BareLayoutWindow::BareLayoutWindow(HINSTANCE instance, BarePlaces places, POINT at) : places_(std::move(places)) {
  RegisterClasses(instance, WindowProcedure, PictureProcedure);
  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  // Grows the wanted client size to the outer size. The left and top can turn negative, so the
  // window's width is right minus left, not right alone.
  RECT frame{0, 0, places_.client.cx, places_.client.cy};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  // The handle isn't taken from the return value: `this` travels as the creation parameter, and
  // WindowProcedure sets window_ from it before the call returns. The child controls below rely on
  // that.
  CreateWindowExW(0, kWindowClass, L"bare_layout_window", kStyle, at.x, at.y, frame.right - frame.left,
                  frame.bottom - frame.top, nullptr, nullptr, instance, this);

  tree_ = Child(window_, WC_TREEVIEWW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                WS_EX_CLIENTEDGE, places_.tree, places_.font);
  // With LVS_OWNERDATA the list stores no texts, just a row count, and requests each text it needs
  // by LVN_GETDISPINFO.
  rows_ = Child(window_, WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE,
                places_.rows, places_.font);
  ListView_SetExtendedListViewStyle(rows_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  AddColumns(rows_, places_.columns);
  excerpt_ = Child(window_, L"EDIT", WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_NOHIDESEL | ES_AUTOHSCROLL,
                   WS_EX_CLIENTEDGE, places_.excerpt, places_.fixed_font);
  // Counted in dialog units, a quarter of an average character's width each, so 16 puts a stop at
  // every fourth character.
  const DWORD tab_stop = 16;
  SendMessageW(excerpt_, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab_stop));
  before_ = Child(window_, kPictureClass, 0, 0, places_.before, nullptr);
  after_ = Child(window_, kPictureClass, 0, 0, places_.after, nullptr);
  // The pictures keep the addresses of these two members, so the object must stay where it is
  // while the window lives. Set before ShowWindow, so that the first paint finds them.
  SetWindowLongPtrW(before_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&before_boxes_));
  SetWindowLongPtrW(after_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&after_boxes_));
  ShowWindow(window_, SW_SHOWNOACTIVATE);
}

// If the window was closed earlier, WM_NCDESTROY has already cleared window_ and nothing is
// destroyed twice. Destroying it takes the child controls along.
BareLayoutWindow::~BareLayoutWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void BareLayoutWindow::ShowRows(const BareScreen& screen) {
  // Stored before the list is told to redraw, because its requests for texts read from this
  // pointer. The caller must keep the screen alive and in place until another one is shown.
  shown_ = &screen;
  const int count = static_cast<int>(screen.cells.size());
  // The same count keeps the list as it is: its texts are new all the same.
  if (ListView_GetItemCount(rows_) == count)
    InvalidateRect(rows_, nullptr, FALSE);
  else
    ListView_SetItemCountEx(rows_, count, LVSICF_NOSCROLL);
  // Index -1 addresses all rows at once, which clears the old selection and focus before the new
  // ones are set.
  ListView_SetItemState(rows_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (const int row : screen.selected) ListView_SetItemState(rows_, row, LVIS_SELECTED, LVIS_SELECTED);
  // A negative index means that no row has the focus, and the list is then not scrolled.
  if (screen.focused >= 0) {
    ListView_SetItemState(rows_, screen.focused, LVIS_FOCUSED, LVIS_FOCUSED);
    ListView_EnsureVisible(rows_, screen.focused, FALSE);
  }
}

// The same items take only their new labels, so that the tree keeps what is
// open and where it is scrolled; other items are made anew.
void BareLayoutWindow::ShowTree(const BareScreen& screen) {
  // Only the shape is compared: the same number of nodes with the same parent at each index.
  // Parents -1, 0, 0 match again even if all three labels differ. The sizes are checked first
  // because std::equal reads as many stored parents as there are new nodes.
  const bool same = screen.nodes.size() == tree_parents_.size() &&
                    std::equal(screen.nodes.begin(), screen.nodes.end(), tree_parents_.begin(),
                               [](const BareNode& node, int parent) { return node.parent == parent; });
  if (!same) return RebuildTree(screen);
  for (std::size_t i = 0; i < screen.nodes.size(); ++i) {
    // An unchanged label costs one comparison and no message to the control.
    if (screen.nodes[i].label == tree_labels_[i]) continue;
    tree_labels_[i] = screen.nodes[i].label;
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = tree_items_[i];
    item.pszText = const_cast<wchar_t*>(tree_labels_[i].c_str());
    TreeView_SetItem(tree_, &item);
  }
  if (screen.tree_caret >= 0) TreeView_SelectItem(tree_, tree_items_[static_cast<std::size_t>(screen.tree_caret)]);
}

void BareLayoutWindow::RebuildTree(const BareScreen& screen) {
  // Stops the tree from repainting after every insertion. It is turned on again at the end,
  // followed by a full repaint.
  SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(tree_);
  tree_parents_.clear();
  tree_labels_.clear();
  tree_items_.clear();
  for (const BareNode& node : screen.nodes) {
    TVINSERTSTRUCTW insert{};
    // A parent is looked up among the items already inserted, so it must come before its children
    // in `nodes`. A negative parent marks a top-level node.
    insert.hParent = node.parent < 0 ? TVI_ROOT : tree_items_[static_cast<std::size_t>(node.parent)];
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(node.label.c_str());
    tree_items_.push_back(TreeView_InsertItem(tree_, &insert));
    tree_parents_.push_back(node.parent);
    tree_labels_.push_back(node.label);
  }
  // Two levels open, as the layout-file window shows a new tree.
  for (std::size_t i = 0; i < screen.nodes.size(); ++i) {
    const int parent = screen.nodes[i].parent;
    // Opens nodes that have no parent or whose parent has none. With parents -1, 0, 1, nodes 0 and
    // 1 are opened and node 2 is not.
    if (parent < 0 || screen.nodes[static_cast<std::size_t>(parent)].parent < 0)
      TreeView_Expand(tree_, tree_items_[i], TVE_EXPAND);
  }
  // Selecting an item also expands its collapsed ancestors, so a deep caret can open more than the
  // two levels.
  if (screen.tree_caret >= 0) TreeView_SelectItem(tree_, tree_items_[static_cast<std::size_t>(screen.tree_caret)]);
  SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(tree_, nullptr, TRUE);
}

void BareLayoutWindow::ShowExcerpt(const BareScreen& screen) {
  // The text goes in first, because replacing it resets the selection that the next message sets.
  SetWindowTextW(excerpt_, screen.excerpt.c_str());
  SendMessageW(excerpt_, EM_SETSEL, screen.mark_begin, screen.mark_end);
  // EM_SETSEL doesn't scroll by itself; this brings the marked part into view.
  SendMessageW(excerpt_, EM_SCROLLCARET, 0, 0);
}

void BareLayoutWindow::ShowPictures(const BareScreen& screen) {
  // std::exchange stores the new boxes and returns the old ones, so the comparison is between old
  // and new. Equal boxes cause no repaint. The vector keeps its address, so the picture's pointer
  // to it stays valid.
  if (std::exchange(before_boxes_, screen.before) != screen.before) InvalidateRect(before_, nullptr, FALSE);
  if (std::exchange(after_boxes_, screen.after) != screen.after) InvalidateRect(after_, nullptr, FALSE);
}

LRESULT BareLayoutWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != rows_ || shown_ == nullptr) return 0;
  if (header.code == LVN_GETDISPINFOW) {
    // The control reads the answer from this same structure, so the const has to be cast away to
    // write to it.
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
    // The row is checked against the cells, but the column index is used as it comes, so each row
    // must hold a text for every column. The list gets a pointer into the screen, not a copy.
    if ((item.mask & LVIF_TEXT) != 0 && item.iItem >= 0 && static_cast<std::size_t>(item.iItem) < shown_->cells.size())
      item.pszText = const_cast<wchar_t*>(
          shown_->cells[static_cast<std::size_t>(item.iItem)][static_cast<std::size_t>(item.iSubItem)].c_str());
    return 0;
  }
  if (header.code != NM_CUSTOMDRAW) return 0;
  auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(const_cast<NMHDR&>(header));
  // Custom drawing goes by stages: without this answer to the first one, the list would send no
  // notice for single rows.
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  // There may be fewer backgrounds than rows. Rows past the end, or with an empty entry, keep the
  // control's own colours.
  if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && draw.nmcd.dwItemSpec < shown_->backgrounds.size())
    if (const std::optional<COLORREF> colour = shown_->backgrounds[draw.nmcd.dwItemSpec]) {
      draw.clrTextBk = *colour;
      draw.clrText = RGB(0, 0, 0);
    }
  return CDRF_DODEFAULT;
}

LRESULT CALLBACK BareLayoutWindow::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // WM_NCCREATE brings the pointer given to CreateWindowExW. Messages that arrive before it find
  // no stored object and get the default handling.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<BareLayoutWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<BareLayoutWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr && message == WM_NOTIFY) return self->OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
  // A read-only edit control asks for its colours with WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT.
  if (self != nullptr && message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lparam) == self->excerpt_) {
    // The read-only excerpt looks like a text field.
    SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_WINDOW));
    // The system owns this brush, so it must not be deleted.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  // The window's last message. Clearing the handle here keeps the destructor from using one that
  // no longer exists.
  if (self != nullptr && message == WM_NCDESTROY) self->window_ = nullptr;
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK BareLayoutWindow::PictureProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Claims the background as erased. Paint covers the whole client area, and a separate erase
  // would flicker.
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return DefWindowProcW(window, message, wparam, lparam);
  PAINTSTRUCT paint{};
  // BeginPaint and EndPaint run even when no boxes are set yet, since they validate the area;
  // otherwise WM_PAINT would keep coming.
  const HDC dc = BeginPaint(window, &paint);
  if (const auto* boxes = reinterpret_cast<const std::vector<BareBox>*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
    Paint(window, dc, *boxes);
  EndPaint(window, &paint);
  return 0;
}

}  // namespace bench
