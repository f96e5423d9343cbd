#pragma once
// Start-up: the launcher's command-line words and the hand-off to the updater, the one way
// of starting another program, and the launch options record with its enumerations.

#include <functional>
#include <string>
#include <vector>

#include "platform/Environment.h"
#include "platform/LauncherInstance.h"
#include "platform/Processes.h"
#include "platform/Registry.h"

namespace qv::launcher {

inline constexpr const char* kApplicationTitle = "Quorvix";
inline constexpr const char* kNoUpdateWord = "noupdate";
inline constexpr const char* kQuickWord = "quick";
inline constexpr const char* kUpdaterProgram = "QuorvixUpdater.exe";

// --- Launch options -------------------------------------------------------------------------

enum class TColorDepth { cd16Bit, cd32Bit };
enum class TWindowMode { wmFullScreen, wmWindowed, wmBorderless };
enum class TRenderMode { rmDirectX, rmSoftware, rmOpenGL };

// The eleven launch options, as the main window's controls hold them.
struct TLaunchOptions {
  std::string Resolution;
  TColorDepth ColorDepth = TColorDepth::cd32Bit;
  std::string Cores;
  std::string Priority;
  TWindowMode WindowMode = TWindowMode::wmFullScreen;
  TRenderMode RenderMode = TRenderMode::rmDirectX;
  bool AudioOn = true;
  bool NoIntro = true;
  bool ForceDraw = false;
  bool TickwellEnabled = false;
  int TickwellInterval = 10;

  bool operator==(const TLaunchOptions& o) const {
    return Resolution == o.Resolution && ColorDepth == o.ColorDepth && Cores == o.Cores && Priority == o.Priority &&
           WindowMode == o.WindowMode && RenderMode == o.RenderMode && AudioOn == o.AudioOn &&
           NoIntro == o.NoIntro && ForceDraw == o.ForceDraw && TickwellEnabled == o.TickwellEnabled &&
           TickwellInterval == o.TickwellInterval;
  }
  bool operator!=(const TLaunchOptions& o) const { return !(*this == o); }
};

// --- Command line and hand-off --------------------------------------------------------------

struct LauncherArguments {
  bool noUpdate = false;  // argument 1 is exactly "noupdate": run the window
  bool quick = false;     // and argument 2 is exactly "quick": launch at once
};

// `arguments` as the platform split them, the program itself first.
LauncherArguments ReadLauncherArguments(const std::vector<std::string>& arguments);

// The command line that starts a program shipped beside the launcher: its full path, from
// the launcher's own folder, in quotes, then the arguments (if any) after one blank.
// The launcher runs with administrator rights, so a companion is never looked for in the
// current folder or on the search path, where a planted program could be found first.
std::string BesideLauncherCommandLine(const std::string& launcherPath, const std::string& program,
                                      const std::string& arguments = "");

// Starts one program from one complete command line and returns without waiting.
// Throws Failure "Failed to execute <command line> : <error number>" when the system
// refuses to create the process.
void StartProgram(platform::Processes& processes, const std::string& commandLine);

// The program's entry. While another launcher's window is open in the session, brings it to
// the front and returns 0, starting nothing. Otherwise, without "noupdate" first, starts the
// updater (no arguments) and returns 0; a failed start throws and is the caller's unhandled
// error. With it, runs the window through `runWindow` and returns what it returns.
int LauncherEntry(const std::vector<std::string>& arguments, platform::Processes& processes,
                  platform::Environment& environment, platform::LauncherInstance& instance,
                  const std::function<int(bool quick)>& runWindow);

// --- Processor count --------------------------------------------------------------------------

struct ProcessorCountRead {
  bool permitted = false;  // false: the key did not open with full access (no administrator rights)
  std::string text;        // the value's text; empty when the value is absent
};

// Reads NUMBER_OF_PROCESSORS from the system environment key, opened with full access.
ProcessorCountRead ReadProcessorCount(platform::Registry& registry);

// Ordinary decimal conversion; throws Failure (EConvertError) for text that is not a
// whole number.
int StrToInt(const std::string& text);

}  // namespace qv::launcher

namespace qv::platform {
class Screen;
}

namespace qv::launcher {

// The primary screen's size as "<width>x<height>", e.g. "1920x1080".
std::string ScreenSizeText(platform::Screen& screen);

// The fixed resolution entries, in the order the list offers them.
const std::vector<std::string>& FixedResolutions();

}  // namespace qv::launcher
