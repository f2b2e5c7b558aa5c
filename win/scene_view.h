#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>

#include "presenter/pictures.h"
#include "win/handles.h"
#include "win/window_class.h"

namespace win {

// The controls of the pictures beside the layout-file window's table, by
// their ids (apart from the window's own).
enum PictureControl : int {
  kPicturesFile = 300,
  kBeforeCaption,
  kBeforePicture,
  kAfterCaption,
  kAfterPicture,
  kTextureNote,
};

// Says which visible row of the table a click on a picture picks.
using RowPicker = std::function<void(std::size_t row)>;

// The game's texture images as GDI draws them with AlphaBlend: a DIB section
// of premultiplied BGRA for each image, made when first drawn and kept while
// the images come from the same texture library.
class TextureBitmaps {
 public:
  HBITMAP Of(const scene::Image& image);
  void Clear() { made_.clear(); }

 private:
  std::unordered_map<const scene::Image*, OwnedBitmap> made_;
};

// One picture, «Было» or «Станет», as a child window under its caption: the
// pictures presenter's shapes, the scene's look as scene/shapes.h describes
// it, scaled to fit and centred, drawn in WM_PAINT through a buffer. Its
// window text is its name for screen readers.
class ScenePicture final {
 public:
  ScenePicture(HWND parent, int caption_id, int id, const presenter::Pictures& pictures, scene::Version version,
               TextureBitmaps& bitmaps, RowPicker picked);
  ~ScenePicture();
  ScenePicture(const ScenePicture&) = delete;
  ScenePicture& operator=(const ScenePicture&) = delete;

  HWND Handle() const { return window_; }
  HWND Caption() const { return caption_; }
  // Where a canvas point is drawn in the control's client area.
  POINT ControlPoint(double x, double y) const;
  // Draws the scene again (the presenter has changed).
  void Refresh() const { InvalidateRect(window_, nullptr, FALSE); }

 private:
  friend LRESULT CALLBACK FormWindowProc<ScenePicture>(HWND, UINT, WPARAM, LPARAM);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void PaintBuffered(HDC target) const;
  void Paint(HDC dc, const RECT& client) const;
  void Pick(int x, int y) const;

  HWND caption_;
  HWND window_ = nullptr;
  const presenter::Pictures& pictures_;
  scene::Version version_;
  TextureBitmaps& bitmaps_;
  RowPicker picked_;
};

// The two pictures with their captions, the file they show and the texture
// note, as the layout-file window puts them beside its table. Owns the
// pictures presenter.
class ScenePane final {
 public:
  ScenePane(HWND parent, const presenter::Preview& preview, RowPicker picked);

  // Shows the picked row's file with its element highlighted (the first file
  // when none is picked); call it after every change of the preview too.
  void Show(std::optional<presenter::RowRef> picked);
  void SetFont(HFONT font) const;
  // Places the controls in an area of the parent's client area.
  void Place(const RECT& area, int text_height, int gap) const;
  // The width the pictures take at a height: a 16:9 «Станет» fits whole.
  static int WidthFor(int height, int text_height, int gap);

  const presenter::Pictures& pictures() const { return pictures_; }
  const ScenePicture& Picture(scene::Version version) const {
    return version == scene::Version::Before ? before_ : after_;
  }

 private:
  presenter::Pictures pictures_;
  TextureBitmaps bitmaps_;
  std::size_t library_ = 0;  // of the images bitmaps_ holds
  HWND file_;
  ScenePicture before_;
  ScenePicture after_;
  HWND note_;
};

}  // namespace win
