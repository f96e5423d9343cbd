#include "launcher/src/Mods.h"

#include "launcher/src/Failure.h"
#include "launcher/src/LauncherMain.h"

namespace qv::launcher {

void ListFolderEntries(platform::FileSystem& files, const std::string& folder, bool enabled,
                       std::vector<TZelnorPlugin>& list) {
  if (folder.empty()) return;
  for (const auto& entry : files.ListFolder(folder)) {
    if (entry.name == "." || entry.name == "..") continue;
    if (entry.attributes & (platform::attr::kVolumeLabel | platform::attr::kHidden)) continue;
    list.push_back({enabled, entry.IsFolder(), entry.name});
  }
}

bool MoveFolder(platform::FileSystem& files, const std::string& source, const std::string& target) {
  return files.ShellMoveFolder(source, target) == 0;
}

void ApplyModSelection(platform::FileSystem& files, const std::vector<TZelnorPlugin>& plugins,
                       const ui::CheckListBox& checks, const std::string& activeFolder,
                       const std::string& disabledFolder) {
  const bool foldersKnown = !activeFolder.empty() && !disabledFolder.empty();
  for (int i = 0; i < checks.Count(); ++i) {
    if (static_cast<std::size_t>(i) >= plugins.size()) {
      throw Failure(error_class::kListError, "List index out of bounds (" + std::to_string(i) + ")");
    }
    const TZelnorPlugin& plugin = plugins[static_cast<std::size_t>(i)];
    const bool wanted = checks.Checked(i);
    if (wanted == plugin.Enabled || !foldersKnown) continue;
    const std::string activePath = activeFolder + "\\" + plugin.Name;
    const std::string disabledPath = disabledFolder + "\\" + plugin.Name;
    const std::string& from = plugin.Enabled ? activePath : disabledPath;
    const std::string& to = plugin.Enabled ? disabledPath : activePath;
    if (plugin.IsFolder) {
      if (files.Attributes(to)) continue;  // the name is taken: the folder stays where it is
      (void)MoveFolder(files, from, to);   // a failed move leaves it where it was
    } else {
      // Refused, replacing nothing, when the name is taken at the target.
      platform::IgnoreResult(files.Move(from, to));
    }
  }
}

void Tfrm_LauncherMain::ListFolderEntries(const std::string& folder, bool enabled, std::vector<TZelnorPlugin>& list) {
  launcher::ListFolderEntries(platform_.files, folder, enabled, list);
}

bool Tfrm_LauncherMain::MoveFolder(const std::string& source, const std::string& target) {
  return launcher::MoveFolder(platform_.files, source, target);
}

void Tfrm_LauncherMain::RefreshModList() {
  // Whether the disabled folder could be made (it may exist, or have no parent) does not matter.
  if (!edt_ModsDiabledPath.text.empty()) platform::IgnoreResult(platform_.files.MakeFolder(edt_ModsDiabledPath.text));
  PluginList.clear();
  ListFolderEntries(edt_ModsPath.text, true, PluginList);
  ListFolderEntries(edt_ModsDiabledPath.text, false, PluginList);
  cls_Mods.Clear();
  for (const auto& plugin : PluginList) {
    cls_Mods.Add(plugin.Name);
    cls_Mods.SetChecked(cls_Mods.Count() - 1, plugin.Enabled);
  }
}

void Tfrm_LauncherMain::ApplyModSelection() {
  launcher::ApplyModSelection(platform_.files, PluginList, cls_Mods, edt_ModsPath.text, edt_ModsDiabledPath.text);
}

}  // namespace qv::launcher
