// borderless's entry: no manifest, no arguments, nothing shown; the exit code is the result.

#include "borderless/src/Borderless.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Win32Platform.h"

int main() {
  qv::win32::RestrictDllSearchToSystemFolder();
  qv::win32::Win32WindowSystem windows;
  qv::win32::Win32Screen screen;
  qv::win32::Win32Clock clock;
  qv::borderless::BorderlessPlatform platform{windows, screen, clock};
  qv::borderless::BorderlessProgram program(platform);
  return program.Run();
}
