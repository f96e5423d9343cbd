#pragma once
// Settings and paths: the player's settings file, the four game paths, their discovery and
// their file.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/SearchProgress.h"

namespace qv::launcher {

inline constexpr const char* kSettingsFileName = "Quorvix.dat";
inline constexpr const char* kPathsFileName = "LauncherPaths.dat";
inline constexpr const char* kGameExecutable = "Zelnor.exe";
inline constexpr const char* kRulesFileName = "Graphics Rules.sgr";
inline constexpr const char* kGameFilter = "Zelnor Executable | Zelnor.exe";
inline constexpr const char* kRulesFilter = "Graphic Rules File | Graphics Rules.sgr";
inline constexpr const char* kDisabledFolderName = "Mods_Disabled";
// A settings or paths file larger than this is one that cannot be read: the launcher's own
// files are a few hundred bytes, and a larger one was put there by someone else.
inline constexpr std::size_t kMaxSavedFileBytes = 64 * 1024;

// A line holding a NUL character counts as a line that is not there: no path or setting
// is ever cut short at it.
inline bool IsUsableLine(const std::string& line) { return line.find('\0') == std::string::npos; }

struct TLauncherPaths {
  std::string GamePath;          // the game executable, or empty
  std::string RulesPath;         // the graphics rules file, or empty
  std::string ModsPath;          // the game's plug-in folder
  std::string DisabledModsPath;  // where switched-off mods wait
};

// What "LauncherPaths.dat" held when it was read: whether it exists, and its lines unless it
// could not be read.
struct PathsFile {
  bool exists = false;
  std::optional<std::vector<std::string>> lines;

  // Its first two lines replace the game and rules paths whatever a search found.
  bool NamesGameAndRules() const {
    return lines && lines->size() >= 2 && IsUsableLine((*lines)[0]) && IsUsableLine((*lines)[1]);
  }
};

// The folder where the search starts: the parent of the launcher's own folder, without a
// trailing separator, or the drive root ("C:\") when there is no parent below it.
std::string SearchRoot(const std::string& launcherPath);

// Walks the tree below `root` depth first, entries in listing order, each folder walked
// where it is met; hidden entries, volume labels and folders that are links (reparse
// points) are neither matched nor entered. For each wanted name (letter case ignored) gives
// the first file met, as folder + "\" + its name as it is on disk, or empty. Stops as soon
// as every name has been found, or when `progress` (told of every folder) says to skip the
// rest: the names not met by then stay empty.
std::vector<std::string> FindFiles(platform::FileSystem& files, const std::string& root,
                                   const std::vector<std::string>& names,
                                   platform::SearchProgress* progress = nullptr);

// What a search for these names says it looks for: Looking for "A" (and "B").
std::string LookingFor(const std::vector<std::string>& names);

// The folder that holds `folder`, with its trailing separator ("C:\Mods\Plugins" gives
// "C:\Mods\"; a folder at a drive root gives the drive root).
std::string ParentWithSeparator(const std::string& folder);

}  // namespace qv::launcher
