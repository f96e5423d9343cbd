// A test program: the launcher's main window model on the real Windows platform, with
// the diagnostic log created as the start-up creates it. It records the number of failures
// given as its argument (each raised and caught for real), then ends through EndExecution.

#include <windows.h>

#include <cstdlib>

#include "launcher/src/LauncherMain.h"
#include "launcher/src/win32/Win32LauncherPlatform.h"

int main(int argc, char** argv) {
  qv::launcher::win32ui::Win32LauncherPlatform windows;
  qv::launcher::Tfrm_LauncherMain form(windows.platform);
  form.CreateExceptionHandler("C:\\Games\\Zelnor\\Apps\\Zelnor.exe", "C:\\Games\\Zelnor\\Apps\\Graphics Rules.sgr");
  const int records = argc > 1 ? std::atoi(argv[1]) : 0;
  for (int i = 0; i < records; ++i) {
    try {
      qv::launcher::StartProgram(windows.processes, "\"C:\\windows\\QuorvixNoSuchProgram.exe\" " + std::to_string(i));
    } catch (const qv::launcher::Failure& failure) {
      form.ExceptionHandler->LogException(failure, qv::launcher::log_context::kLaunchingGame);
    }
  }
  form.EndExecution();
  return 3;  // never reached: EndExecution ends the process
}
