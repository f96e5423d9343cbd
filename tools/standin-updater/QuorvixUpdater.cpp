// QuorvixUpdater.exe stand-in: the real updater checks for a new release first; this one
// only hands the start back to the launcher beside it, with "noupdate", and ends.
// It appends the command line it received to "QuorvixUpdaterRecord.txt" beside itself, so
// tests can see how the launcher started it.

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/Win32Platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  qv::win32::Win32Environment environment;
  const std::string self = environment.ExecutablePath();
  const std::string folder = self.substr(0, self.find_last_of('\\') + 1);
  if (FILE* record = std::fopen((folder + "QuorvixUpdaterRecord.txt").c_str(), "a")) {
    std::fprintf(record, "commandline: %s\n", ::GetCommandLineA());
    std::fclose(record);
  }
  qv::win32::Win32Processes processes;
  return processes.Start("\"" + folder + "Quorvix.exe\" noupdate").Ok() ? 0 : 1;
}
