// The launcher's entry: hands every start without "noupdate" to the updater, otherwise
// creates the main window and runs its event loop.

#include <windows.h>

#include <string>
#include <vector>

#include "launcher/src/Failure.h"
#include "launcher/src/LauncherMain.h"
#include "launcher/src/StartUp.h"
#include "launcher/src/win32/MainWindow.h"
#include "launcher/src/win32/Win32LauncherPlatform.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Win32Platform.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  qv::win32::RestrictDllSearchToSystemFolder();
  using qv::launcher::kApplicationTitle;
  qv::launcher::win32ui::Win32LauncherPlatform windows;

  // The C runtime has split the command line by the platform's usual rules.
  const std::vector<std::string> arguments(__argv, __argv + __argc);
  try {
    return qv::launcher::LauncherEntry(arguments, windows.processes, windows.environment, windows.instance,
                                       [&](bool quick) {
      qv::launcher::Tfrm_LauncherMain frm_LauncherMain(windows.platform);
      // The one place where a failure that nothing else caught is shown.
      qv::launcher::win32ui::FailureBarrier barrier(
          [&](const std::exception_ptr& failure) { frm_LauncherMain.ShowUnhandledFailure(failure); });
      qv::launcher::win32ui::MainWindow window(instance, frm_LauncherMain, windows, barrier);
      return window.RunUntilExit(quick);
    });
  } catch (const qv::launcher::Failure& failure) {
    // Nothing in the launcher catches a failed hand-off to the updater: it ends the program
    // as an unhandled error, reported in an error box, with a non-zero exit status.
    ::MessageBoxA(nullptr, failure.what(), kApplicationTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return 1;
  }
}
