// Benchmark: the Mods tab with many plug-ins, driven from outside as a player's clicks are.
// Prints figures; asserts nothing.
//   mods_list_benchmark.exe MODS [QUORVIX_EXE]
// MODS holds the plug-in folders plugins-0, plugins-5000 and plugins-50000 (scripts/bench.sh
// makes them); QUORVIX_EXE is the launcher to measure (the one beside this program unless
// given, so that an older build can be measured the same way).
// - for each count: the launcher's start to its window, the first showing of the Mods tab
//   (the tab's click until the page is painted) and a Refresh (the button's click until the
//   list is painted again), next to the scan of the folders alone, made here with the
//   launcher's own listing;
// - 5,000 ticks, each a click on a box until the list is painted, then Space on all 5,000
//   selected, then Launch (the click until the launcher has moved them and ended).

#include <windows.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "launcher/src/Mods.h"
#include "launcher/src/win32/ControlIds.h"
#include "platform/win32/Win32Platform.h"
#include "tests/benchmark/BenchmarkSupport.h"
#include "tests/support/WinTestSupport.h"

namespace {

using namespace qv::benchmark;
namespace ids = qv::launcher::ids;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Paints what is waiting to be painted in the window and its children, then makes sure the
// window's thread has taken every message sent before.
void PaintNow(HWND window, HWND list) {
  ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ::SendMessageA(list ? list : window, WM_NULL, 0, 0);
}

int Count(HWND list) { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

bool Ticked(HWND list, int row) {
  return ((::SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >>
          12) == 2;
}

// The launcher's companions and the stand-in game it started, from the install at `apps`.
void EndProgramsIn(const std::string& apps) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32First(snapshot, &entry); more; more = ::Process32Next(snapshot, &entry)) {
    HANDLE process = ::OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    if (!process) continue;
    char path[MAX_PATH * 2] = {};
    DWORD size = sizeof path;
    if (::QueryFullProcessImageNameA(process, 0, path, &size) && _strnicmp(path, apps.c_str(), apps.size()) == 0) {
      ::TerminateProcess(process, 0);
      ::WaitForSingleObject(process, 5000);
    }
    ::CloseHandle(process);
  }
  ::CloseHandle(snapshot);
}

class Install {
 public:
  Install(const std::string& root, const std::string& launcher) : root_(root) {
    for (const std::string& folder : {root_, apps_, current_}) ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string bin = BinFolder();
    ::CopyFileA(launcher.c_str(), (apps_ + "\\Quorvix.exe").c_str(), FALSE);
    for (const char* program : {"Zelnor.exe", "Tickwell.exe", "borderless.exe"}) {
      ::CopyFileA((bin + program).c_str(), (apps_ + "\\" + program).c_str(), FALSE);
    }
    Write(apps_ + "\\Graphics Rules.sgr", "rules\r\n");
  }
  // The launcher started on these mods folders, its window shown; the ms it took.
  double Start(const std::string& plugins, const std::string& disabled) {
    ::CreateDirectoryA(disabled.c_str(), nullptr);
    Write(current_ + "\\LauncherPaths.dat", apps_ + "\\Zelnor.exe\r\n" + apps_ + "\\Graphics Rules.sgr\r\n" + plugins +
                                                "\r\n" + disabled + "\r\n");
    ::DeleteFileA((current_ + "\\Quorvix.dat").c_str());
    run_ = std::make_unique<Started>("\"" + apps_ + "\\Quorvix.exe\" noupdate", current_);
    const double ms = run_->WaitForWindow(run_->At(), nullptr, &window_);
    return ms;
  }
  HWND Window() const { return window_; }
  HWND Control(int id) const { return qv::testsupport::FindControl(window_, id); }
  DWORD Process() const { return run_->Id(); }
  void Close() {
    run_.reset();
    EndProgramsIn(apps_);
  }
  // The tab's click until the page is painted.
  double ShowModsTab() {
    qv::testsupport::RemoteBuffer buffer(Process(), sizeof(RECT));
    HWND tabs = Control(ids::kSettings);
    ::SendMessageA(tabs, TCM_GETITEMRECT, 3, buffer.Param());
    RECT tab{};
    buffer.Read(&tab, sizeof tab);
    const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    const auto start = Clock::now();
    ::SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(tabs, WM_LBUTTONUP, 0, at);
    PaintNow(window_, Control(ids::kMods));
    return Ms(Clock::now() - start);
  }
  double Refresh() {
    const auto start = Clock::now();
    ::SendMessageA(Control(ids::kModsRefresh), BM_CLICK, 0, 0);
    PaintNow(window_, Control(ids::kMods));
    return Ms(Clock::now() - start);
  }
  const std::string& Apps() const { return apps_; }

