/*
 * Bundles one instance of each Windows service the launcher uses and wires them into a single
 * LauncherPlatform.
 */
#pragma once
// Everything the launcher uses of Windows, assembled once.

#include "launcher/src/LauncherMain.h"
#include "launcher/src/StartUp.h"
#include "launcher/src/win32/SearchProgressWindow.h"
#include "launcher/src/win32/SingleLauncher.h"
#include "platform/win32/Win32Platform.h"

namespace qv::launcher::win32ui {

struct Win32LauncherPlatform {
  qv::win32::Win32Processes processes;
  qv::win32::Win32Registry registry;
  qv::win32::Win32FileSystem files;
  qv::win32::Win32Environment environment;
  qv::win32::Win32Screen screen;
  qv::win32::Win32Clock clock;
  qv::win32::Win32SystemInfo system;
  qv::win32::Win32Dialogs dialogs{kApplicationTitle};
  qv::win32::Win32Shell shell;
  SearchProgressWindows progress;
  SingleLauncher instance;
  // platform is declared last because members are initialised in declaration order and it takes
  // references to the services above. Moving it up would hand it members that are not yet
  // constructed.
  LauncherPlatform platform{processes, registry, files, environment, screen, clock, system, dialogs, shell, progress};
};

}  // namespace qv::launcher::win32ui
