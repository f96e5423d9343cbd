#pragma once
// Settings and paths: the player's settings file, the four game paths, their discovery and
// their file.

#include <string>
#include <vector>

#include "platform/Environment.h"
#include "platform/FileSystem.h"

namespace qv::launcher {

inline constexpr const char* kSettingsFileName = "Quorvix.dat";
inline constexpr const char* kPathsFileName = "LauncherPaths.dat";
inline constexpr const char* kGameExecutable = "Zelnor.exe";
inline constexpr const char* kRulesFileName = "Graphics Rules.sgr";
inline constexpr const char* kGameFilter = "Zelnor Executable | Zelnor.exe";
inline constexpr const char* kRulesFilter = "Graphic Rules File | Graphics Rules.sgr";
inline constexpr const char* kDisabledFolderName = "Mods_Disabled";

struct TLauncherPaths {
  std::string GamePath;          // the game executable, or empty
  std::string RulesPath;         // the graphics rules file, or empty
  std::string ModsPath;          // the game's plug-in folder
  std::string DisabledModsPath;  // where switched-off mods wait
};

// The folder where the search starts: the parent of the launcher's own folder, without a
// trailing separator, or the drive root ("C:\") when there is no parent below it.
std::string SearchRoot(const std::string& launcherPath);

// Walks the tree below `root` depth first, entries in listing order, each folder walked
// where it is met; hidden entries, volume labels and folders that are links (reparse
// points) are neither matched nor entered. For each wanted name (letter case ignored) gives
// the first file met, as folder + "\" + its name as it is on disk, or empty. Stops as soon
// as every name has been found.
std::vector<std::string> FindFiles(platform::FileSystem& files, const std::string& root,
                                   const std::vector<std::string>& names);

// The folder that holds `folder`, with its trailing separator ("C:\Mods\Plugins" gives
// "C:\Mods\"; a folder at a drive root gives the drive root).
std::string ParentWithSeparator(const std::string& folder);

}  // namespace qv::launcher
