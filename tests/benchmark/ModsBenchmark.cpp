// Benchmark: applying the mod selection to 1,000 files and 200 folders (20 files each),
// next to a bare MoveFileA loop over the same entries. Prints figures; asserts nothing.
//   scripts/bench.sh

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "launcher/src/Mods.h"
#include "platform/win32/Win32Platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// 1,000 loose files plus 200 folders, which makes the 1,200 top-level entries the scan reports.
constexpr int kFiles = 1000;
constexpr int kFolders = 200;
// The folders hold 200 × 20 = 4,000 more files, which move inside their folders.
constexpr int kFilesPerFolder = 20;
constexpr int kRounds = 5;

// Each file gets the same 10 bytes; CREATE_ALWAYS replaces any file already there.
void WriteFile(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(file, "mod data\r\n", 10, &written, nullptr);
  ::CloseHandle(file);
}

// Deletes files and recurses into subfolders before removing the folder itself, because
// RemoveDirectoryA only removes empty folders. A missing path just ends with a failed
// RemoveDirectoryA.
void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA data;
  HANDLE find = ::FindFirstFileA((path + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      const std::string child = path + "\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        ::DeleteFileA(child.c_str());
      }
    } while (::FindNextFileA(find, &data));
    ::FindClose(find);
  }
  ::RemoveDirectoryA(path.c_str());
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sorts a copy and takes index size / 2, which is the third value for five rounds.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Moves every entry of `plugins` from where it lies to the other folder with the launcher's
// own ApplyModSelection; returns the time taken.
double Apply(qv::platform::FileSystem& files, const std::vector<qv::launcher::TZelnorPlugin>& plugins,
             const std::string& active, const std::string& disabled) {
  // Each box is set to the opposite of the plug-in's Enabled flag, which makes the selection ask
  // for every entry to change sides. Failures go to the empty callback and are dropped, so the
  // time also counts any failed moves.
  qv::ui::CheckListBox checks;
  for (const auto& p : plugins) {
    checks.Add(p.Name);
    checks.SetChecked(checks.Count() - 1, !p.Enabled);
  }
  // Only ApplyModSelection is timed; filling the check list stays outside the measurement.
  const auto start = Clock::now();
  qv::launcher::ApplyModSelection(files, plugins, checks, active, disabled,
                                  [](const qv::launcher::Failure&, const qv::launcher::LogContext&) {});
  return Ms(Clock::now() - start);
}

// The shell's folder move alone, as MoveFolder fills it, without the launcher's checks.
double BareShellLoop(const std::vector<qv::launcher::TZelnorPlugin>& plugins, const std::string& from,
                     const std::string& to) {
  qv::win32::Win32FileSystem files;
  const auto start = Clock::now();
  // One ShellMoveFolder call per folder, with the same from and to paths that BareLoop uses.
  for (const auto& p : plugins) files.ShellMoveFolder(from + "\\" + p.Name, to + "\\" + p.Name);
  return Ms(Clock::now() - start);
}

double BareLoop(const std::vector<qv::launcher::TZelnorPlugin>& plugins, const std::string& from,
                const std::string& to) {
  const auto start = Clock::now();
  // MoveFileA results are not checked, so a failed move still counts toward the time.
  for (const auto& p : plugins) ::MoveFileA((from + "\\" + p.Name).c_str(), (to + "\\" + p.Name).c_str());
  return Ms(Clock::now() - start);
}

}  // namespace

int main() {
  char temp[MAX_PATH];
  ::GetTempPathA(sizeof temp, temp);
  const std::string root = std::string(temp) + "qv-mods-benchmark";
  // Clears what an earlier run left behind, so the tree always starts with exactly the counts
  // above.
  RemoveTree(root);
  const std::string active = root + "\\Plugins";
  const std::string disabled = root + "\\Plugins_Disabled";
  ::CreateDirectoryA(root.c_str(), nullptr);
  ::CreateDirectoryA(active.c_str(), nullptr);
  ::CreateDirectoryA(disabled.c_str(), nullptr);
  for (int i = 0; i < kFiles; ++i) WriteFile(active + "\\mod" + std::to_string(i) + ".dat");
  for (int i = 0; i < kFolders; ++i) {
    const std::string folder = active + "\\pack" + std::to_string(i);
    ::CreateDirectoryA(folder.c_str(), nullptr);
    for (int f = 0; f < kFilesPerFolder; ++f) WriteFile(folder + "\\part" + std::to_string(f) + ".dat");
  }

  qv::win32::Win32FileSystem files;
  std::vector<double> scanFiles, applyFiles, bareFiles, applyFolders, bareFolders, shellFolders;
  // Each round goes out with Apply, back with BareLoop, out with the shell, and back again with an
  // untimed BareLoop, so the next round again starts with everything in the active folder.
  for (int round = 0; round < kRounds; ++round) {
    // Everything lies in the active folder at the start of a round.
    std::vector<qv::launcher::TZelnorPlugin> all;
    const auto scanStart = Clock::now();
    qv::launcher::ListFolderEntries(files, active, true, all);
    // The disabled folder is empty at this point, so its listing adds only one empty scan.
    qv::launcher::ListFolderEntries(files, disabled, false, all);
    scanFiles.push_back(Ms(Clock::now() - scanStart));
    std::vector<qv::launcher::TZelnorPlugin> fileMods, folderMods;
    // Files and folders are split so that their toggles are timed separately.
    for (const auto& p : all) (p.IsFolder ? folderMods : fileMods).push_back(p);

    applyFiles.push_back(Apply(files, fileMods, active, disabled));
    applyFolders.push_back(Apply(files, folderMods, active, disabled));
    // And back with the bare loop.
    bareFiles.push_back(BareLoop(fileMods, disabled, active));
    bareFolders.push_back(BareLoop(folderMods, disabled, active));
    // Once more out and back for the shell alone.
    shellFolders.push_back(BareShellLoop(folderMods, active, disabled));
    // Untimed return trip that restores the starting state for the next round.
    BareLoop(folderMods, disabled, active);
  }
  std::printf("mods benchmark under %s, %d rounds, median ms\n", "wine64", kRounds);
  std::printf("  scan of both folders (%d entries):            %8.1f\n", kFiles + kFolders, Median(scanFiles));
  std::printf("  %d file toggles: ApplyModSelection %8.1f   bare MoveFileA loop %8.1f\n", kFiles, Median(applyFiles),
              Median(bareFiles));
  std::printf("  %d folder toggles (%d files each): ApplyModSelection %8.1f   bare MoveFileA loop %8.1f   "
              "bare SHFileOperationA loop %8.1f\n",
              kFolders, kFilesPerFolder, Median(applyFolders), Median(bareFolders), Median(shellFolders));
  // Removes the whole tree so nothing is left in the temporary folder.
  RemoveTree(root);
  return 0;
}
