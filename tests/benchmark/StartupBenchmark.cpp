// Benchmark: the launcher's start-up on a demo install placed inside a large tree, whose root
// is the launcher's search root. Prints figures; asserts nothing.
//   startup_benchmark.exe TREE      (scripts/bench.sh makes the tree of 100,000 entries)
// - with a paths file: process start to the main window shown, next to a program that shows
//   one empty window;
// - without one (a first start, which searches the tree): process start to the search's
//   progress window, and its Skip to the main window shown.

#include <windows.h>

#include "tests/benchmark/BenchmarkSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace qv::benchmark;
constexpr int kRuns = 7;
constexpr const char* kProgressClass = "QuorvixSearchProgress";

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
