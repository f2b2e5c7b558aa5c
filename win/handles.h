#pragma once

#include <windows.h>

#include <utility>

namespace win {

// One system handle and the call that gives it back: moved, never copied,
// freed when its owner goes. A null handle is no handle.
template <class Handle, auto Free>
class Owned {
 public:
  Owned() = default;
  explicit Owned(Handle handle) : handle_(handle) {}
  ~Owned() { Reset(); }
  Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, Handle{});
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  Handle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Handle{}; }
  // Hands the handle to a new owner (a window that destroys its menu bar with itself).
  Handle Release() { return std::exchange(handle_, Handle{}); }
  void Reset(Handle handle = Handle{}) {
    if (handle_ != Handle{}) Free(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_{};
};

namespace detail {
inline void DeleteGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void DeleteMemoryContext(HDC dc) { DeleteDC(dc); }
inline void DestroyMenuHandle(HMENU menu) { DestroyMenu(menu); }
inline void DestroyKeyTable(HACCEL keys) { DestroyAcceleratorTable(keys); }
inline void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }
inline void CloseSearch(HANDLE search) { FindClose(search); }
inline void FreeLocal(void* memory) { LocalFree(memory); }
inline void CloseRegistryKey(HKEY key) { RegCloseKey(key); }
}  // namespace detail

using OwnedFont = Owned<HFONT, detail::DeleteGdiObject>;
using OwnedBrush = Owned<HBRUSH, detail::DeleteGdiObject>;
using OwnedPen = Owned<HPEN, detail::DeleteGdiObject>;
using OwnedBitmap = Owned<HBITMAP, detail::DeleteGdiObject>;
using OwnedMemoryContext = Owned<HDC, detail::DeleteMemoryContext>;
using OwnedMenu = Owned<HMENU, detail::DestroyMenuHandle>;
using OwnedKeyTable = Owned<HACCEL, detail::DestroyKeyTable>;
using OwnedKernelHandle = Owned<HANDLE, detail::CloseKernelHandle>;
using OwnedSearch = Owned<HANDLE, detail::CloseSearch>;  // a folder's listing (FindFirstFileW)
using OwnedLocalMemory = Owned<void*, detail::FreeLocal>;
using OwnedRegistryKey = Owned<HKEY, detail::CloseRegistryKey>;

// A window's device context, fetched for a while and released to it.
class WindowContext {
 public:
  explicit WindowContext(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowContext() { ReleaseDC(window_, dc_); }
  WindowContext(const WindowContext&) = delete;
  WindowContext& operator=(const WindowContext&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// An object selected into a device context while this lives; the one it
// replaced goes back after.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), replaced_(SelectObject(dc, object)) {}
  ~Selected() { SelectObject(dc_, replaced_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ replaced_;
};

// A COM interface pointer, released when its owner goes.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller holds.
  explicit ComPtr(Interface* adopted) : pointer_(adopted) {}
  ~ComPtr() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  Interface* operator->() const { return pointer_; }
  Interface* Get() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For a call that gives a new reference: the pointer it fills.
  Interface** Put() { return &pointer_; }
  void** PutVoid() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace win
