/*
 * Finds, keeps and saves the launcher's four paths: the game executable, the rules file, and the
 * active and disabled mods folders. A Walk searches depth-first below the folder above the
 * launcher's own folder for the wanted names, reporting progress and stopping once each is found
 * or the player stops it. The paths file holds the four paths as lines in the order Paths returns
 * them; LoadPaths applies it, or writes it when it is missing, and each button that changes a path
 * saves the file again.
 */
#include <algorithm>

#include "common/Text.h"
#include "launcher/src/Failure.h"
#include "launcher/src/LauncherMain.h"
#include "launcher/src/SettingsAndPaths.h"
#include "platform/AtomicWrite.h"

namespace qv::launcher {

namespace {

std::string WithoutTrailingSeparator(const std::string& path) {
  // Only a trailing backslash past the third character is dropped, so a drive root "C:\\" keeps
  // its separator.
  if (path.size() > 3 && path.back() == '\\') return path.substr(0, path.size() - 1);
  return path;
}

std::string FolderOf(const std::string& path) {
  // "C:\\Games\\Zelnor\\launcher.exe" gives "C:\\Games\\Zelnor"; "C:\\launcher.exe" gives "C:".
  const auto slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A bare drive such as "C:", which FolderOf gives for a file at a drive root.
bool IsDriveOnly(const std::string& path) { return path.size() == 2 && path[1] == ':'; }

// Records, for each wanted name, the full path of the first file found with it, comparing names
// without regard to case.
class Walk {
 public:
  Walk(platform::FileSystem& files, const std::vector<std::string>& names, platform::SearchProgress* progress)
      : files_(files), names_(names), progress_(progress), found_(names.size()) {}

  // False once every name has been found, or the player skipped the rest.
  bool Folder(const std::string& folder) {
    // folders_ counts each folder entered and is passed to the progress with that folder's path.
    if (!GoOn(folder, ++folders_)) return false;
    std::size_t entries = 0;
    for (const auto& entry : files_.ListFolder(folder)) {
      // A folder of many entries tells the progress now and then too.
      if (++entries % kEntriesBetweenProgress == 0 && !GoOn(folder, folders_)) return false;
      if (entry.name == "." || entry.name == "..") continue;
      if (entry.attributes & (platform::attr::kHidden | platform::attr::kVolumeLabel)) continue;
      if (entry.IsFolder()) {
        // A link may lead back into the walked tree: it is not entered.
        if (entry.attributes & platform::attr::kReparsePoint) continue;
        if (!Folder(folder + "\\" + entry.name)) return false;
        continue;
      }
      // A file may fill several slots when names repeats a name; each slot keeps only its first
      // match.
      for (std::size_t i = 0; i < names_.size(); ++i) {
        if (found_[i].empty() && text::EqualsIgnoreCase(entry.name, names_[i])) {
          found_[i] = folder + "\\" + entry.name;
          if (++foundCount_ == names_.size()) return false;
        }
      }
    }
    return true;
  }
  // One string per wanted name, empty where nothing was found.
  std::vector<std::string> Found() const { return found_; }

 private:
  static constexpr std::size_t kEntriesBetweenProgress = 1024;

  bool GoOn(const std::string& folder, std::uint64_t folders) {
    // Without a progress the walk runs to the end; with one, a false answer from Searching stops
    // it.
    return !progress_ || progress_->Searching(folder, folders);
  }

  platform::FileSystem& files_;
  const std::vector<std::string>& names_;
  platform::SearchProgress* progress_;
  std::vector<std::string> found_;
  std::size_t foundCount_ = 0;
  std::uint64_t folders_ = 0;
};

}  // namespace

std::string SearchRoot(const std::string& launcherPath) {
  // Example: "C:\\Games\\Zelnor\\launcher.exe" gives launcher folder "C:\\Games\\Zelnor" and root
  // "C:\\Games"; "C:\\Games\\launcher.exe" and "C:\\launcher.exe" both give "C:\\", since a bare
  // "C:" would not name the root.
  const std::string launcherFolder = FolderOf(launcherPath);
  const std::string parent = IsDriveOnly(launcherFolder) ? launcherFolder : FolderOf(launcherFolder);
  if (IsDriveOnly(parent)) return parent + "\\";
  return parent;
}

std::vector<std::string> FindFiles(platform::FileSystem& files, const std::string& root,
                                   const std::vector<std::string>& names, platform::SearchProgress* progress) {
  Walk walk(files, names, progress);
  // With no names no folder is listed, and the result is empty.
  if (!names.empty()) walk.Folder(root);
  return walk.Found();
}

std::string LookingFor(const std::vector<std::string>& names) {
  std::string text = "Looking for";
  // For two names the text reads: Looking for "a" and "b".
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? " \"" : " and \"") + names[i] + "\"";
  return text;
}

std::string ParentWithSeparator(const std::string& folder) {
  const std::string trimmed = WithoutTrailingSeparator(folder);
  // Example: "D:\\Docs\\Zelnor\\Plugins\\" gives "D:\\Docs\\Zelnor\\"; "D:\\" stays "D:\\"; a text
  // without a backslash gives an empty string.
  if (trimmed.size() == 3 && trimmed[1] == ':' && trimmed[2] == '\\') return trimmed;  // a drive root
  const auto slash = trimmed.find_last_of('\\');
  return slash == std::string::npos ? std::string() : trimmed.substr(0, slash + 1);
}

// --- the window's paths ------------------------------------------------------------------------

TLauncherPaths Tfrm_LauncherMain::Paths() const {
  // This order is the order of the lines in the paths file.
  return {GamePath, RulesPath, edt_ModsPath.text, edt_ModsDiabledPath.text};
}

void Tfrm_LauncherMain::SetGamePath(const std::string& path) {
  // The stored path and its edit box are set together so they never differ.
  GamePath = path;
  edt_ZelnorPath.text = path;
}

void Tfrm_LauncherMain::SetRulesPath(const std::string& path) {
  RulesPath = path;
  edt_GraphicsRulesPath.text = path;
}

void Tfrm_LauncherMain::SetDefaultModsFolders() {
  // The game keeps its plug-ins in the Documents folder the shell reports, wherever that was
  // moved; only without one is it assumed below the home folder.
  std::string documents = platform_.environment.DocumentsFolder();
  if (documents.empty()) {
    // Fallback from the HOMEDRIVE and HOMEPATH variables, e.g. "C:" and "\\Users\\player" give
    // "C:\\Users\\player\\Documents".
    documents = platform_.environment.Variable("HOMEDRIVE") + platform_.environment.Variable("HOMEPATH") + "\\Documents";
  }
  const std::string base = documents + "\\Zelnor";
  edt_ModsPath.text = base + "\\Plugins";
  edt_ModsDiabledPath.text = base + "\\Plugins_Disabled";
}

std::vector<std::string> Tfrm_LauncherMain::SearchBelowRoot(const std::vector<std::string>& names) {
  const auto progress = platform_.progress.Begin(LookingFor(names));
  return FindFiles(platform_.files, SearchRoot(platform_.environment.ExecutablePath()), names, progress.get());
}

// The walk returns one slot per name, so front() always exists; it is empty when the file was not
// found, which clears the path.
std::string Tfrm_LauncherMain::FindFile(const std::string& name) { return SearchBelowRoot({name}).front(); }

void Tfrm_LauncherMain::DiscoverGamePaths() {
  // One walk for both names gives what two walks would: the first match of each.
  const auto found = SearchBelowRoot({kGameExecutable, kRulesFileName});
  // found[0] and found[1] follow the order of the names passed above; a name not found clears its
  // path.
  SetGamePath(found[0]);
  SetRulesPath(found[1]);
}

PathsFile Tfrm_LauncherMain::ReadPathsFile() {
  PathsFile file;
  // exists and lines are kept apart, so an existing file that cannot be read is told from a
  // missing one.
  file.exists = platform::FileExists(platform_.files, kPathsFileName);
  if (file.exists) {
    if (const auto content = platform_.files.ReadWhole(kPathsFileName, kMaxSavedFileBytes)) {
      file.lines = text::SplitLines(*content);
    }
  }
  return file;
}

void Tfrm_LauncherMain::ApplyPaths(const PathsFile& file) {
  if (!file.exists) {
    // A missing file is written from the current paths, so the next start finds one.
    SavePaths();
    return;
  }
  if (!file.lines) {
    // An existing file that could not be read raises a Failure instead of being overwritten.
    throw Failure(error_class::kInOutError, std::string("Cannot open file \"") + kPathsFileName + "\"");
  }
  const auto& lines = *file.lines;
  // A line counts only when it is present and IsUsableLine accepts it.
  auto has = [&](std::size_t index) { return lines.size() > index && IsUsableLine(lines[index]); };
  // Four independent steps: a missing line leaves its path as it was.
  if (has(0)) SetGamePath(lines[0]);
  if (has(1)) SetRulesPath(lines[1]);
  if (has(2)) edt_ModsPath.text = lines[2];
  if (has(3)) edt_ModsDiabledPath.text = lines[3];
}

void Tfrm_LauncherMain::LoadPaths() { ApplyPaths(ReadPathsFile()); }

void Tfrm_LauncherMain::SavePaths() {
  const TLauncherPaths p = Paths();
  // The lines are joined with CRLF in the order ApplyPaths reads them back.
  const auto status = platform::WriteFileReplacing(
      platform_.files, kPathsFileName, text::JoinLinesCrLf({p.GamePath, p.RulesPath, p.ModsPath, p.DisabledModsPath}));
  if (!status.Ok()) {
    throw Failure(error_class::kInOutError, std::string("Cannot create file \"") + kPathsFileName + "\" (error " +
                                                std::to_string(status.Code()) + ")");
  }
}

void Tfrm_LauncherMain::sbt_ZelnorPathOpenClick() {
  if (const auto chosen = platform_.dialogs.OpenFile(kGameFilter)) {
    SetGamePath(*chosen);
    SavePaths();
  }
}

void Tfrm_LauncherMain::sbt_ZelnorPathFindClick() {
  // Unlike the Open buttons, a search always sets and saves the path, even when it comes back
  // empty.
  SetGamePath(FindFile(kGameExecutable));
  SavePaths();
}

void Tfrm_LauncherMain::sbt_GRPathOpenClick() {
  if (const auto chosen = platform_.dialogs.OpenFile(kRulesFilter)) {
    SetRulesPath(*chosen);
    SavePaths();
  }
}

void Tfrm_LauncherMain::sbt_GRPathFindClick() {
  SetRulesPath(FindFile(kRulesFileName));
  SavePaths();
}

void Tfrm_LauncherMain::sbt_ModsPathOpenClick() {
  if (const auto chosen = platform_.dialogs.SelectFolder()) {
    edt_ModsPath.text = *chosen;
    // The disabled folder goes beside the chosen one, e.g. "D:\\Zelnor\\Plugins" gives
    // "D:\\Zelnor\\" followed by kDisabledFolderName.
    edt_ModsDiabledPath.text = ParentWithSeparator(*chosen) + kDisabledFolderName;
  }
  // The choice reaches the paths file with the next save; the list shows the folder now.
  RefreshModList();
}

void Tfrm_LauncherMain::sbt_ModsPathFindClick() {
  // Resets both mods folders to the Documents defaults and saves them; the list is not rescanned
  // here.
  SetDefaultModsFolders();
  SavePaths();
}

}  // namespace qv::launcher
