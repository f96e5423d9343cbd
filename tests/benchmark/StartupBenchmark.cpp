// Benchmark: the time from a process start to its window shown, for the launcher on a demo
// install and for a program that shows one empty window. Prints figures; asserts nothing.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 7;

std::string BinFolder() {
  char path[MAX_PATH * 2] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  return p.substr(0, p.find_last_of('\\') + 1);
}

HWND VisibleWindowOf(DWORD pid) {
  struct Search {
    DWORD pid;
    HWND found;
  } search{pid, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == s->pid && ::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == nullptr) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Milliseconds from CreateProcess to a visible top-level window of the new process.
double TimeToWindow(const std::string& commandLine, const std::string& folder) {
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  const auto start = Clock::now();
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &info)) {
    return -1;
  }
  HWND window = nullptr;
  while (!(window = VisibleWindowOf(info.dwProcessId))) {
    if (::WaitForSingleObject(info.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (window) ::PostMessageA(window, WM_CLOSE, 0, 0);
  ::WaitForSingleObject(info.hProcess, 10000);
  ::CloseHandle(info.hThread);
  ::CloseHandle(info.hProcess);
  return window ? ms : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Write(const std::string& path, const char* text) {
  HANDLE f = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(f, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
  ::CloseHandle(f);
}

}  // namespace

int main() {
  // The demo install: the launcher beside the game in Zelnor\Apps, a few mods in the home.
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof temp, temp);
  const std::string root = std::string(temp) + "qv-startup-benchmark";
  const std::string apps = root + "\\Zelnor\\Apps";
  const std::string home = root + "\\home";
  for (const std::string& folder : {root, root + "\\Zelnor", apps, home, home + "\\Documents",
                                    home + "\\Documents\\Zelnor", home + "\\Documents\\Zelnor\\Plugins"}) {
    ::CreateDirectoryA(folder.c_str(), nullptr);
  }
  const std::string bin = BinFolder();
  for (const char* program : {"Quorvix.exe", "Zelnor.exe", "Tickwell.exe", "borderless.exe"}) {
    ::CopyFileA((bin + program).c_str(), (apps + "\\" + program).c_str(), FALSE);
  }
  Write(apps + "\\Graphics Rules.sgr", "rules\r\n");
  for (const char* mod : {"Parks.dat", "Roads.dat", "Lights.dat"}) Write(home + "\\Documents\\Zelnor\\Plugins\\" + mod, "mod");
  ::SetEnvironmentVariableA("HOMEDRIVE", root.substr(0, 2).c_str());
  ::SetEnvironmentVariableA("HOMEPATH", home.substr(2).c_str());

  std::vector<double> launcher, empty;
  TimeToWindow("\"" + apps + "\\Quorvix.exe\" noupdate", apps);  // warms the file cache
  for (int i = 0; i < kRuns; ++i) {
    launcher.push_back(TimeToWindow("\"" + apps + "\\Quorvix.exe\" noupdate", apps));
    empty.push_back(TimeToWindow("\"" + bin + "empty_window.exe\"", apps));
  }
  std::printf("start-up benchmark under wine64, %d runs, median ms from process start to window shown\n", kRuns);
  std::printf("  launcher on the demo install:   %8.1f\n", Median(launcher));
  std::printf("  one empty Win32 window:         %8.1f\n", Median(empty));
  std::printf("  ratio:                          %8.2f\n", Median(launcher) / Median(empty));
  return 0;
}
