#pragma once
// The main window, Tfrm_LauncherMain, as behaviour: its controls (as models) and the
// handlers that work on them. The Win32 window in win32/ shows real controls bound to these.

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "launcher/src/Controls.h"
#include "launcher/src/Diagnostics.h"
#include "launcher/src/GameLaunch.h"
#include "launcher/src/Help.h"
#include "launcher/src/ModInstall.h"
#include "launcher/src/Mods.h"
#include "launcher/src/SettingsAndPaths.h"
#include "launcher/src/SettingsPages.h"
#include "launcher/src/StartUp.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/SearchProgress.h"
#include "platform/Shell.h"
#include "platform/SystemInfo.h"

namespace qv::launcher {

// What the launcher uses of the platform.
struct LauncherPlatform {
  platform::Processes& processes;
  platform::Registry& registry;
  platform::FileSystem& files;
  platform::Environment& environment;
  platform::Screen& screen;
  platform::Clock& clock;
  platform::SystemInfo& system;
  platform::Dialogs& dialogs;
  platform::Shell& shell;
  platform::SearchProgressDisplay& progress;
};

class Tfrm_LauncherMain {
 public:
  explicit Tfrm_LauncherMain(LauncherPlatform& platform);
  Tfrm_LauncherMain(const Tfrm_LauncherMain&) = delete;
  Tfrm_LauncherMain& operator=(const Tfrm_LauncherMain&) = delete;

  // --- the window's life
  // The start-up sequence, run when the window is created and before it is shown. It ends
  // the process itself after a failed administrator check or a successful quick launch.
  // A failure in its first part is shown in the default error box and skips the rest; the
  // second part is guarded ("Start-Up").
  void FormCreate(bool quickLaunch);
  // The launch: mods, rules file, borderless, the game, Tickwell, settings, end. A failure
  // outside the guarded program starts is recorded ("Launching") and leaves the launcher
  // running, so that Launch can be pressed again.
  void btn_LaunchClick();
  // The window toolkit's default report of a failure nothing else caught: its message in an
  // error box.
  void ShowUnhandledFailure(const Failure& failure);
  void ShowUnhandledFailure(const std::exception_ptr& failure);
  // Set by the Win32 window: makes the advertisement panel, which only a real window has.
  std::function<void()> createAdvertisement;
  // Set by the Win32 window: the controls show the model now, before a message in front of
  // them (which otherwise would stand over what the model no longer holds).
  std::function<void()> showModel;
  // The About tab is being shown. The first time, the advertisement panel is made: the
  // launcher contacts no web address unless the player opens that tab.
  void tab_AboutShow();

  // --- launch options
  TLaunchOptions GetLaunchOptions() const;
  void SetLaunchOptions(const TLaunchOptions& options);
  // The Defaults action: every option but Force Draw and auto-save back to its default.
  void ResetLaunchOptions();

  // --- the option lists, filled once at start-up
  // The fixed resolutions, then the screen's size when no entry names it; selects the
  // screen's size.
  void FillResolutionList();
  // "1" to the count; selects the last entry (fails when the count is below 1).
  void FillCoresList(int processorCount);
  void FillPriorityList();

  // --- the settings file, "Quorvix.dat"
  // Applies the file's lines to the controls one after another; the first failure ends the
  // load there and is recorded ("Loading User Data"). No file: nothing changes.
  void LoadUserData();
  // Writes the current options as the file's eleven lines, replacing the file whole; a
  // failure is recorded ("Saving User Data").
  void SaveUserData();

  // --- paths
  TLauncherPaths Paths() const;
  void SetGamePath(const std::string& path);   // held beside its edit, shown in it
  void SetRulesPath(const std::string& path);
  // The mods folders below the player's home folder.
  void SetDefaultModsFolders();
  // The first file of that name below the search root, or empty; a search that takes long
  // shows its progress, and the player may skip the rest of it.
  std::string FindFile(const std::string& name);
  std::vector<std::string> SearchBelowRoot(const std::vector<std::string>& names);
  // Searches for the game and its rules file (one walk for both) and shows them.
  void DiscoverGamePaths();
  // Reads "LauncherPaths.dat" line by line over the current paths, or creates it from them.
  // A file that exists but cannot be read, or cannot be written, throws.
  void LoadPaths();
  // LoadPaths in its two halves: what the file holds (read once), and its lines applied.
  PathsFile ReadPathsFile();
  void ApplyPaths(const PathsFile& file);
  void SavePaths();
  void sbt_ZelnorPathOpenClick();
  void sbt_ZelnorPathFindClick();
  void sbt_GRPathOpenClick();
  void sbt_GRPathFindClick();
  void sbt_ModsPathOpenClick();
  void sbt_ModsPathFindClick();

