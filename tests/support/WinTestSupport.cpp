/*
 * Provides Windows helpers for tests that drive other programs: temporary folders, a redirected
 * home and Documents folder, program copies, file reads and writes, and polling with a deadline.
 * ChildProcess starts a command line and owns its process handle. StandInGame builds on it: it
 * copies Zelnor.exe into a folder, starts it, waits for a visible window and a "window" record
 * line, then reads the record file afresh on each query and sends messages to the window. Message
 * box, control, tab and list view helpers find windows by enumeration and reach controls of other
 * processes through RemoteBuffer, memory allocated inside the target process. Setup failures are
 * reported with ADD_FAILURE, so the test keeps running and later checks fail.
 */
#include "tests/support/WinTestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "launcher/src/win32/ControlHelpers.h"
#include "tools/standin-game/StandInProtocol.h"

namespace qv::testsupport {

// GetModuleFileNameA returns the count of characters written, so the string is built from that
// count. Cutting after the last backslash keeps the backslash, e.g. "C:\b\tests.exe" gives
// "C:\b\".
std::string BuildBinFolder() {
  char path[MAX_PATH * 2] = {};
  DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  return p.substr(0, p.find_last_of('\\') + 1);
}

TempFolder::TempFolder() {
  // Shared by every TempFolder in the process so that folders made in one run get different names;
  // atomic so folders made on different threads still differ.
  static std::atomic<int> counter{0};
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof temp, temp);
  std::string base(temp);
  // GetTempPathA's result ends in a backslash; dropping it avoids a doubled separator when
  // "\\qv-test-" is appended.
  if (!base.empty() && base.back() == '\\') base.pop_back();
  for (;;) {
    // Names join the process id and the counter, e.g. "...\qv-test-4120-0", then "-1"; a name left
    // by an earlier process with the same id is passed over by trying the next counter.
    path_ = base + "\\qv-test-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter++);
    if (::CreateDirectoryA(path_.c_str(), nullptr)) break;
    // Any error other than a taken name ends the loop with path_ naming a folder that does not
    // exist.
    if (::GetLastError() != ERROR_ALREADY_EXISTS) {
      ADD_FAILURE() << "cannot make a temporary folder " << path_;
      break;
    }
  }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

// Depth first: each entry is removed before its folder, because RemoveDirectoryA removes only
// empty folders. Errors are ignored, so whatever cannot be deleted stays.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA data{};
  win32::FindHandle find(::FindFirstFileA((path + "\\*").c_str(), &data));
  if (find) {
    do {
      std::string name = data.cFileName;
      // Skipping "." and ".." keeps the recursion from re-entering this folder or climbing to its
      // parent.
      if (name == "." || name == "..") continue;
      std::string child = path + "\\" + name;
      ::SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        ::DeleteFileA(child.c_str());
      }
    } while (::FindNextFileA(find.Get(), &data));
  }
  // Closes the search before the removal, so no handle of this enumeration is still open on the
  // folder.
  find.Reset();
  ::RemoveDirectoryA(path.c_str());
}

namespace {
// The per-user key whose "Personal" value names the shell's Documents folder.
const char* const kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
}

// Splits home after two characters, e.g. "C:\Users\p" gives HOMEDRIVE "C:" and HOMEPATH
// "\Users\p"; home must begin with a drive letter and colon. Variables set here are inherited by
// programs started afterwards.
PlayerHome::PlayerHome(const std::string& home) {
  ::SetEnvironmentVariableA("HOMEDRIVE", home.substr(0, 2).c_str());
  ::SetEnvironmentVariableA("HOMEPATH", home.substr(2).c_str());
  win32::RegistryKey key;
  // Both query and set rights are needed: the old value is read before it is replaced.
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.Receive()) != ERROR_SUCCESS) {
    ADD_FAILURE() << "cannot open the shell's folders in the registry";
    return;
  }
  // The old value's type goes into savedType_ so the destructor writes it back with the same type.
  // If the query fails, e.g. the value is absent or longer than the buffer, savedDocuments_ stays
  // empty.
  char saved[MAX_PATH * 2] = {};
  DWORD size = sizeof saved;
  if (::RegQueryValueExA(key.Get(), "Personal", nullptr, &savedType_, reinterpret_cast<BYTE*>(saved), &size) ==
      ERROR_SUCCESS) {
    savedDocuments_ = saved;
  }
  // The size passed includes the terminating zero, as registry string values require.
  const std::string documents = home + "\\Documents";
  ::RegSetValueExA(key.Get(), "Personal", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(documents.c_str()),
                   static_cast<DWORD>(documents.size() + 1));
}

