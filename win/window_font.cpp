#include "win/window_font.h"

#include "shell/density.h"
#include "win/resource_ids.h"

namespace win {
namespace {

bool bundled_face_loaded = false;

}  // namespace

bool LoadBundledFace(HINSTANCE instance) {
  HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(COORDCALC_WINDOW_FACE), RT_RCDATA);
  if (resource == nullptr) return false;
  HGLOBAL loaded = LoadResource(instance, resource);
  void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr) return false;
  DWORD faces = 0;
  // The face stays registered until the process ends.
  bundled_face_loaded = AddFontMemResourceEx(data, SizeofResource(instance, resource), nullptr, &faces) != nullptr &&
                        faces > 0;
  return bundled_face_loaded;
}

WindowFont::WindowFont(UINT dots_per_inch) {
  const int height = shell::FontPixelHeight(8, static_cast<int>(dots_per_inch));
  // A negative height asks for that character height, as 8 pt does. The
  // bundled face has no hints for its glyphs: drawn smoothed (ClearType, as
  // Windows draws by default) its thin strokes stay whole.
  font_.Reset(CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      bundled_face_loaded ? L"Coordcalc Tahoma" : L"Tahoma"));
  selected_.emplace(measuring_.Get(), font_.Get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(measuring_.Get(), &metrics);
  text_height_ = metrics.tmHeight;
}

int WindowFont::TextWidth(std::u16string_view text) const {
  SIZE size{};
  GetTextExtentPoint32W(measuring_.Get(), reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                        &size);
  return size.cx;
}

int LineHeightOf(HFONT font) {
  const OwnedMemoryContext measuring(CreateCompatibleDC(nullptr));
  const Selected selected(measuring.Get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(measuring.Get(), &metrics);
  return metrics.tmHeight;
}

}  // namespace win
