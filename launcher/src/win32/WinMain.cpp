// The launcher's entry: hands every start without "noupdate" to the updater, otherwise
// creates the main window and runs its event loop.

#include <windows.h>

#include <string>
#include <vector>

#include "launcher/src/Failure.h"
#include "launcher/src/LauncherMain.h"
#include "launcher/src/StartUp.h"
#include "platform/win32/Win32Platform.h"

namespace {

using qv::launcher::kApplicationTitle;

constexpr int kClientWidth = 590;
constexpr int kClientHeight = 335;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

int RunMainWindow(HINSTANCE instance, qv::launcher::Tfrm_LauncherMain& frm_LauncherMain, qv::win32::Win32Dialogs& dialogs,
                  bool quick) {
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
  HWND window = ::CreateWindowExA(exStyle, wc.lpszClassName, kApplicationTitle, style, x, y, width, height,
                                  nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  dialogs.SetOwner(window);
  // The start-up runs before the window is shown; it may end the program itself.
  frm_LauncherMain.FormCreate(quick);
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
  qv::win32::Win32Processes processes;
  qv::win32::Win32Registry registry;
  qv::win32::Win32FileSystem files;
  qv::win32::Win32Environment environment;
  qv::win32::Win32Screen screen;
  qv::win32::Win32Clock clock;
  qv::win32::Win32SystemInfo system;
  qv::win32::Win32Dialogs dialogs(kApplicationTitle);
  qv::launcher::LauncherPlatform platform{processes, registry, files, environment, screen, clock, system, dialogs};

  // The C runtime has split the command line by the platform's usual rules.
  const std::vector<std::string> arguments(__argv, __argv + __argc);
  try {
    return qv::launcher::LauncherEntry(arguments, processes, environment, [&](bool quick) {
      qv::launcher::Tfrm_LauncherMain frm_LauncherMain(platform);
      return RunMainWindow(instance, frm_LauncherMain, dialogs, quick);
    });
  } catch (const qv::launcher::Failure& failure) {
    // Nothing in the launcher catches a failed hand-off to the updater: it ends the program
    // as an unhandled error, reported in an error box, with a non-zero exit status.
    ::MessageBoxA(nullptr, failure.what(), kApplicationTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return 1;
  }
}