// Writes back the saved value; when none was saved, it writes "%USERPROFILE%\Documents" with the
// type kept in savedType_. If the key cannot be opened, nothing is restored.
PlayerHome::~PlayerHome() {
  win32::RegistryKey key;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, KEY_SET_VALUE, key.Receive()) != ERROR_SUCCESS) return;
  const std::string value = savedDocuments_.empty() ? "%USERPROFILE%\\Documents" : savedDocuments_;
  ::RegSetValueExA(key.Get(), "Personal", 0, savedType_, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
}

// fromFolder must end in a backslash, since name is appended directly; folder must not, since one
// is added. An existing file at the destination is overwritten because bFailIfExists is FALSE.
void CopyProgram(const std::string& name, const std::string& folder, const std::string& fromFolder) {
  const std::string from = fromFolder + name;
  const std::string to = folder + "\\" + name;
  if (!::CopyFileA(from.c_str(), to.c_str(), FALSE)) {
    ADD_FAILURE() << "cannot copy " << from << " to " << to << ": error " << ::GetLastError();
  }
}

// Binary mode writes the bytes as given, with no "\n" to "\r\n" translation; trunc drops any old
// content.
void WriteTextFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // The stream's state after the write covers both a failed open and a failed write.
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

// Nothing is returned only when the file cannot be opened; an empty file gives an empty string.
// Binary mode keeps any "\r" bytes.
std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A missing file gives no lines, like an empty one. A trailing "\r" is stripped, so "a\r\nb" and
// "a\nb" both give {"a", "b"}; a last line without a newline is still kept.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  auto text = ReadTextFile(path);
  if (!text) return lines;
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Checks before sleeping, so a condition that already holds returns at once, and polls every 50
// ms. Past the deadline the condition is evaluated once more, so a change during the last sleep
// still counts; with a zero timeout it is called twice.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

ChildProcess::ChildProcess(const std::string& commandLine, const std::string& currentFolder) {
  // CreateProcessA may modify its command line buffer, so it gets a writable, zero-terminated copy
  // instead of commandLine.c_str().
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // No handles are inherited and the environment pointer is null, so the child inherits this
  // process's environment, including PlayerHome's variables. An empty currentFolder becomes null,
  // so the child starts in this process's current folder.
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup, &info)) {
    ADD_FAILURE() << "cannot start " << commandLine << ": error " << ::GetLastError();
    // On failure process_ stays empty, so Started() is false and Id() is 0.
    return;
  }
  process_.Reset(info.hProcess);
  // The thread handle is wrapped only so that it is closed when the constructor returns.
  win32::KernelHandle thread(info.hThread);
  id_ = info.dwProcessId;
}

// A zero-time wait that times out means the process is still running; it is ended with code 99 and
// waited on for up to 5 seconds before the destructor returns.
ChildProcess::~ChildProcess() {
  if (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(process_.Get(), 99);
    ::WaitForSingleObject(process_.Get(), 5000);
  }
}

// The timeout is passed as whole milliseconds. On a timeout or a failed wait nothing is returned;
// otherwise the process has ended, so the code read is its final exit code.
std::optional<DWORD> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (!process_) return std::nullopt;
  if (::WaitForSingleObject(process_.Get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process_.Get(), &code);
  return code;
}

