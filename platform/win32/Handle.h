#pragma once
// Owners for Windows handles: one uncopyable, movable type per kind of handle, each with
// the kind's own "no handle" value and its own way of closing.

#include <windows.h>

#include <cstdint>

namespace qv::win32 {

template <typename Traits>
class UniqueHandle {
 public:
  using Value = typename Traits::Value;

  UniqueHandle() noexcept : value_(Traits::Invalid()) {}
  explicit UniqueHandle(Value value) noexcept : value_(value) {}
  ~UniqueHandle() { Reset(); }

  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : value_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  Value Get() const noexcept { return value_; }
  bool Valid() const noexcept { return value_ != Traits::Invalid(); }
  explicit operator bool() const noexcept { return Valid(); }

  Value Release() noexcept {
    Value v = value_;
    value_ = Traits::Invalid();
    return v;
  }
  void Reset(Value value = Traits::Invalid()) noexcept {
    if (Valid()) Traits::Close(value_);
    value_ = value;
  }
  // For APIs that hand a new handle back through a pointer.
  Value* Receive() noexcept {
    Reset();
    return &value_;
  }

 private:
  Value value_;
};

// Process, thread and other kernel handles: no handle is null.
struct KernelHandleTraits {
  using Value = HANDLE;
  static Value Invalid() noexcept { return nullptr; }
  static void Close(Value v) noexcept { ::CloseHandle(v); }
};

// Files and tool-help snapshots: no handle is INVALID_HANDLE_VALUE.
struct FileHandleTraits {
  using Value = HANDLE;
  static Value Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Value v) noexcept { ::CloseHandle(v); }
};

struct FindHandleTraits {
  using Value = HANDLE;
  static Value Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Value v) noexcept { ::FindClose(v); }
};

struct RegistryKeyTraits {
  using Value = HKEY;
  static Value Invalid() noexcept { return nullptr; }
  static void Close(Value v) noexcept { ::RegCloseKey(v); }
};

struct WindowTraits {
  using Value = HWND;
  static Value Invalid() noexcept { return nullptr; }
  static void Close(Value v) noexcept { ::DestroyWindow(v); }
};

struct MenuTraits {
  using Value = HMENU;
  static Value Invalid() noexcept { return nullptr; }
  static void Close(Value v) noexcept { ::DestroyMenu(v); }
};

// Fonts, pens, brushes and bitmaps.
template <typename Object>
struct GdiObjectTraits {
  using Value = Object;
  static Value Invalid() noexcept { return nullptr; }
  static void Close(Value v) noexcept { ::DeleteObject(v); }
};

// A COM interface pointer that holds one reference.
template <typename Interface>
struct ComTraits {
  using Value = Interface*;
  static Value Invalid() noexcept { return nullptr; }
  static void Close(Value v) noexcept { v->Release(); }
};

using KernelHandle = UniqueHandle<KernelHandleTraits>;
using FileHandle = UniqueHandle<FileHandleTraits>;
using FindHandle = UniqueHandle<FindHandleTraits>;
using RegistryKey = UniqueHandle<RegistryKeyTraits>;
using OwnedWindow = UniqueHandle<WindowTraits>;
using MenuHandle = UniqueHandle<MenuTraits>;
using OwnedFont = UniqueHandle<GdiObjectTraits<HFONT>>;
using OwnedPen = UniqueHandle<GdiObjectTraits<HPEN>>;
using OwnedBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using OwnedBitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
template <typename Interface>
using ComPtr = UniqueHandle<ComTraits<Interface>>;

// For interface queries, which hand the pointer back as void**.
template <typename Interface>
void** ReceiveInterface(ComPtr<Interface>& pointer) noexcept {
  return reinterpret_cast<void**>(pointer.Receive());
}

// An object selected into a device context for the owner's lifetime; the one it replaced
// is selected again at the end.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(::SelectObject(dc, object)) {}
  ~SelectedObject() { ::SelectObject(dc_, previous_); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The screen's device context, or a window's, while the owner lives.
class WindowDeviceContext {
 public:
  explicit WindowDeviceContext(HWND window) noexcept : window_(window), dc_(::GetDC(window)) {}
  ~WindowDeviceContext() {
    if (dc_) ::ReleaseDC(window_, dc_);
  }
  WindowDeviceContext(const WindowDeviceContext&) = delete;
  WindowDeviceContext& operator=(const WindowDeviceContext&) = delete;
  HDC Get() const noexcept { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Painting a window in answer to WM_PAINT.
class PaintContext {
 public:
  explicit PaintContext(HWND window) noexcept : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
  ~PaintContext() { ::EndPaint(window_, &paint_); }
  PaintContext(const PaintContext&) = delete;
  PaintContext& operator=(const PaintContext&) = delete;
  HDC Get() const noexcept { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
};

// Window handles travel as 32-bit numbers (see platform/WindowSystem.h); these convert
// without pointer-size assumptions, sign-extending as Windows does for 64-bit handles.
inline HWND ToHwnd(std::uint32_t window) {
  return reinterpret_cast<HWND>(static_cast<INT_PTR>(static_cast<std::int32_t>(window)));
}
inline std::uint32_t FromHwnd(HWND window) {
  return static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(window));
}
inline std::uint32_t HandleNumber(HANDLE handle) {
  return static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(handle));
}

}  // namespace qv::win32
