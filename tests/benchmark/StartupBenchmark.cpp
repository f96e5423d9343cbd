// Benchmark: the launcher's start-up on a demo install placed inside a large tree, whose root
// is the launcher's search root. Prints figures; asserts nothing.
//   startup_benchmark.exe TREE      (scripts/bench.sh makes the tree of 100,000 entries)
// - with a paths file: process start to the main window shown, next to a program that shows
//   one empty window;
// - without one (a first start, which searches the tree): process start to the search's
//   progress window, and its Skip to the main window shown.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 7;
constexpr const char* kProgressClass = "QuorvixSearchProgress";

std::string BinFolder() {
  char path[MAX_PATH * 2] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
  std::string p(path, n);
  return p.substr(0, p.find_last_of('\\') + 1);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

HWND VisibleWindowOf(DWORD pid, const char* className = nullptr) {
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

 private:
  Clock::time_point at_;
  PROCESS_INFORMATION info_{};
  BOOL ok_ = FALSE;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

void Write(const std::string& path, const std::string& text) {
  HANDLE f = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_benchmark TREE\n");
    return 2;
  }
  // The launcher in a folder of the tree; the game and its rules file elsewhere (so that a
  // first start searches the whole tree, as one whose game lies further on would), named by
  // the paths file when there is one; a few mods in a home of its own; the launcher's current
  // folder apart, where its files go.
  const std::string tree = argv[1];
  const std::string launcherFolder = tree + "\\Quorvix-demo";
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof temp, temp);
  const std::string root = std::string(temp) + "qv-startup-benchmark";
  const std::string apps = root + "\\Zelnor\\Apps";
  const std::string home = root + "\\home";
  const std::string current = root + "\\run";
  for (const std::string& folder : {launcherFolder, root, root + "\\Zelnor", apps, home, current, home + "\\Documents",
                                    home + "\\Documents\\Zelnor", home + "\\Documents\\Zelnor\\Plugins"}) {
    ::CreateDirectoryA(folder.c_str(), nullptr);
  }
  const std::string bin = BinFolder();
  ::CopyFileA((bin + "Quorvix.exe").c_str(), (launcherFolder + "\\Quorvix.exe").c_str(), FALSE);
  for (const char* program : {"Zelnor.exe", "Tickwell.exe", "borderless.exe"}) {
    ::CopyFileA((bin + program).c_str(), (apps + "\\" + program).c_str(), FALSE);
  }
  Write(apps + "\\Graphics Rules.sgr", "rules\r\n");
  for (const char* mod : {"Parks.dat", "Roads.dat", "Lights.dat"}) Write(home + "\\Documents\\Zelnor\\Plugins\\" + mod, "mod");
  ::SetEnvironmentVariableA("HOMEDRIVE", root.substr(0, 2).c_str());
  ::SetEnvironmentVariableA("HOMEPATH", home.substr(2).c_str());
  const std::string pathsFile = current + "\\LauncherPaths.dat";
  const std::string paths = apps + "\\Zelnor.exe\r\n" + apps + "\\Graphics Rules.sgr\r\n" + home +
                            "\\Documents\\Zelnor\\Plugins\r\n" + home + "\\Documents\\Zelnor\\Plugins_Disabled\r\n";
  const std::string launcher = "\"" + launcherFolder + "\\Quorvix.exe\" noupdate";

  std::vector<double> withPaths, empty, toProgress, skipToWindow;
  Write(pathsFile, paths);
  { Started warm(launcher, current); warm.WaitForWindow(warm.At()); }  // warms the file cache
  for (int i = 0; i < kRuns; ++i) {
    Write(pathsFile, paths);
    {
      Started run(launcher, current);
      withPaths.push_back(run.WaitForWindow(run.At()));
    }
    {
      Started run("\"" + bin + "empty_window.exe\"", current);
      empty.push_back(run.WaitForWindow(run.At()));
    }
    ::DeleteFileA(pathsFile.c_str());
    {
      Started run(launcher, current);
      HWND progress = nullptr;
      toProgress.push_back(run.WaitForWindow(run.At(), kProgressClass, &progress));
      const auto skipped = Clock::now();
      if (progress) ::PostMessageA(progress, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      skipToWindow.push_back(run.WaitForWindow(skipped));
    }
  }
  std::printf("start-up benchmark under wine64, %d runs, median ms; the demo install inside %s\n", kRuns, tree.c_str());
  std::printf("  with a paths file: process start to window shown:  %8.1f\n", Median(withPaths));
  std::printf("  one empty Win32 window, the same:                  %8.1f\n", Median(empty));
  std::printf("  ratio:                                             %8.2f\n", Median(withPaths) / Median(empty));
  std::printf("  first start (no paths file): to progress window:   %8.1f\n", Median(toProgress));
  std::printf("  then Skip to the launcher's window shown:          %8.1f\n", Median(skipToWindow));
  return 0;
}
