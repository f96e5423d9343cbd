// A test program: the launcher's main window model on the real Windows platform, with
// the diagnostic log created as the start-up creates it. It records the number of failures
// given as its argument (each raised and caught for real), then ends through EndExecution.

#include <windows.h>

#include <cstdlib>

#include "launcher/src/LauncherMain.h"
#include "platform/win32/Win32Platform.h"

int main(int argc, char** argv) {
  qv::win32::Win32Processes processes;
  qv::win32::Win32Registry registry;
  qv::win32::Win32FileSystem files;
  qv::win32::Win32Environment environment;
  qv::win32::Win32Screen screen;
  qv::win32::Win32Clock clock;
  qv::win32::Win32SystemInfo system;
  qv::win32::Win32Dialogs dialogs("Quorvix");
  qv::win32::Win32Shell shell;
  qv::launcher::LauncherPlatform platform{processes, registry, files, environment, screen, clock, system, dialogs, shell};
  qv::launcher::Tfrm_LauncherMain form(platform);
  form.CreateExceptionHandler("C:\\Games\\Zelnor\\Apps\\Zelnor.exe", "C:\\Games\\Zelnor\\Apps\\Graphics Rules.sgr");
  const int records = argc > 1 ? std::atoi(argv[1]) : 0;
  for (int i = 0; i < records; ++i) {
    try {
      qv::launcher::StartProgram(processes, "\"C:\\windows\\QuorvixNoSuchProgram.exe\" " + std::to_string(i));
    } catch (const qv::launcher::Failure& failure) {
      form.ExceptionHandler->LogException(failure, qv::launcher::log_context::kLaunchingGame);
    }
  }
  form.EndExecution();
  return 3;  // never reached: EndExecution ends the process
}
