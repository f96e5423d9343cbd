// QuorvixUpdater.exe stand-in: the real updater checks for a new release first; this one
// only hands the start back to the launcher beside it, with "noupdate", and ends.

#include <windows.h>

#include <string>

#include "platform/win32/Win32Platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  qv::win32::Win32Environment environment;
  const std::string self = environment.ExecutablePath();
  const std::string folder = self.substr(0, self.find_last_of('\\') + 1);
  qv::win32::Win32Processes processes;
  return processes.Start("\"" + folder + "Quorvix.exe\" noupdate").Ok() ? 0 : 1;
}
