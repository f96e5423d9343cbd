#pragma once
// Mods: the entries of the game's plug-in folder and of the disabled folder, and the moves
// that put each where the player's tick says.

#include <string>
#include <vector>

#include "launcher/src/Controls.h"
#include "launcher/src/Diagnostics.h"
#include "platform/FileSystem.h"

namespace qv::launcher {

// One entry found in one of the two folders.
struct TZelnorPlugin {
  bool Enabled = false;   // found in the active plug-in folder (as of the last scan)
  bool IsFolder = false;  // a folder, moved with all its content
  std::string Name;       // the entry's own name, without a path, in UTF-8 (any character)

  bool operator==(const TZelnorPlugin& o) const {
    return Enabled == o.Enabled && IsFolder == o.IsFolder && Name == o.Name;
  }
};

// Appends the folder's entries, in listing order, skipping "." and "..", hidden entries and
// volume labels. An empty folder text lists nothing (it would name the current drive's root).
void ListFolderEntries(platform::FileSystem& files, const std::string& folder, bool enabled,
                       std::vector<TZelnorPlugin>& list);

// Moves every entry whose check state differs from where it was found, between the two
// folders as their texts stand now, each by its own full name. An entry whose name is taken
// at the target stays where it is (the shell would nest or merge a folder); any move that
// fails leaves the entry where it was and is handed to `log` ('Moving Mod "<name>"', code 9,
// with the system's reason), and the next entry moves. With an empty folder text nothing is
// moved. Throws Failure (EStringListError) when the list and the check list do not line up.
void ApplyModSelection(platform::FileSystem& files, const std::vector<TZelnorPlugin>& plugins,
                       const ui::CheckListBox& checks, const std::string& activeFolder,
                       const std::string& disabledFolder, const FailureLog& log);

}  // namespace qv::launcher
