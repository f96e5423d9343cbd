// The smallest Win32 program that shows one empty window: the start-up benchmark's yardstick.

#include <windows.h>

// Registers one class, shows a 600 by 370 captioned tool window and pumps messages until the
// window is destroyed, so the start-up benchmark has a process whose only work is showing a
// window.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass{};
  // Only WM_DESTROY is handled; posting quit makes GetMessageA return 0 and end the loop, so a
  // WM_CLOSE from outside ends the process.
  windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_DESTROY) {
      ::PostQuitMessage(0);
      return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
  };
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "EmptyWindow";
  ::RegisterClassA(&windowClass);
  HWND window = ::CreateWindowExA(WS_EX_TOOLWINDOW, "EmptyWindow", "Empty", WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 600, 370, nullptr, nullptr, instance, nullptr);
  ::ShowWindow(window, SW_SHOW);
  MSG message;
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) ::DispatchMessageA(&message);
  return 0;
}
