#pragma once
// What the benchmark programs share: timing, medians, the programs beside them, and a
// program started and watched from outside, as a player's start would be.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace qv::benchmark {

using Clock = std::chrono::steady_clock;

inline std::string BinFolder() {
  char path[MAX_PATH * 2] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  return p.substr(0, p.find_last_of('\\') + 1);
}

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

inline HWND VisibleWindowOf(DWORD pid, const char* className = nullptr) {
  struct Search {
    DWORD pid;
    const char* className;
    HWND found;
  } search{pid, className, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        char name[64] = {};
        ::GetClassNameA(window, name, sizeof name);
        const bool wanted = s->className ? std::strcmp(name, s->className) == 0 : ::GetWindow(window, GW_OWNER) == nullptr;
        if (owner == s->pid && ::IsWindowVisible(window) && wanted) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class Started {
 public:
  Started(const std::string& commandLine, const std::string& folder) : at_(Clock::now()) {
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ok_ = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &info_);
  }
  ~Started() {
    if (!ok_) return;
    if (HWND window = VisibleWindowOf(info_.dwProcessId)) ::PostMessageA(window, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(info_.hProcess, 10000) != WAIT_OBJECT_0) ::TerminateProcess(info_.hProcess, 1);
    ::CloseHandle(info_.hThread);
    ::CloseHandle(info_.hProcess);
  }
  // Waits for a visible window of the process (a top-level one, or of the class); the ms
  // since `from`, or -1.
  double WaitForWindow(Clock::time_point from, const char* className = nullptr, HWND* found = nullptr) {
    if (!ok_) return -1;
    HWND window = nullptr;
    while (!(window = VisibleWindowOf(info_.dwProcessId, className))) {
      // A search that ends before its window is due shows none: the main window comes instead.
      if (className && VisibleWindowOf(info_.dwProcessId)) return -1;
      if (::WaitForSingleObject(info_.hProcess, 1) == WAIT_OBJECT_0) return -1;
    }
    if (found) *found = window;
    return Ms(Clock::now() - from);
  }
  Clock::time_point At() const { return at_; }
  DWORD Id() const { return info_.dwProcessId; }

 private:
  Clock::time_point at_;
  PROCESS_INFORMATION info_{};
  BOOL ok_ = FALSE;
};

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

inline void Write(const std::string& path, const std::string& text) {
  HANDLE f = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(f);
}

}  // namespace qv::benchmark