namespace {

HWND FirstWindowOf(DWORD processId) {
  // Passed through LPARAM because the capture-free lambda must convert to a plain callback
  // pointer.
  struct Search {
    DWORD pid;
    HWND found;
  } search{processId, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(window, &pid);
        if (pid == s->pid && ::IsWindowVisible(window)) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

HWND WaitForWindowOf(DWORD processId, std::chrono::milliseconds timeout) {
  HWND window = nullptr;
  // The lambda stores each attempt in window, so after WaitUntil it holds the last result, null on
  // timeout.
  WaitUntil([&] { return (window = FirstWindowOf(processId)) != nullptr; }, timeout);
  return window;
}

HWND WaitForWindow(const std::string& className, const std::string& title, std::chrono::milliseconds timeout) {
  HWND window = nullptr;
  // FindWindowA needs an exact class and title, and the window may belong to any process.
  WaitUntil([&] { return (window = ::FindWindowA(className.c_str(), title.c_str())) != nullptr; }, timeout);
  return window;
}

namespace {

// Puts the stand-in game into the folder; returns the command line that starts it there.
std::string InstallStandInGame(const std::string& folder, const std::string& arguments) {
  CopyProgram("Zelnor.exe", folder);
  // The quotes keep a folder containing spaces intact, e.g. folder "C:\t 1" with arguments "-x"
  // gives "\"C:\t 1\Zelnor.exe\" -x".
  return "\"" + folder + "\\Zelnor.exe\" " + arguments;
}

}  // namespace

// Members initialize in declaration order, so folder_ and exePath_ are set before process_'s
// initializer copies and starts the program.
StandInGame::StandInGame(const std::string& folder, const std::string& arguments, const std::string& currentFolder)
    : folder_(folder),
      exePath_(folder + "\\Zelnor.exe"),
      process_(InstallStandInGame(folder, arguments), currentFolder) {
  // If starting failed, window_ stays null and the destructor does not call Close.
  if (!process_.Started()) return;
  window_ = WaitForWindowOf(process_.Id());
  if (!window_) ADD_FAILURE() << "the stand-in game showed no window";
  // Waits up to 20 seconds for a "window: " line in the record file; the result is not checked, so
  // its absence shows up in later assertions.
  WaitUntil([&] { return FirstValue("window").has_value(); });
}

StandInGame::~StandInGame() {
  // Close nulls window_, so an earlier Close or an already destroyed window skips this; any
  // process still running is then ended by ChildProcess's destructor.
  if (window_ && ::IsWindow(window_)) Close();
}

std::string StandInGame::RecordPath() const { return folder_ + "\\" + zelnor_standin::kRecordFileName; }

// The file is read again on every call, so each query sees its current content.
std::vector<std::string> StandInGame::Record() const { return ReadLines(RecordPath()); }

std::optional<std::string> StandInGame::FirstValue(const std::string& key) const {
  for (const auto& line : Record()) {
    // rfind at position 0 tests for a prefix: key "state" matches "state: open", giving "open",
    // but not "states: x" or "state:x".
    if (line.rfind(key + ": ", 0) == 0) return line.substr(key.size() + 2);
  }
  return std::nullopt;
}

std::optional<std::string> StandInGame::LastValue(const std::string& key) const {
  std::optional<std::string> value;
  for (const auto& line : Record()) {
    if (line.rfind(key + ": ", 0) == 0) value = line.substr(key.size() + 2);
  }
  return value;
}

// Counting lines lets RequestState notice a new line even when its value equals the previous one.
int StandInGame::LineCount(const std::string& key) const {
  int n = 0;
  for (const auto& line : Record()) n += line.rfind(key + ": ", 0) == 0 ? 1 : 0;
  return n;
}

// SendMessageA returns after the window has handled the message. If no new line appears within 20
// seconds, the earlier last value is returned, or "" when there is none.
std::string StandInGame::RequestState() {
  const int before = LineCount("state");
  ::SendMessageA(window_, zelnor_standin::kReportStateMessage, 0, 0);
  WaitUntil([&] { return LineCount("state") > before; });
  return LastValue("state").value_or("");
}

std::optional<DWORD> StandInGame::Close() {
  ::PostMessageA(window_, WM_CLOSE, 0, 0);
  window_ = nullptr;
  return process_.WaitForExit(std::chrono::seconds(20));
}

// "#32770" is the dialog class that message boxes use; only visible boxes owned by the process
// count.
std::optional<MessageBoxSeen> WaitForMessageBox(DWORD processId, std::chrono::milliseconds timeout) {
  struct Search {
    DWORD pid;
    HWND found;
  } search{processId, nullptr};
  auto find = [&] {
    // Cleared on each attempt so a window found earlier and since closed is not reported.
    search.found = nullptr;
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<Search*>(param);
          DWORD pid = 0;
          ::GetWindowThreadProcessId(window, &pid);
          char className[64] = {};
          ::GetClassNameA(window, className, sizeof className);
          if (pid == s->pid && std::string(className) == "#32770" && ::IsWindowVisible(window)) {
            s->found = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  };
  // WaitUntil returns the last evaluation, so on success search.found holds the box.
  if (!WaitUntil(find, timeout)) return std::nullopt;
  MessageBoxSeen seen;
  seen.box = search.found;
  // Caption and text are each cut to at most 1023 characters.
  char text[1024] = {};
  ::GetWindowTextA(seen.box, text, sizeof text);
  seen.caption = text;
  // The message is the box's static text, control id 0xFFFF.
  text[0] = '\0';
  ::GetDlgItemTextA(seen.box, 0xFFFF, text, sizeof text);
  seen.text = text;
  return seen;
}

// Posted as WM_COMMAND with IDOK, so it returns without waiting for the box to close.
void DismissMessageBox(HWND box) { ::PostMessageA(box, WM_COMMAND, IDOK, 0); }

namespace {

// Compares executable names only, not paths, ignoring case, e.g. "zelnor.exe" matches
// "Zelnor.exe"; every match is returned. A failed snapshot gives an empty list.
std::vector<DWORD> ProcessesNamed(const std::string& exeName) {
  std::vector<DWORD> ids;
  win32::FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return ids;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32First(snapshot.Get(), &entry); more; more = ::Process32Next(snapshot.Get(), &entry)) {
    if (_stricmp(entry.szExeFile, exeName.c_str()) == 0) ids.push_back(entry.th32ProcessID);
  }
  return ids;
}

}  // namespace

void KillProcessesNamed(const std::string& exeName) {
  for (DWORD id : ProcessesNamed(exeName)) {
    // Processes that cannot be opened, e.g. already ended, are skipped; each other one is ended
    // with code 99 and waited on for up to 5 seconds.
    win32::KernelHandle process(::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    if (!process) continue;
    ::TerminateProcess(process.Get(), 99);
    ::WaitForSingleObject(process.Get(), 5000);
  }
}

// Reflects a snapshot taken at the moment of the call.
bool IsProcessRunning(const std::string& exeName) { return !ProcessesNamed(exeName).empty(); }

HWND FindControl(HWND top, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  ::EnumChildWindows(
      top,
      [](HWND child, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (::GetDlgCtrlID(child) == s->id) {
          s->found = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string WindowText(HWND window) { return launcher::win32ui::controls::WindowText(window); }

RemoteBuffer::RemoteBuffer(DWORD processId, std::size_t size)
    : process_(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId)) {
  if (process_) address_ = ::VirtualAllocEx(process_.Get(), nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  // Reached both when the process cannot be opened and when allocation fails; address_ then stays
  // null.
  if (!address_) ADD_FAILURE() << "cannot reserve memory in process " << processId;
}

RemoteBuffer::~RemoteBuffer() {
  // A size of 0 with MEM_RELEASE frees the whole allocation.
  if (address_) ::VirtualFreeEx(process_.Get(), address_, 0, MEM_RELEASE);
}

// offset counts bytes from the buffer's start; offset plus size must stay within the size given to
// the constructor.
void RemoteBuffer::Write(const void* data, std::size_t size, std::size_t offset) {
  ::WriteProcessMemory(process_.Get(), static_cast<char*>(address_) + offset, data, size, nullptr);
}

void RemoteBuffer::Read(void* data, std::size_t size, std::size_t offset) const {
  ::ReadProcessMemory(process_.Get(), static_cast<char*>(address_) + offset, data, size, nullptr);
}

void ClickTab(HWND tabs, DWORD processId, int page) {
  // TCM_GETITEMRECT writes a RECT at the address in lParam, which must lie in the tab control's
  // process, hence RemoteBuffer.
  RemoteBuffer rect(processId, sizeof(RECT));
  ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page), rect.Param());
  RECT r{};
  rect.Read(&r, sizeof r);
  // Clicks the centre in client coordinates, e.g. left 10, right 70, top 2, bottom 22 gives (40,
  // 12).
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ::SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageA(tabs, WM_LBUTTONUP, 0, at);
}

std::optional<POINT> ListBoxPoint(HWND list, DWORD processId, int index) {
  ::SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
  // One buffer sized for the larger structure serves both the rectangle query and every hit test.
  RemoteBuffer buffer(processId, sizeof(LVHITTESTINFO) > sizeof(RECT) ? sizeof(LVHITTESTINFO) : sizeof(RECT));
  RECT bounds{};
  // LVM_GETITEMRECT reads which portion to measure from the RECT's left member; LVIR_BOUNDS asks
  // for the whole item.
  bounds.left = LVIR_BOUNDS;
  buffer.Write(&bounds, sizeof bounds);
  if (!::SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), buffer.Param())) return std::nullopt;
  buffer.Read(&bounds, sizeof bounds);
  // The box lies at the item's left; the first point the list says is on it, from the left.
  const int y = (bounds.top + bounds.bottom) / 2;
  // Scans at most the first 40 pixels of the item, stopping at its right edge; nothing is returned
  // if none of them hits the item's state icon.
  for (int x = bounds.left; x < bounds.left + 40 && x < bounds.right; ++x) {
    LVHITTESTINFO hit{};
    hit.pt = POINT{x, y};
    buffer.Write(&hit, sizeof hit);
    // LVM_HITTEST returns the index of the item under the point, or -1, and fills in the flags
    // read back next.
    const auto found = ::SendMessageA(list, LVM_HITTEST, 0, buffer.Param());
    buffer.Read(&hit, sizeof hit);
    // Three points in, so that the click is on the box and not on its edge.
    if (found == index && (hit.flags & LVHT_ONITEMSTATEICON)) return POINT{x + 3, y};
  }
  return std::nullopt;
}

bool ClickListBox(HWND list, DWORD processId, int index) {
  const auto box = ListBoxPoint(list, processId, index);
  if (!box) return false;
  const LPARAM at = MAKELPARAM(box->x, box->y);
  ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageA(list, WM_LBUTTONUP, 0, at);
  return true;
}

// Input goes to the foreground window in the order Ctrl down, key down, key up, Ctrl up; the first
// two entries carry no flags, the last two KEYEVENTF_KEYUP.
void PressWithControl(WORD virtualKey) {
  INPUT keys[4] = {};
  const WORD order[4] = {VK_CONTROL, virtualKey, virtualKey, VK_CONTROL};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = order[i];
    keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  ::SendInput(4, keys, sizeof(INPUT));
}

// GetIconInfo creates bitmaps the caller must delete, so both are deleted after the size is read.
// A failed call gives {0, 0}; a monochrome 32x64 mask gives {32, 32}.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return {0, 0};
  BITMAP bitmap{};
  ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  // A monochrome icon's mask holds the AND and XOR halves one above the other.
  return {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

std::vector<int> ProgramIconSizes(const std::string& programPath) {
  std::vector<int> sizes;
  // Loading as a data file and image resource reads resources without running any of the program's
  // code.
  HMODULE program = ::LoadLibraryExA(programPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!program) return sizes;
  struct Search {
    LPSTR first = nullptr;
    // A string name is copied here so the pointer kept in first stays valid after the enumeration
    // ends; integer ids are kept as they are.
    std::string name;
  } search;
  ::EnumResourceNamesA(
      program, RT_GROUP_ICON,
      [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (IS_INTRESOURCE(name)) {
          s->first = name;
        } else {
          s->name = name;
          s->first = s->name.data();
        }
        return FALSE;  // the first group is the program's icon
      },
      reinterpret_cast<LONG_PTR>(&search));
  // found stays null when the program has no icon group.
  if (HRSRC found = search.first ? ::FindResourceA(program, search.first, RT_GROUP_ICON) : nullptr) {
    // GRPICONDIR: reserved, type, count; then 14-byte entries starting with width (0: 256).
    const auto* group = static_cast<const BYTE*>(::LockResource(::LoadResource(program, found)));
    const DWORD bytes = ::SizeofResource(program, found);
    // The entry count is a 16-bit little-endian value at offset 4. E.g. 48 bytes with count 3
    // gives widths at offsets 6, 20 and 34; the loop also stops where an entry would pass the end.
    const int count = bytes >= 6 ? group[4] | (group[5] << 8) : 0;
    for (int i = 0; i < count && 6u + 14u * (i + 1) <= bytes; ++i) {
      const BYTE width = group[6 + 14 * i];
      sizes.push_back(width == 0 ? 256 : width);
    }
  }
  ::FreeLibrary(program);
  return sizes;
}

// SetForegroundWindow can be refused, so it is retried on every poll for up to 10 seconds; the
// result says whether the window became foreground.
bool BringToFront(HWND window) {
  return WaitUntil(
      [&] {
        if (::GetForegroundWindow() == window) return true;
        ::SetForegroundWindow(window);
        return false;
      },
      std::chrono::seconds(10));
}

void SaveScreenshot(const std::string& name) {
  char folder[MAX_PATH * 2] = {};
  // Does nothing unless QV_SCREENSHOT_DIR is set.
  if (!::GetEnvironmentVariableA("QV_SCREENSHOT_DIR", folder, sizeof folder)) return;
  ::Sleep(400);  // other programs paint what they were just told to show
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  // The bitmap is selected only for the BitBlt and deselected before GetDIBits, which needs a
  // bitmap not selected into any device context.
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  ::SelectObject(memory, old);

  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  // A positive height stores rows bottom-up, the order a BMP file's pixel data uses.
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  // Rows are padded to 4 bytes, e.g. width 1366 gives 4098 bytes, rounded to 4100.
  const DWORD rowBytes = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
  std::vector<char> pixels(rowBytes * static_cast<DWORD>(height));
  ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);

  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  // A 24-bit image has no colour table, so pixels start right after the two headers.
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  // name has no extension; an existing file of that name is overwritten.
  std::ofstream out(std::string(folder) + "\\" + name + ".bmp", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

}  // namespace qv::testsupport
