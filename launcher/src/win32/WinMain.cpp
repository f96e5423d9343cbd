// The launcher's entry: hands every start without "noupdate" to the updater, otherwise
// shows the main window and runs its event loop.

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/Win32Platform.h"

namespace {

constexpr int kClientWidth = 590;
constexpr int kClientHeight = 335;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

int RunMainWindow(HINSTANCE instance) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "Tfrm_LauncherMain";
  ::RegisterClassA(&wc);

  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_TOOLWINDOW;
  RECT frame{0, 0, kClientWidth, kClientHeight};
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND window = ::CreateWindowExA(exStyle, wc.lpszClassName, "Quorvix", style, x, y, width, height, nullptr,
                                  nullptr, instance, nullptr);
  if (!window) return 1;
  ::ShowWindow(window, SW_SHOW);
  MSG message;
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (__argc > 1 && std::strcmp(__argv[1], "noupdate") == 0) return RunMainWindow(instance);
  qv::win32::Win32Environment environment;
  const std::string self = environment.ExecutablePath();
  qv::win32::Win32Processes processes;
  if (!processes.Start("\"" + self.substr(0, self.find_last_of('\\') + 1) + "QuorvixUpdater.exe\"").Ok()) {
    return 1;
  }
  return 0;
}
