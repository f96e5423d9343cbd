// Tickwell's entry: no window, no console; the log file is its only report.

#include <windows.h>

#include <string>
#include <vector>

#include "Tickwell/src/Tickwell.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Win32Platform.h"

// The Win32 platform objects live on this stack frame and outlive program, which reaches them only
// through references in platform. __argv and __argc put the program name first, as Run expects.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  qv::win32::RestrictDllSearchToSystemFolder();
  qv::win32::Win32Processes processes;
  qv::win32::Win32WindowSystem windows;
  qv::win32::Win32Keyboard keyboard;
  qv::win32::Win32Clock clock;
  qv::win32::Win32FileSystem files;
  qv::tickwell::TickwellPlatform platform{processes, windows, keyboard, clock, files};
  qv::tickwell::TickwellProgram program(platform);
  return program.Run(std::vector<std::string>(__argv, __argv + __argc));
}
