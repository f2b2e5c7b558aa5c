/*
 * Draws a scene's "before" and "after" pictures in two child windows, turns clicks on them into
 * table rows, and lays them out with captions, a file name and a note. ScenePane::Show updates the
 * presenter first and then invalidates the pictures that changed. The later WM_PAINT builds a
 * Placement from the current client size and draws the presenter's shapes through a memory bitmap.
 * Clicks take the same Placement backwards, so drawing and hit testing agree. Both pictures share
 * one presenter and one bitmap cache, which the pane owns and which must outlive them.
 */
#include "win/scene_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "win/control_states.h"
#include "win/text.h"

namespace win {
namespace {

constexpr wchar_t kPictureClass[] = L"CoordcalcScenePicture";
constexpr double kMargin = 6;  // pixels around the canvas: room for what lies just beyond it
// Far beyond any window, within what GDI coordinates take.
constexpr double kFarthest = 1 << 20;

COLORREF Native(const scene::Colour& colour) { return RGB(colour.red, colour.green, colour.blue); }

std::u16string Utf16(std::string_view utf8) { return FromUtf8(utf8); }

// Above the pictures, the file and a caption each; the note's two lines below.
int PictureHeight(int height, int text_height, int gap) { return std::max(0, (height - 5 * text_height - 5 * gap) / 2); }

// Runs for each picture, but the class is registered only the first time: the lookup finds it
// afterwards.
void RegisterPictureClass(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, kPictureClass, &existing)) return;
  WNDCLASSEXW picture_class{};
  picture_class.cbSize = sizeof picture_class;
  picture_class.style = CS_HREDRAW | CS_VREDRAW;
  picture_class.lpfnWndProc = FormWindowProc<ScenePicture>;
  picture_class.hInstance = instance;
  picture_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  picture_class.lpszClassName = kPictureClass;  // no background: WM_PAINT covers every pixel
  RegisterClassExW(&picture_class);
}

