/*
 * Keeps one launcher per session. Claim creates the named mutex, or opens it if it exists. When it
 * already existed and the running launcher's window is found, Claim raises that window, drops its
 * handle and refuses the start. BringOpenOneToFront raises the window only when the mutex exists.
 */
#include "launcher/src/win32/SingleLauncher.h"

#include <windows.h>

#include "launcher/src/StartUp.h"

namespace qv::launcher::win32ui {

namespace {

constexpr const char* kWindowClass = "Tfrm_LauncherMain";

bool BringLauncherWindowForward() {
  HWND window = ::FindWindowA(kWindowClass, kApplicationTitle);
  if (!window) return false;
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  // The launcher that runs lets the one starting now hand it the foreground.
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  ::AllowSetForegroundWindow(owner);
  ::SetForegroundWindow(window);
  return true;
}

}  // namespace

bool SingleLauncher::Claim() {
  mutex_.Reset(::CreateMutexA(nullptr, FALSE, kMutexName));
  // ERROR_ALREADY_EXISTS means CreateMutexA returned a handle to an existing mutex. If creation
  // failed outright, Claim still allows the start.
  const bool another = mutex_ && ::GetLastError() == ERROR_ALREADY_EXISTS;
  // If no window is found, the handle is kept and the start proceeds.
  if (another && BringLauncherWindowForward()) {
    mutex_.Reset();
    return false;
  }
  return true;
}

bool SingleLauncher::BringOpenOneToFront() {
  qv::win32::KernelHandle existing(::OpenMutexA(SYNCHRONIZE, FALSE, kMutexName));
  return existing && BringLauncherWindowForward();
}

}  // namespace qv::launcher::win32ui
