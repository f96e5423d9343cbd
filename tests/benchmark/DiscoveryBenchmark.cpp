// Benchmark: the start-up discovery of the game and its rules file on a large tree, next to
// one bare FindFirstFileA/FindNextFileA walk of the same tree. Prints figures; asserts nothing.
//   scripts/bench.sh   (makes the tree of 100,000 entries first)

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "launcher/src/SettingsAndPaths.h"
#include "platform/win32/Win32Platform.h"

namespace {

using Clock = std::chrono::steady_clock;
// Five rounds, so Median picks the third-fastest of each series.
constexpr int kRounds = 5;

// Counts every entry under `folder` recursively. The dot entries are skipped so no folder is
// counted or entered twice, and a folder counts itself plus everything it holds, so a folder with
// 3 files adds 4. A folder that cannot be opened adds 0.
long BareWalk(const std::string& folder) {
  long entries = 0;
  WIN32_FIND_DATAA data;
  HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    ++entries;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) entries += BareWalk(folder + "\\" + name);
  } while (::FindNextFileA(find, &data));
  ::FindClose(find);
  return entries;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sorts a copy and takes the element at size / 2, which is index 2 for five rounds; each series
// here gets kRounds values, so it is never empty.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: discovery_benchmark <tree folder>\n");
    return 2;
  }
  const std::string root = argv[1];
  qv::win32::Win32FileSystem files;
  const std::vector<std::string> names{"Zelnor.exe", "Graphics Rules.sgr"};

  long entries = BareWalk(root);  // also warms the caches for both
  std::vector<double> bare, discovery;
  // The bare walk and the discovery alternate within each round, so both run against the same
  // cache state.
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    BareWalk(root);
    bare.push_back(Ms(Clock::now() - start));
    start = Clock::now();
    const auto found = qv::launcher::FindFiles(files, root, names);
    discovery.push_back(Ms(Clock::now() - start));
    // Both results should be empty here, because the two files are only created after this loop; a
    // hit means the tree already held one of them.
    if (!found[0].empty() || !found[1].empty()) std::fprintf(stderr, "the tree should hold neither file\n");
  }

  // The game and its rules in the first folder the walk enters.
  std::string first;
  // ListFolder also returns "." and "..", so they are skipped by name.
  for (const auto& entry : files.ListFolder(root)) {
    if (entry.IsFolder() && entry.name != "." && entry.name != "..") {
      first = root + "\\" + entry.name;
      break;
    }
  }
  for (const auto& name : names) {
    // CREATE_ALWAYS makes empty files, or empties existing ones; only their presence is needed for
    // the second series.
    HANDLE f = ::CreateFileA((first + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(f);
  }
  std::vector<double> early;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    qv::launcher::FindFiles(files, root, names);
    early.push_back(Ms(Clock::now() - start));
  }
  // Deleting them leaves the tree as it was made, so later runs again find neither file.
  for (const auto& name : names) ::DeleteFileA((first + "\\" + name).c_str());

  std::printf("discovery benchmark under wine64, tree of %ld entries, %d rounds, median ms\n", entries, kRounds);
  std::printf("  one bare FindFirstFileA/FindNextFileA walk:        %8.1f\n", Median(bare));
  std::printf("  DiscoverGamePaths (neither file in the tree):      %8.1f  (%.2f x the bare walk)\n",
              Median(discovery), Median(discovery) / Median(bare));
  std::printf("  DiscoverGamePaths (both in the first folder met):  %8.1f\n", Median(early));
  return 0;
}