 private:
  std::string root_;
  std::string apps_ = root_ + "\\Apps";
  std::string current_ = root_ + "\\run";
  std::unique_ptr<Started> run_;
  HWND window_ = nullptr;
};

// The ms the listing of both folders takes, as the launcher lists them.
double Scan(const std::string& plugins, const std::string& disabled) {
  qv::win32::Win32FileSystem files;
  std::vector<qv::launcher::TZelnorPlugin> list;
  const auto start = Clock::now();
  qv::launcher::ListFolderEntries(files, plugins, true, list);
  qv::launcher::ListFolderEntries(files, disabled, false, list);
  return Ms(Clock::now() - start);
}

void RemoveFolderFiles(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ::DeleteFileA((folder + "\\" + found.cFileName).c_str());
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
}

void Ticks(Install& install, const std::string& root) {
  const std::string plugins = root + "\\Plugins";
  const std::string disabled = root + "\\Plugins_Disabled";
  ::CreateDirectoryA(root.c_str(), nullptr);
  ::CreateDirectoryA(plugins.c_str(), nullptr);
  RemoveFolderFiles(plugins);
  RemoveFolderFiles(disabled);
  constexpr int kTicks = 5000;
  for (int i = 0; i < kTicks; ++i) {
    ::CloseHandle(::CreateFileA((plugins + "\\Lot " + std::to_string(10000 + i) + ".dat").c_str(), GENERIC_WRITE, 0,
                                nullptr, CREATE_NEW, 0, nullptr));
  }
  install.Start(plugins, disabled);
  install.ShowModsTab();
  HWND list = install.Control(ids::kMods);
  qv::testsupport::RemoteBuffer buffer(install.Process(), sizeof(LVITEMA));

  std::vector<double> clicks;
  int turned = 0;
  for (int i = 0; i < Count(list); ++i) {
    const auto box = qv::testsupport::ListBoxPoint(list, install.Process(), i);
    if (!box) break;
    PaintNow(install.Window(), list);
    const bool before = Ticked(list, i);
    const LPARAM at = MAKELPARAM(box->x, box->y);
    const auto start = Clock::now();
    ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(list, WM_LBUTTONUP, 0, at);
    PaintNow(install.Window(), list);
    clicks.push_back(Ms(Clock::now() - start));
    turned += Ticked(list, i) != before ? 1 : 0;
  }

  // Every mod selected, the first focused, then Space twice.
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  buffer.Write(&state, sizeof state);
  ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), buffer.Param());
  state.stateMask = state.state = LVIS_FOCUSED;
  buffer.Write(&state, sizeof state);
  ::SendMessageA(list, LVM_SETITEMSTATE, 0, buffer.Param());
  std::vector<double> spaces;
  int tickedAfterSpace = 0;
  auto space = [&] {
    const auto start = Clock::now();
    ::SendMessageA(list, WM_KEYDOWN, VK_SPACE, 1);
    PaintNow(install.Window(), list);
    spaces.push_back(Ms(Clock::now() - start));
  };
  space();
  for (int i = 0; i < Count(list); ++i) tickedAfterSpace += Ticked(list, i) ? 1 : 0;
  space();
  // Then all but the first, the second focused: the list is asked for each selected row.
  state.stateMask = LVIS_SELECTED;
  state.state = 0;
  buffer.Write(&state, sizeof state);
  ::SendMessageA(list, LVM_SETITEMSTATE, 0, buffer.Param());
  state.stateMask = state.state = LVIS_FOCUSED;
  buffer.Write(&state, sizeof state);
  ::SendMessageA(list, LVM_SETITEMSTATE, 1, buffer.Param());
  space();
  space();

  // Launch: all 5,000 unticked, so all move to the disabled folder.
  const auto start = Clock::now();
  ::PostMessageA(install.Control(ids::kLaunch), BM_CLICK, 0, 0);
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, install.Process());
  ::WaitForSingleObject(process, 120000);
  ::CloseHandle(process);
  const double launch = Ms(Clock::now() - start);
  int moved = 0;
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((disabled + "\\*.dat").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do ++moved;
    while (::FindNextFileA(search, &found));
    ::FindClose(search);
  }
  install.Close();

  std::printf("\n5,000 plug-ins, each box clicked once (ms, the click until the list is painted):\n");
  std::printf("  ticks turned: %d of %d\n", turned, kTicks);
  std::printf("  one tick:                         median %6.2f   99th percentile %6.2f   slowest %6.2f\n",
              Percentile(clicks, 0.5), Percentile(clicks, 0.99), Percentile(clicks, 1.0));
  std::printf("  Space on all 5,000 selected:      %8.1f (ticked after it: %d), again %8.1f\n", spaces[0],
              tickedAfterSpace, spaces[1]);
  std::printf("  Space on 4,999 of them selected:  %8.1f, again %8.1f\n", spaces[2], spaces[3]);
  std::printf("  Launch, the click until the launcher ended: %8.1f (moved to the disabled folder: %d)\n", launch, moved);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mods_list_benchmark MODS [QUORVIX_EXE]\n");
    return 2;
  }
  const std::string mods = argv[1];
  const std::string launcher = argc > 2 ? argv[2] : BinFolder() + "Quorvix.exe";
  char temp[MAX_PATH] = {};
  ::GetTempPathA(sizeof temp, temp);
  const std::string root = std::string(temp) + "qv-mods-list-benchmark";
  Install install(root, launcher);

  std::printf("Mods tab benchmark under wine64, medians in ms; the launcher: %s\n", launcher.c_str());
  std::printf("  %8s %6s %10s %12s %10s %8s %18s\n", "plug-ins", "runs", "start-up", "first show", "Refresh", "scan",
              "Refresh less scan");
  for (int count : {0, 5000, 50000}) {
    const std::string plugins = mods + "\\plugins-" + std::to_string(count);
    const std::string disabled = root + "\\disabled-" + std::to_string(count);
    const int runs = count >= 50000 ? 3 : 5;
    std::vector<double> starts, shows, refreshes, scans;
    int listed = -1;
    install.Start(plugins, disabled);  // warms the file cache
    install.Close();
    for (int run = 0; run < runs; ++run) {
      starts.push_back(install.Start(plugins, disabled));
      shows.push_back(install.ShowModsTab());
      refreshes.push_back(install.Refresh());
      listed = Count(install.Control(ids::kMods));
      install.Close();
      scans.push_back(Scan(plugins, disabled));
    }
    std::printf("  %8d %6d %10.1f %12.1f %10.1f %8.1f %18.1f%s\n", count, runs, Median(starts), Median(shows),
                Median(refreshes), Median(scans), Median(refreshes) - Median(scans),
                listed == count ? "" : "  (the list did not hold every plug-in)");
  }
  Ticks(install, root + "\\ticks");
  return 0;
}