// The view need not end in a terminator, so its text is copied into a string that does.
// SS_NOPREFIX shows an ampersand as itself instead of underlining the next letter. The control has
// no size until ScenePane::Place gives it one.
HWND CreateStatic(HWND parent, int id, std::u16string_view text, DWORD style) {
  const std::u16string terminated(text);
  return CreateWindowExW(0, L"STATIC", Wide(terminated), WS_CHILD | WS_VISIBLE | SS_NOPREFIX | style, 0, 0, 0, 0,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

// Canvas units to client pixels: the canvas scaled to fit, centred.
struct Placement {
  double scale, left, top;

  // The tighter direction decides the scale. A 1600 by 900 canvas in an 812 by 462 client gives
  // min(800 / 1600, 450 / 900) = 0.5, with left and top both 6. The lower bound of 0.01 keeps the
  // scale positive when the client is smaller than its margins, so CanvasX and CanvasY can divide
  // by it.
  static Placement In(const RECT& client, const scene::Canvas& canvas) {
    const double width = client.right - client.left, height = client.bottom - client.top;
    const double scale =
        std::max(0.01, std::min((width - 2 * kMargin) / canvas.width, (height - 2 * kMargin) / canvas.height));
    return {scale, (width - canvas.width * scale) / 2, (height - canvas.height * scale) / 2};
  }
  // Clamped before rounding, so that the conversion to int cannot overflow however far out a shape
  // lies.
  static int Pixel(double at) { return static_cast<int>(std::lround(std::clamp(at, -kFarthest, kFarthest))); }
  POINT At(double x, double y) const { return {Pixel(left + x * scale), Pixel(top + y * scale)}; }
  // Rounds both corners rather than a corner and a size, so shapes that share a canvas edge meet
  // on the same pixel instead of leaving a gap.
  RECT Of(const scene::Rect& r) const {
    const POINT corner = At(r.left, r.top), opposite = At(r.Right(), r.Bottom());
    // At least a pixel each way, however small at this scale.
    return {corner.x, corner.y, std::max(opposite.x, corner.x + 1), std::max(opposite.y, corner.y + 1)};
  }
  // The inverse of At without rounding; a click in the margin gives a value outside the canvas,
  // such as a negative one.
  double CanvasX(int x) const { return (x - left) / scale; }
  double CanvasY(int y) const { return (y - top) / scale; }
};

// The pens of one painting, each made when a shape first asks for its look.
class Pens {
 public:
  // The handle belongs to made_ and is valid while this object lives, so it must be deselected
  // from the device context before then.
  HPEN For(const scene::Pen& look) {
    for (const auto& [made_look, pen] : made_)
      if (made_look == look) return pen.Get();
    const LOGBRUSH brush{BS_SOLID, Native(look.colour), 0};
    // The look's dashes in pen widths, as GDI counts a geometric pen's in logical units.
    const DWORD dashes[] = {static_cast<DWORD>(scene::kDashOn * look.width),
                            static_cast<DWORD>(scene::kDashOff * look.width)};
    // A geometric pen can be dashed at any width, where a cosmetic one is a single pixel wide.
    // Flat caps keep each dash at its given length; round or square ones would lengthen it by half
    // the pen width at both ends and close up the gaps.
    const DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER | (look.dashed ? PS_USERSTYLE : PS_SOLID);
    // ExtCreatePen wants a count of 0 and no array unless the style is PS_USERSTYLE.
    made_.emplace_back(look, OwnedPen(ExtCreatePen(style, look.width, &brush, look.dashed ? 2 : 0,
                                                   look.dashed ? dashes : nullptr)));
    return made_.back().second.Get();
  }

 private:
  std::vector<std::pair<scene::Pen, OwnedPen>> made_;
};

// Translucent fills: one pixel of the colour, stretched over the rectangle by AlphaBlend.
class Tinter {
 public:
  explicit Tinter(HDC like) : dc_(CreateCompatibleDC(like)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    // If the bitmap cannot be made, bits_ stays null and Fill draws nothing.
    pixel_.Reset(CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<std::uint8_t*>(bits);
    selected_.emplace(dc_.Get(), pixel_.Get());
  }

  // Blends by the constant alpha: red 200 at alpha 51 over red 100 gives 200 * 51 / 255 + 100 *
  // 204 / 255 = 120.
  void Fill(HDC target, const RECT& r, COLORREF colour, BYTE alpha) const {
    if (bits_ == nullptr || alpha == 0) return;
    // GDI may still hold an earlier blend in its batch; it has to finish reading the pixel before
    // the pixel is overwritten directly.
    GdiFlush();
    // A 32-bit DIB stores blue first. The fourth byte has no effect here, as the blend does not
    // ask for AC_SRC_ALPHA.
    bits_[0] = GetBValue(colour);
    bits_[1] = GetGValue(colour);
    bits_[2] = GetRValue(colour);
    bits_[3] = 255;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
    AlphaBlend(target, r.left, r.top, r.right - r.left, r.bottom - r.top, dc_.Get(), 0, 0, 1, 1, blend);
  }

 private:
  OwnedMemoryContext dc_;
  OwnedBitmap pixel_;
  std::uint8_t* bits_ = nullptr;
  // Declared last so that it is destroyed first, ending the selection before the bitmap and the
  // context go. It is optional because the bitmap is made only in the constructor's body.
  std::optional<Selected> selected_;
};

// A texture's piece of its image, stretched over the rectangle, its alpha kept.
void DrawTexture(HDC target, const RECT& r, HBITMAP image, const scene::TexturePiece& piece) {
  const OwnedMemoryContext source(CreateCompatibleDC(target));
  const Selected selected(source.Get(), image);
  // AC_SRC_ALPHA expects colours already multiplied by their alpha, which is how
  // TextureBitmaps::Of stores them.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The piece is cut to whole image pixels, at least one each way: a width of 0.4 becomes 0 and is
  // raised to 1.
  AlphaBlend(target, r.left, r.top, r.right - r.left, r.bottom - r.top, source.Get(),
             static_cast<int>(piece.source.left), static_cast<int>(piece.source.top),
             std::max(1, static_cast<int>(piece.source.width)), std::max(1, static_cast<int>(piece.source.height)),
             blend);
}

}  // namespace

// The cache is keyed by the image's address, so it must be cleared when the library changes: a new
// image could turn up at an old address. The cache owns the returned bitmap, which is valid until
// Clear. A bitmap that could not be made is remembered as empty too and is not tried again before
// then.
HBITMAP TextureBitmaps::Of(const scene::Image& image) {
  if (const auto made = made_.find(&image); made != made_.end()) return made->second.Get();
  BITMAPINFO info{};
  // A negative height: rows top to bottom, as the image has them.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), image.width, -image.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  OwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (bitmap) {
    auto* out = static_cast<std::uint8_t*>(bits);
    // Rows of 32-bit pixels need no padding, so one index serves both buffers; rgba must hold
    // width * height * 4 bytes. Red and blue change places, and each colour is multiplied by
    // alpha: 200 at alpha 128 is stored as 100.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
      const unsigned alpha = image.rgba[i + 3];
      out[i] = static_cast<std::uint8_t>(image.rgba[i + 2] * alpha / 255);
      out[i + 1] = static_cast<std::uint8_t>(image.rgba[i + 1] * alpha / 255);
      out[i + 2] = static_cast<std::uint8_t>(image.rgba[i] * alpha / 255);
      out[i + 3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return made_.emplace(&image, std::move(bitmap)).first->second.Get();
}

ScenePicture::ScenePicture(HWND parent, int caption_id, int id, const presenter::Pictures& pictures,
                           scene::Version version, TextureBitmaps& bitmaps, RowPicker picked)
    : caption_(CreateStatic(parent, caption_id, Utf16(presenter::TextsOf(version).caption), SS_LEFTNOWORDWRAP)),
      pictures_(pictures),
      version_(version),
      bitmaps_(bitmaps),
      picked_(std::move(picked)) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  RegisterPictureClass(instance);
  const std::u16string name = Utf16(presenter::TextsOf(version).accessible_name);
  // The returned handle is not kept here: `this` travels as the creation parameter to
  // FormWindowProc<ScenePicture>, which as a friend can reach window_ and HandleMessage.
  CreateWindowExW(0, kPictureClass, Wide(name), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
}

ScenePicture::~ScenePicture() {
  // When the parent is destroyed first, WM_NCDESTROY has already cleared window_, so a dead handle
  // is not destroyed again. The caption is left to the parent.
  if (window_ != nullptr) DestroyWindow(window_);
}

POINT ScenePicture::ControlPoint(double x, double y) const {
  RECT client{};
  GetClientRect(window_, &client);
  return Placement::In(client, pictures_.scene().CanvasIn(version_)).At(x, y);
}

LRESULT ScenePicture::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // Kept aside because WM_NCDESTROY clears window_ while DefWindowProcW below still needs the
  // handle.
  const HWND window = window_;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      const HDC dc = BeginPaint(window_, &paint);
      PaintBuffered(dc);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      // The sender supplies the device context, so there is no BeginPaint or EndPaint.
      PaintBuffered(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_LBUTTONDOWN:
      // The coordinates are signed 16-bit values: without the cast to short, -1 would arrive as
      // 65535.
      Pick(static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Drawn into a bitmap first and copied at once: no flicker while the
// elements are drawn one over another.
void ScenePicture::PaintBuffered(HDC target) const {
  RECT client{};
  GetClientRect(window_, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  const OwnedMemoryContext buffer(CreateCompatibleDC(target));
  // Made compatible with the target, not with the new memory context, whose initial bitmap is
  // monochrome.
  const OwnedBitmap pixels(CreateCompatibleBitmap(target, client.right, client.bottom));
  if (!buffer || !pixels) return;
  const Selected selected(buffer.Get(), pixels.Get());
  Paint(buffer.Get(), client);
  BitBlt(target, 0, 0, client.right, client.bottom, buffer.Get(), 0, 0, SRCCOPY);
}

// The pictures presenter's shapes, bottom to top.
void ScenePicture::Paint(HDC dc, const RECT& client) const {
  const OwnedBrush background(CreateSolidBrush(Native(scene::kBackground)));
  FillRect(dc, &client, background.Get());
  const Placement placement = Placement::In(client, pictures_.scene().CanvasIn(version_));
  Pens pens;
  const Tinter tinter(dc);
  for (const scene::Shape& shape : pictures_.Shapes(version_)) {
    const scene::Style& style = shape.style;
    if (shape.kind == scene::ShapeKind::EdgeDot) {
      const POINT at = placement.At(shape.rect.left, shape.rect.top);
      // In pixels, not canvas units: dots keep their size at every scale. Only the left and top of
      // the shape's rectangle count, as the dot's centre.
      const int radius = static_cast<int>(scene::kDotRadius);
      const OwnedBrush fill(CreateSolidBrush(Native(style.fill)));
      const Selected no_pen(dc, GetStockObject(NULL_PEN));
      const Selected brush(dc, fill.Get());
      // GDI leaves out the right and bottom edges: one more each way for a round dot.
      Ellipse(dc, at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
      continue;
    }
    const RECT target = placement.Of(shape.rect);
    if (shape.kind == scene::ShapeKind::Texture) {
      DrawTexture(dc, target, bitmaps_.Of(*shape.texture->image), *shape.texture);
      continue;
    }
    // An opaque fill needs no blending. With alpha 0 the tinter draws nothing, which leaves just
    // the outline, if there is one.
    if (style.fill_alpha == 255) {
      const OwnedBrush fill(CreateSolidBrush(Native(style.fill)));
      FillRect(dc, &target, fill.Get());
    } else {
      tinter.Fill(dc, target, Native(style.fill), style.fill_alpha);
    }
    if (style.pen) {
      // Rectangle also fills with the current brush; the null brush keeps the fill drawn above
      // visible.
      const Selected no_brush(dc, GetStockObject(NULL_BRUSH));
      const Selected pen(dc, pens.For(*style.pen));
      Rectangle(dc, target.left, target.top, target.right, target.bottom);
    }
  }
}

// A point where the presenter finds no row is ignored.
void ScenePicture::Pick(int x, int y) const {
  RECT client{};
  GetClientRect(window_, &client);
  const Placement placement = Placement::In(client, pictures_.scene().CanvasIn(version_));
  if (const std::optional<std::size_t> row = pictures_.RowAt(version_, placement.CanvasX(x), placement.CanvasY(y)))
    picked_(*row);
}

ScenePane::ScenePane(HWND parent, const presenter::Preview& preview, RowPicker picked)
    : pictures_(preview, scene::DecodeDds),
      file_(CreateStatic(parent, kPicturesFile, u"", SS_LEFTNOWORDWRAP)),
      before_(parent, kBeforeCaption, kBeforePicture, pictures_, scene::Version::Before, bitmaps_, picked),
      after_(parent, kAfterCaption, kAfterPicture, pictures_, scene::Version::After, bitmaps_, picked),
      note_(CreateStatic(parent, kTextureNote, u"", SS_LEFT)) {}

// The presenter goes first, since everything below reads its new state. The cache is cleared
// before the pictures are invalidated, so the next painting makes its bitmaps from the new
// library's images.
void ScenePane::Show(std::optional<presenter::RowRef> picked) {
  pictures_.Show(picked);
  const std::size_t library = pictures_.Library();
  if (std::exchange(library_, library) != library) bitmaps_.Clear();
  SetTextIfNew(file_, Utf16(pictures_.FileName()));
  SetTextIfNew(note_, Utf16(pictures_.TextureNote()));
  if (pictures_.Changed(scene::Version::Before)) before_.Refresh();
  if (pictures_.Changed(scene::Version::After)) after_.Refresh();
}

void ScenePane::SetFont(HFONT font) const {
  for (const HWND control : {file_, before_.Caption(), after_.Caption(), note_})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// With a height of 700, text of 16 and a gap of 4, each picture is (700 - 80 - 20) / 2 = 300 high,
// and the width is 300 * 16 / 9 + 12, cut to 545.
int ScenePane::WidthFor(int height, int text_height, int gap) {
  return static_cast<int>(PictureHeight(height, text_height, gap) * 16.0 / 9.0 + 2 * kMargin);
}

void ScenePane::Place(const RECT& area, int text_height, int gap) const {
  const int width = area.right - area.left;
  const int picture = PictureHeight(area.bottom - area.top, text_height, gap);
  int top = area.top;
  // Each call moves `top` past the control and a gap, so the order of the calls is the order on
  // screen.
  const auto put = [&](HWND control, int height) {
    MoveWindow(control, area.left, top, width, height, TRUE);
    top += height + gap;
  };
  put(file_, text_height);
  put(before_.Caption(), text_height);
  put(before_.Handle(), picture);
  put(after_.Caption(), text_height);
  put(after_.Handle(), picture);
  // The note takes what is left, two text lines when the area is high enough; in a lower one the
  // height stops at 0 instead of going negative.
  MoveWindow(note_, area.left, top, width, std::max(0, static_cast<int>(area.bottom) - top), TRUE);
}

}  // namespace win
