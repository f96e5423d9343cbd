/*
 * Turns window and keyboard calls into thin user32 calls, converting WindowHandle values with
 * FromHwnd and ToHwnd. EnumerateTopLevel carries the caller's std::function through EnumWindows'
 * LPARAM to a plain callback, and the result is discarded. The keyboard methods send synthesized
 * key events and then dispatch this thread's pending key messages.
 */
#include <windows.h>

#include <vector>

#include "platform/win32/Handle.h"
#include "platform/win32/Win32Platform.h"

namespace qv::win32 {

using platform::WindowHandle;

WindowHandle Win32WindowSystem::FindTopLevel(const std::string& className, const std::string& title) {
  return FromHwnd(::FindWindowA(className.c_str(), title.c_str()));
}

namespace {

BOOL CALLBACK EnumerateProc(HWND window, LPARAM param) {
  // The parameter is the address of the caller's function, which is valid only while EnumWindows
  // runs.
  const auto& callback = *reinterpret_cast<const std::function<bool(WindowHandle)>*>(param);
  // Returning FALSE stops EnumWindows before the next window.
  return callback(FromHwnd(window)) ? TRUE : FALSE;
}

}  // namespace

void Win32WindowSystem::EnumerateTopLevel(const std::function<bool(WindowHandle)>& callback) {
  // EnumWindows reports failure when the callback stops it early; nothing to look at.
  (void)::EnumWindows(EnumerateProc, reinterpret_cast<LPARAM>(&callback));
}

std::uint32_t Win32WindowSystem::OwnerProcessId(WindowHandle window) {
  // pid stays 0 when the handle names no window.
  DWORD pid = 0;
  ::GetWindowThreadProcessId(ToHwnd(window), &pid);
  return pid;
}

bool Win32WindowSystem::IsVisible(WindowHandle window) { return ::IsWindowVisible(ToHwnd(window)) != 0; }

bool Win32WindowSystem::IsEnabled(WindowHandle window) { return ::IsWindowEnabled(ToHwnd(window)) != 0; }

WindowHandle Win32WindowSystem::Foreground() { return FromHwnd(::GetForegroundWindow()); }

std::int32_t Win32WindowSystem::GetLong(WindowHandle window, int index) {
  return ::GetWindowLongA(ToHwnd(window), index);
}

void Win32WindowSystem::SetLong(WindowHandle window, int index, std::int32_t value) {
  ::SetWindowLongA(ToHwnd(window), index, value);
}

void Win32WindowSystem::SetPosition(WindowHandle window, WindowHandle insertAfter, int x, int y,
                                    int width, int height, std::uint32_t flags) {
  ::SetWindowPos(ToHwnd(window), ToHwnd(insertAfter), x, y, width, height, flags);
}

void Win32WindowSystem::SetTitle(WindowHandle window, const std::string& title) {
  ::SetWindowTextA(ToHwnd(window), title.c_str());
}

void Win32WindowSystem::Show(WindowHandle window, int command) { ::ShowWindow(ToHwnd(window), command); }

// Keyboard ----------------------------------------------------------------------------------

std::int16_t Win32Keyboard::KeyScan(char ch) { return ::VkKeyScanA(ch); }

std::uint32_t Win32Keyboard::ScanCode(std::uint8_t virtualKey) {
  // Gives 0 when the virtual key has no scan code.
  return ::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
}

void Win32Keyboard::SendKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
  ::keybd_event(virtualKey, scanCode, flags, 0);
}

void Win32Keyboard::DispatchOwnKeyboardMessages() {
  MSG message;
  // With a null window, messages for every window of this thread in the range WM_KEYDOWN to 0x0108
  // are removed and dispatched one by one until none is left.
  while (::PeekMessageA(&message, nullptr, WM_KEYDOWN, 0x0108, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

}  // namespace qv::win32