  // --- mods
  // Scans both mod folders into PluginList and cls_Mods (creating the disabled folder).
  void RefreshModList();
  void btn_ModsRefreshClick() { RefreshModList(); }
  void ListFolderEntries(const std::string& folder, bool enabled, std::vector<TZelnorPlugin>& list);
  // Moves the entries whose tick changed; the folder texts are read now.
  void ApplyModSelection();
  // Installs what the player dropped or chose (full paths in UTF-8), read through `sources`,
  // into the active mods folder; then scans the list again (the new mods ticked, the ticks
  // the player changed and has not launched yet kept) and tells in one message what was
  // installed and what was skipped.
  void InstallMods(const std::vector<std::string>& items, ModSources& sources);
  // The list's menu: "Install Mods..." chooses files in an open dialog; "Open Mods Folder"
  // shows the active mods folder in the desktop's file manager.
  void mnu_InstallModsClick();
  void mnu_OpenModsFolderClick();

  // --- help, links and the licence window
  void lbl_SubredditClick();
  void lbl_StroviaClick();
  void lbl_RedditClick();
  void lbl_HFClick();
  void lbl_SourceCodeClick();
  void btn_DonateClick();
  void lbl_MoreModsClick();
  // Makes the About tab visible and shows it.
  void img_LogoClick();
  void btn_ForceDrawHelpClick();
  // Creates the licence window the first time, shows it again afterwards.
  void lbl_MITClick();

  // --- launch steps
  // Writes the graphics rules file from mmo_GraphicsRules; failures go to the log.
  void WriteGraphicsRules(bool ForceDraw, const std::string& rulesPath);

  // --- ending the program
  // Creates the diagnostic log object; from then on failures can be recorded.
  void CreateExceptionHandler(const std::string& gamePath, const std::string& rulesPath);
  // Writes "Quorvix.log" (only when failures were recorded, announcing it to the player),
  // then ends the process with exit code 0.
  void EndExecution();

  // --- handlers
  void btn_DefaultsClick() { ResetLaunchOptions(); }
  // The player chose Borderless: the resolution becomes the screen's size.
  void rdo_BorderlessChange();

  // --- controls (captions in comments)
  ui::ComboBox lst_Resolution;  // group "Resolution"
  ui::RadioGroup grp_ColorDepth;
  ui::RadioButton rdo_16Bit{grp_ColorDepth};  // "16-Bit"
  ui::RadioButton rdo_32Bit{grp_ColorDepth};  // "32-Bit"
  ui::RadioGroup grp_WindowMode;
  ui::RadioButton rdo_FullScreen{grp_WindowMode};  // "Full-Screen"
  ui::RadioButton rdo_Windowed{grp_WindowMode};    // "Windowed"
  ui::RadioButton rdo_Borderless{grp_WindowMode};  // "Borderless"
  ui::RadioGroup grp_RenderMode;
  ui::RadioButton rdo_DirectX{grp_RenderMode};   // "DirectX"
  ui::RadioButton rdo_Software{grp_RenderMode};  // "Software"
  ui::RadioButton rdo_OpenGL{grp_RenderMode};    // "OpenGL"
  ui::ComboBox lst_Cores;     // "Cores:" in group "CPU"
  ui::ComboBox lst_Priority;  // "Priority:" in group "CPU"
  ui::RadioGroup grp_Audio;
  ui::RadioButton rdo_AudioOn{grp_Audio};   // "On"
  ui::RadioButton rdo_AudioOff{grp_Audio};  // "Off"
  ui::CheckBox tck_NoIntro;                 // "Disable" in group "Intro"
  ui::CheckBox tck_ForceDraw;               // "Force Draw on Scroll" in group "Compatibility"
  ui::CheckBox tck_TickwellEnabled;         // "Enable" in group "Auto-Save"
  ui::SpinEdit spn_TickwellInterval{1, 120, 10};  // "Interval (Minutes):" in group "Auto-Save"

  // The "Mods" tab: the entries of both folders, lined up with the check list.
  std::vector<TZelnorPlugin> PluginList;
  ui::CheckListBox cls_Mods;
  // The "Paths" tab: the game and rules paths are held beside their edits; the mods folders
  // live in theirs.
  std::string GamePath;
  std::string RulesPath;
  ui::Edit edt_ZelnorPath;         // "Zelnor.exe:"
  ui::Edit edt_GraphicsRulesPath;  // "Graphics Rules.sgr:"
  ui::Edit edt_ModsPath;           // "Mods Folder:"
  ui::Edit edt_ModsDiabledPath;    // "Disabled Mods Folder:"

  // The tabs; the window's definition opens on "What's New" until the start-up shows
  // "Graphics".
  ui::PageControl pct_Settings{pgWhatsNew};
  struct Tab {
    bool visible = true;
  } tab_About;
  // The "What's New" tab: the release history, stored expanded.
  ui::TreeView tv_UpdateLog;
  // The licence window, once it has been asked for.
  std::unique_ptr<Tfrm_MITSub> frm_MITSub;

  // Hidden: the graphics rules template, edited in place at each launch.
  ui::Memo mmo_GraphicsRules;

  // The diagnostic log; empty until the start-up has created it.
  std::unique_ptr<TExceptionHandler> ExceptionHandler;
  // Hands a failure caught by a guarded action to the diagnostic log; before the log exists
  // (the start-up stopped early) it is shown in the default error box instead.
  void LogFailure(const Failure& failure, const LogContext& context);

 protected:
  LauncherPlatform& platform_;
  DiagnosticsPlatform diagnostics_;
  bool advertisementMade_ = false;
};

}  // namespace qv::launcher
