/*
 * Keeps the Mods tab in step with two folders on disk, the active plug-in folder and the disabled
 * one. RefreshModList lists both into PluginList and the check list in the same order, so the
 * check at index i belongs to PluginList[i]; ApplyModSelection later moves each entry whose tick
 * differs from where it was found. InstallMods runs the installer, rescans, puts back the ticks
 * the player had changed, and shows the report.
 */
#include "launcher/src/Mods.h"

#include <set>
#include <utility>

#include "launcher/src/Failure.h"
#include "launcher/src/LauncherMain.h"

namespace qv::launcher {

void ListFolderEntries(platform::FileSystem& files, const std::string& folder, bool enabled,
                       std::vector<TZelnorPlugin>& list) {
  if (folder.empty()) return;
  for (const auto& entry : files.ListEntries(folder)) {
    // These pseudo-entries name the folder itself and its parent, so neither appears as a mod.
    if (entry.name == "." || entry.name == "..") continue;
    if (entry.attributes & (platform::attr::kVolumeLabel | platform::attr::kHidden)) continue;
    list.push_back({enabled, entry.IsFolder(), entry.name});
  }
}

void ApplyModSelection(platform::FileSystem& files, const std::vector<TZelnorPlugin>& plugins,
                       const ui::CheckListBox& checks, const std::string& activeFolder,
                       const std::string& disabledFolder, const FailureLog& log) {
  const bool foldersKnown = !activeFolder.empty() && !disabledFolder.empty();
  // Check i must have a plugin i; a longer check list raises a Failure rather than reading out of
  // range.
  for (int i = 0; i < checks.Count(); ++i) {
    if (static_cast<std::size_t>(i) >= plugins.size()) {
      throw Failure(error_class::kListError, "List index out of bounds (" + std::to_string(i) + ")");
    }
    const TZelnorPlugin& plugin = plugins[static_cast<std::size_t>(i)];
    const bool wanted = checks.Checked(i);
    // Both folder texts must be set; otherwise no entry is moved and nothing is logged.
    if (wanted == plugin.Enabled || !foldersKnown) continue;
    // An entry found enabled moves from the active folder to the disabled one, and the other way
    // round.
    const std::string& from = plugin.Enabled ? activeFolder : disabledFolder;
    const std::string& to = plugin.Enabled ? disabledFolder : activeFolder;
    // A name taken at the target is refused, so nothing is nested, merged or replaced; every
    // refusal (the name taken, the file in use, no access, a name too long there) is
    // recorded, and the other entries still move.
    const platform::OsStatus moved = files.MoveEntry(from, to, plugin.Name, plugin.IsFolder);
    if (!moved.Ok()) {
      const std::string name = files.NameAsText(plugin.Name);
      const std::string context = "Moving Mod \"" + name + "\"";
      // The message holds both folders, the system's text and the numeric code; the context
      // carries the mod's name.
      log(Failure(error_class::kInOutError, "Cannot move \"" + name + "\" from \"" + from + "\" to \"" + to +
                                                "\": " + files.ErrorText(moved.Code()) + " (error " +
                                                std::to_string(moved.Code()) + ")"),
          LogContext{log_context::kMovingModCode, context.c_str()});
    }
  }
}

void Tfrm_LauncherMain::ListFolderEntries(const std::string& folder, bool enabled, std::vector<TZelnorPlugin>& list) {
  launcher::ListFolderEntries(platform_.files, folder, enabled, list);
}

void Tfrm_LauncherMain::RefreshModList() {
  // Whether the disabled folder could be made (it may exist, or have no parent) does not matter.
  if (!edt_ModsDiabledPath.text.empty()) platform::IgnoreResult(platform_.files.MakeFolder(edt_ModsDiabledPath.text));
  // Cleared first so entries from an earlier folder choice do not remain.
  PluginList.clear();
  // Active entries come first, then disabled ones, each flagged by the folder it was found in.
  ListFolderEntries(edt_ModsPath.text, true, PluginList);
  ListFolderEntries(edt_ModsDiabledPath.text, false, PluginList);
  cls_Mods.Clear();
  for (const auto& plugin : PluginList) {
    cls_Mods.Add(plugin.Name);
    // Count() - 1 is the item just added, ticked when it was found in the active folder.
    cls_Mods.SetChecked(cls_Mods.Count() - 1, plugin.Enabled);
  }
}

void Tfrm_LauncherMain::InstallMods(const std::vector<std::string>& items, ModSources& sources) {
  if (items.empty()) return;
  // The edit texts are converted from the code page because the installer takes UTF-8 folders.
  const auto results = launcher::InstallMods(platform_.files, sources, items,
                                             platform_.files.CodePageToUtf8(edt_ModsPath.text),
                                             platform_.files.CodePageToUtf8(edt_ModsDiabledPath.text));
  // The ticks the player changed since the last scan stand until Launch; a new scan would
  // otherwise put them back to where each entry lies.
  std::set<std::pair<bool, std::string>> changed;
  for (int i = 0; i < cls_Mods.Count() && static_cast<std::size_t>(i) < PluginList.size(); ++i) {
    const TZelnorPlugin& plugin = PluginList[static_cast<std::size_t>(i)];
    // Keyed by where the entry was found and its name, e.g. (true, "A.dll") for an active mod the
    // player unticked.
    if (cls_Mods.Checked(i) != plugin.Enabled) changed.emplace(plugin.Enabled, plugin.Name);
  }
  RefreshModList();
  // RefreshModList adds one check per PluginList entry, so indexing PluginList here stays in
  // range. An entry still found in the same folder under the same name gets the player's tick
  // back; a newly installed mod lies in the active folder and shows ticked.
  for (int i = 0; i < cls_Mods.Count(); ++i) {
    const TZelnorPlugin& plugin = PluginList[static_cast<std::size_t>(i)];
    if (changed.count({plugin.Enabled, plugin.Name})) cls_Mods.SetChecked(i, !plugin.Enabled);
  }
  if (showModel) showModel();
  // Shown last, when the list already holds the new mods.
  platform_.dialogs.ShowInformationU8(ModInstallReport(results));
}

void Tfrm_LauncherMain::mnu_InstallModsClick() {
  // A cancelled dialog gives no files, and InstallMods then returns at once.
  const auto chosen = platform_.dialogs.OpenFilesU8(
      "Install Mods", {{"Zip archives (*.zip)", "*.zip"}, {"All files (*.*)", "*.*"}});
  // The launcher's own rights, as these paths came from its own dialog.
  OwnRightsSources sources(platform_.files);
  InstallMods(chosen, sources);
}

void Tfrm_LauncherMain::mnu_OpenModsFolderClick() {
  // Nothing is opened while no mods folder is set.
  if (!edt_ModsPath.text.empty()) platform_.shell.OpenFolder(edt_ModsPath.text);
}

void Tfrm_LauncherMain::ApplyModSelection() {
  // Each failure is handed to LogFailure as it happens, so one failed move does not stop the
  // others.
  launcher::ApplyModSelection(platform_.files, PluginList, cls_Mods, edt_ModsPath.text, edt_ModsDiabledPath.text,
                              [this](const Failure& failure, const LogContext& context) { LogFailure(failure, context); });
}

}  // namespace qv::launcher
