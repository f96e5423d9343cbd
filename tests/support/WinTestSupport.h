#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/Handle.h"

namespace qv::testsupport {

// The folder that holds the running test program and every program of the build, with a
// trailing backslash.
std::string BuildBinFolder();

// A fresh, empty folder under the system's temporary folder, removed with its content at
// the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "\\" + relative; }

 private:
  std::string path_;
};

void RemoveTree(const std::string& path);

// Makes `home` the player's home folder while it lives, for this process and the programs it
// starts: the home variables, and Documents (the shell's, in the prefix's registry) as its
// "Documents" folder; the Documents folder of before comes back at the end.
class PlayerHome {
 public:
  explicit PlayerHome(const std::string& home);
  ~PlayerHome();
  PlayerHome(const PlayerHome&) = delete;
  PlayerHome& operator=(const PlayerHome&) = delete;

 private:
  std::string savedDocuments_;
  DWORD savedType_ = REG_EXPAND_SZ;
};
// Copies a program of the build (e.g. "Zelnor.exe"), or of another folder of programs (with
// a trailing backslash), into a folder.
void CopyProgram(const std::string& name, const std::string& folder, const std::string& fromFolder = BuildBinFolder());
void WriteTextFile(const std::string& path, const std::string& bytes);
std::optional<std::string> ReadTextFile(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);

// Polls until the condition holds or the time is up; returns the condition's last value.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

// A program started by a test; ended by force when the test forgets it.
class ChildProcess {
 public:
  // Starts the command line in `currentFolder` (empty: the test's own).
  ChildProcess(const std::string& commandLine, const std::string& currentFolder = "");
  ~ChildProcess();
  ChildProcess(ChildProcess&&) = default;
  bool Started() const { return process_.Valid(); }
  DWORD Id() const { return id_; }
  // The exit code once the program has ended within the time, else nothing.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(30));

 private:
  win32::KernelHandle process_;
  DWORD id_ = 0;
};

// The first visible top-level window of the process, once it has one.
HWND WaitForWindowOf(DWORD processId, std::chrono::milliseconds timeout = std::chrono::seconds(20));
HWND WaitForWindow(const std::string& className, const std::string& title,
                   std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The stand-in game copied into `folder` (as Zelnor.exe) and started there.
class StandInGame {
 public:
  // `arguments` follow the quoted program path; `currentFolder` empty: the test's own.
  StandInGame(const std::string& folder, const std::string& arguments, const std::string& currentFolder = "");
  ~StandInGame();
  HWND Window() const { return window_; }
  const std::string& ExePath() const { return exePath_; }
  std::string RecordPath() const;
  std::vector<std::string> Record() const;
  // The value after "key: " of the first (or last) record line with that key.
  std::optional<std::string> FirstValue(const std::string& key) const;
  std::optional<std::string> LastValue(const std::string& key) const;
  int LineCount(const std::string& key) const;
  // Asks the game to record its window's state; returns the new state line's value.
  std::string RequestState();
  // Closes the window and waits for the game to end; returns its exit code.
  std::optional<DWORD> Close();
  ChildProcess& Process() { return process_; }

 private:
  std::string folder_;
  std::string exePath_;
  ChildProcess process_;
  HWND window_ = nullptr;
};

// A message box shown by a process: its caption and its text.
struct MessageBoxSeen {
  HWND box = nullptr;
  std::string caption;
  std::string text;
};
std::optional<MessageBoxSeen> WaitForMessageBox(DWORD processId,
                                                std::chrono::milliseconds timeout = std::chrono::seconds(20));
// Presses the box's default button.
void DismissMessageBox(HWND box);

// Ends every running process with this executable name (programs a test's launcher started).
void KillProcessesNamed(const std::string& exeName);
bool IsProcessRunning(const std::string& exeName);

// The first descendant window of `top` with this control id.
HWND FindControl(HWND top, int id);
std::string WindowText(HWND window);

// Memory inside another process, for messages whose arguments point at a structure.
class RemoteBuffer {
 public:
  RemoteBuffer(DWORD processId, std::size_t size);
  ~RemoteBuffer();
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  void* Address() const { return address_; }
  LPARAM Param() const { return reinterpret_cast<LPARAM>(address_); }
  void Write(const void* data, std::size_t size, std::size_t offset = 0);
  void Read(void* data, std::size_t size, std::size_t offset = 0) const;

 private:
  win32::KernelHandle process_;
  void* address_ = nullptr;
};

// A click on a tab of a tab control that belongs to another process.
void ClickTab(HWND tabs, DWORD processId, int page);

// The point (in the list's client area) on the check box of a list view's item, in a list that
// belongs to another process, scrolled into view first; none when no point of the item is on
// its box.
std::optional<POINT> ListBoxPoint(HWND list, DWORD processId, int index);
// A click there. Returns false when there is no such point.
bool ClickListBox(HWND list, DWORD processId, int index);

// Presses a key with Ctrl held, as the keyboard does, for the foreground window.
void PressWithControl(WORD virtualKey);

// An icon's size in pixels.
SIZE IconSize(HICON icon);
// The sizes (width in pixels) of a program file's first icon group, the one Explorer shows.
std::vector<int> ProgramIconSizes(const std::string& programPath);

// Brings the window to the front and waits until it is the foreground window.
bool BringToFront(HWND window);

// Saves the whole virtual screen as <name>.bmp in the build's screenshot folder.
void SaveScreenshot(const std::string& name);

}  // namespace qv::testsupport
