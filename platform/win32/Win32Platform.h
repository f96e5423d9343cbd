/*
 * Declares the Windows implementations of the program's platform interfaces, one final class per
 * interface, each overriding that interface's virtual methods. The classes share no state with one
 * another. Win32FileSystem and Win32Dialogs each keep a window to own the boxes they show; it
 * stays null until the caller passes the main window through SetOwner. Win32Shell first hands each
 * target to OpenThroughDesktopShell and only falls back to its own shell call when that returns
 * false.
 */
#pragma once
// The platform interfaces implemented with the Windows API (the ANSI functions).

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SystemInfo.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Keyboard.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "platform/WindowSystem.h"

namespace qv::win32 {

class Win32Processes final : public platform::Processes {
 public:
  // Copies the command line into a writable buffer for CreateProcessA and returns as soon as the
  // child is created, without waiting for it; the failure status carries GetLastError's code.
  platform::OsStatus Start(const std::string& commandLine) override;
  // Lists the running processes with a Toolhelp snapshot, pairing each executable name with its
  // process id; when the snapshot cannot be taken, the default result comes back with no entries.
  platform::ProcessSnapshot Snapshot() override;
  // Ends the process through ExitProcess, so no code after the call runs.
  [[noreturn]] void ExitCurrentProcess(std::uint32_t exitCode) override;
};

class Win32Registry final : public platform::Registry {
 public:
  // Gives keyOpened false when the key cannot be opened, and otherwise tells a missing value, a
  // value that is not text and a text value apart.
  platform::RegistryRead ReadLocalMachine(const std::string& keyPath,
                                          const std::string& valueName) override;
};

class Win32FileSystem final : public platform::FileSystem {
 public:
  std::vector<platform::FolderEntry> ListFolder(const std::string& folder) override;
  std::optional<std::uint32_t> Attributes(const std::string& path) override;
  platform::OsStatus SetAttributes(const std::string& path, std::uint32_t attributes) override;
  using platform::FileSystem::ReadWhole;
  std::optional<std::string> ReadWhole(const std::string& path, std::size_t maxBytes) override;
  std::string FullPath(const std::string& path) override;
  platform::OsStatus WriteWhole(const std::string& path, const std::string& bytes) override;
  std::unique_ptr<platform::WritableFile> CreateForWriting(const std::string& path,
                                                           platform::OsStatus& status) override;
  platform::OsStatus Replace(const std::string& from, const std::string& to) override;
  platform::OsStatus Move(const std::string& from, const std::string& to) override;
  platform::OsStatus Copy(const std::string& from, const std::string& to) override;
  int ShellMoveFolder(const std::string& from, const std::string& to) override;
  platform::OsStatus Remove(const std::string& path) override;
  platform::OsStatus MakeFolder(const std::string& path) override;
  std::vector<platform::FolderEntry> ListEntries(const std::string& folder) override;
  platform::OsStatus MoveEntry(const std::string& fromFolder, const std::string& toFolder, const std::string& name,
                               bool isFolder) override;
  std::string NameAsText(const std::string& name) override;
  std::string ErrorText(std::uint32_t code) override;
  std::string CodePageToUtf8(const std::string& path) override;
  std::optional<std::uint32_t> AttributesU8(const std::string& path) override;
  std::vector<platform::FolderEntry> ListU8(const std::string& folder) override;
  std::optional<std::string> ReadWholeU8(const std::string& path, std::size_t maxBytes) override;
  platform::OsStatus WriteNewU8(const std::string& path, const std::string& bytes) override;
  platform::OsStatus MakeFolderU8(const std::string& path) override;
  platform::OsStatus MoveU8(const std::string& from, const std::string& to) override;
  platform::OsStatus RemoveU8(const std::string& path) override;
  // The window the shell's dialogs of a folder move belong to (none: they have no owner).
  void SetOwner(void* window) { owner_ = window; }

 private:
  void* owner_ = nullptr;
};

class Win32WindowSystem final : public platform::WindowSystem {
 public:
  // Gives the handle FindWindowA returns, converted with FromHwnd, which is null when no window
  // matches both class and title.
  platform::WindowHandle FindTopLevel(const std::string& className, const std::string& title) override;
  // Visits top-level windows in turn until the callback returns false.
  void EnumerateTopLevel(const std::function<bool(platform::WindowHandle)>& callback) override;
  std::uint32_t OwnerProcessId(platform::WindowHandle window) override;
  bool IsVisible(platform::WindowHandle window) override;
  bool IsEnabled(platform::WindowHandle window) override;
  platform::WindowHandle Foreground() override;
  std::int32_t GetLong(platform::WindowHandle window, int index) override;
  void SetLong(platform::WindowHandle window, int index, std::int32_t value) override;
  void SetPosition(platform::WindowHandle window, platform::WindowHandle insertAfter, int x, int y,
                   int width, int height, std::uint32_t flags) override;
  void SetTitle(platform::WindowHandle window, const std::string& title) override;
  void Show(platform::WindowHandle window, int command) override;
};

class Win32Keyboard final : public platform::Keyboard {
 public:
  std::int16_t KeyScan(char ch) override;
  std::uint32_t ScanCode(std::uint8_t virtualKey) override;
  void SendKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
  // Empties this thread's queue of key messages before returning.
  void DispatchOwnKeyboardMessages() override;
};

class Win32Clock final : public platform::Clock {
 public:
  void Sleep(std::uint32_t milliseconds) override;
  // Reads the local time, not UTC, down to the millisecond.
  platform::LocalDateTime Now() override;
  std::string ShortDateText(const platform::LocalDateTime& moment) override;
  std::string LongTimeText(const platform::LocalDateTime& moment) override;
};

class Win32Environment final : public platform::Environment {
 public:
  // Gives an empty string both for a variable that is unset and for one whose value is empty.
  std::string Variable(const std::string& name) override;
  std::string ExecutablePath() override;
  std::string DocumentsFolder() override;
};

class Win32SystemInfo final : public platform::SystemInfo {
 public:
  // Gives a default version when the query fails.
  platform::OsVersion Version() override;
  // Also true for a 32-bit build running under WOW64 on 64-bit Windows.
  bool Is64BitWindows() override;
};

// Message boxes captioned with the program's title, owned by the program's main window
// once it has one.
class Win32Dialogs final : public platform::Dialogs {
 public:
  explicit Win32Dialogs(std::string caption) : caption_(std::move(caption)) {}
  void SetOwner(void* window) { owner_ = window; }
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> OpenFile(const std::string& filter) override;
  std::optional<std::string> SelectFolder() override;
  std::vector<std::string> OpenFilesU8(const std::string& title, const std::vector<FileFilter>& filters) override;
  void ShowInformationU8(const std::string& text) override;

 private:
  std::string caption_;
  // Null until SetOwner is called, and while it is null the boxes have no owner window.
  void* owner_ = nullptr;
};

// Web addresses are opened by the desktop's shell (Explorer), with the player's rights, or,
// where there is none, by the shell functions of this program.
class Win32Shell final : public platform::Shell {
 public:
  void OpenAddress(const std::string& address) override;
  // Tries the desktop's shell first, then falls back to ShellExecuteW with the "explore" verb.
  void OpenFolder(const std::string& folder) override;
};

// Asks the shell of the desktop, which runs with the player's rights, to open `target` (an
// address, or a program and what it opens); false when there is no such shell to ask.
bool OpenThroughDesktopShell(const std::string& target);

class Win32Screen final : public platform::Screen {
 public:
  // Width and Height give the primary screen's size in pixels, from GetSystemMetrics.
  int Width() override;
  int Height() override;
};

}  // namespace qv::win32
