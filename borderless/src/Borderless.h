#pragma once
// borderless: waits for the game's window, strips its frame and caption, places it over the
// whole primary screen, retitles it and shows it maximised; then ends. Its exit code is its
// only result: 0 when the window was changed, 1 when none was found in time.

#include <cstdint>

#include "platform/Clock.h"
#include "platform/Screen.h"
#include "platform/WindowSystem.h"

namespace qv::borderless {

inline constexpr const char* kGameTitle = "Zelnor";
inline constexpr const char* kNewTitle = "Zelnor - Borderless";
// The render drivers' window classes, in the order they are tried.
inline constexpr const char* kGameClasses[] = {"GDriverClass--DirectX", "GDriverClass--Software",
                                               "GDriverClass--OpenGL"};
inline constexpr int kMaxRetries = 20;
// Cleared: WS_CAPTION (WS_BORDER, WS_DLGFRAME), WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX,
// WS_MAXIMIZEBOX.
inline constexpr std::uint32_t kStyleMask = 0xFF30FFFFu;
// Cleared: WS_EX_DLGMODALFRAME, WS_EX_TOOLWINDOW, WS_EX_WINDOWEDGE, WS_EX_CLIENTEDGE,
// WS_EX_STATICEDGE, WS_EX_APPWINDOW, WS_EX_LAYERED, WS_EX_COMPOSITED.
inline constexpr std::uint32_t kExStyleMask = 0xFDF1FC7Eu;
inline constexpr std::uint32_t kPlacementFlags = 0x0240;  // SWP_NOOWNERZORDER | SWP_SHOWWINDOW
inline constexpr int kShowMaximized = 3;                   // SW_SHOWMAXIMIZED

struct BorderlessPlatform {
  platform::WindowSystem& windows;
  platform::Screen& screen;
  platform::Clock& clock;
};

// The program, with its program-wide state under the names the design gives them.
class BorderlessProgram {
 public:
  explicit BorderlessProgram(BorderlessPlatform& platform) : platform_(platform) {}

  // The whole program; returns the exit code.
  int Run();

  platform::WindowHandle HANDLE = 0;
  std::int32_t STYLE = 0;
  std::int32_t STYLEEX = 0;
  std::int32_t NEWSTYLE = 0;
  std::int32_t NEWSTYLEEX = 0;
  std::int32_t RETRIES = 0;

 private:
  // One search: the first class, in order, that has a window titled "Zelnor".
  platform::WindowHandle Search();

  BorderlessPlatform& platform_;
};

}  // namespace qv::borderless
