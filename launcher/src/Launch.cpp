// The window's start-up sequence and the launch sequence.

#include "launcher/src/LauncherMain.h"

namespace qv::launcher {

namespace {
constexpr std::uint32_t kHeadStartMs = 200;  // borderless looks for the window before the game opens it
constexpr const char* kBorderlessProgram = "borderless.exe";
constexpr const char* kTickwellProgram = "Tickwell.exe";
constexpr const char* kUnknownFailure = "An error of an unknown kind occurred.";
}  // namespace

void Tfrm_LauncherMain::ShowUnhandledFailure(const Failure& failure) { platform_.dialogs.ShowError(failure.Message()); }

void Tfrm_LauncherMain::ShowUnhandledFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Failure& raised) {
    ShowUnhandledFailure(raised);
  } catch (const std::exception& error) {
    platform_.dialogs.ShowError(error.what());
  } catch (...) {
    platform_.dialogs.ShowError(kUnknownFailure);
  }
}

void Tfrm_LauncherMain::FormCreate(bool quickLaunch) {
  try {
    tv_UpdateLog.CollapseAll();
    SetDefaultModsFolders();
    // The search's results are replaced by the paths file's first two lines when it has them,
    // so then there is nothing to search for (the search root may be a whole drive).
    const PathsFile saved = ReadPathsFile();
    if (!saved.NamesGameAndRules()) DiscoverGamePaths();
    ApplyPaths(saved);
    PluginList.clear();
    RefreshModList();
    pct_Settings.activePage = pgGraphics;
    CreateExceptionHandler(GamePath, RulesPath);
  } catch (const std::exception& failure) {
    // Not guarded by the launcher: the default report, and the window opens as far as it got.
    ShowUnhandledFailure(FailureFrom(failure));
    return;
  }
  const FailureLog log = [this](const Failure& f, const LogContext& c) { LogFailure(f, c); };
  RunGuarded(log, log_context::kStartUp, [&] {
    FillResolutionList();
    const ProcessorCountRead count = ReadProcessorCount(platform_.registry);
    if (!count.permitted) {
      // Without administrator rights the registry key does not open with full access.
      platform_.dialogs.ShowMessage("Please Run As Admin!");
      EndExecution();
      return;
    }
    FillCoresList(StrToInt(count.text));
    FillPriorityList();
    LoadUserData();
    if (quickLaunch) btn_LaunchClick();
  });
}

void Tfrm_LauncherMain::btn_LaunchClick() {
  const FailureLog log = [this](const Failure& f, const LogContext& c) { LogFailure(f, c); };
  const std::string launcher = platform_.environment.ExecutablePath();
  RunGuarded(log, log_context::kLaunching, [&] {
    ApplyModSelection();
    WriteGraphicsRules(tck_ForceDraw.checked, RulesPath);
    if (GetLaunchOptions().WindowMode == TWindowMode::wmBorderless) {
      RunGuarded(log, log_context::kLaunchingBorderless,
                 [&] { StartProgram(platform_.processes, BesideLauncherCommandLine(launcher, kBorderlessProgram)); });
    }
    platform_.clock.Sleep(kHeadStartMs);
    RunGuarded(log, log_context::kLaunchingGame,
               [&] { StartProgram(platform_.processes, BuildGameCommandLine(GetLaunchOptions(), GamePath)); });
    // Only the check box is read unless auto-save is on.
    if (tck_TickwellEnabled.checked) {
      RunGuarded(log, log_context::kLaunchingTickwell, [&] {
        StartProgram(platform_.processes, BesideLauncherCommandLine(launcher, kTickwellProgram,
                                                                    std::to_string(spn_TickwellInterval.Value())));
      });
    }
    SaveUserData();
    EndExecution();
  });
}

}  // namespace qv::launcher
