#pragma once
// Other programs' top-level windows: finding, inspecting and restyling them.

#include <cstdint>
#include <functional>
#include <string>

namespace qv::platform {

// A window handle as a number. Window handles fit in 32 bits on every Windows, so the
// same value prints alike in 32-bit and 64-bit builds. 0 means no window.
using WindowHandle = std::uint32_t;

inline constexpr int kGwlStyle = -16;    // GWL_STYLE
inline constexpr int kGwlExStyle = -20;  // GWL_EXSTYLE

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // FindWindowA: the top-level window with this class and title, or 0.
  virtual WindowHandle FindTopLevel(const std::string& className, const std::string& title) = 0;
  // EnumWindows: calls back once per top-level window, in the system's order, until the
  // callback returns false.
  virtual void EnumerateTopLevel(const std::function<bool(WindowHandle)>& callback) = 0;
  virtual std::uint32_t OwnerProcessId(WindowHandle window) = 0;  // GetWindowThreadProcessId
  virtual bool IsVisible(WindowHandle window) = 0;
  virtual bool IsEnabled(WindowHandle window) = 0;
  virtual WindowHandle Foreground() = 0;  // 0 when no window has the input

  virtual std::int32_t GetLong(WindowHandle window, int index) = 0;  // GetWindowLongA
  virtual void SetLong(WindowHandle window, int index, std::int32_t value) = 0;
  virtual void SetPosition(WindowHandle window, WindowHandle insertAfter, int x, int y, int width,
                           int height, std::uint32_t flags) = 0;  // SetWindowPos
  virtual void SetTitle(WindowHandle window, const std::string& title) = 0;  // SetWindowTextA
  virtual void Show(WindowHandle window, int command) = 0;                   // ShowWindow
};

}  // namespace qv::platform
