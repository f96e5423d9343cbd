/*
 * Turns the launcher's command line into one of three outcomes: bring an open launcher forward,
 * hand off to the updater, or run the main window. Beside that it holds the helpers start-up and
 * the window rely on. These build a quoted command line for a program beside the launcher and
 * start it, read the processor count from the registry, parse integers by throwing Failure, and
 * supply the resolution texts.
 */
#include "launcher/src/StartUp.h"

#include "common/Text.h"
#include "launcher/src/Failure.h"

namespace qv::launcher {

LauncherArguments ReadLauncherArguments(const std::vector<std::string>& arguments) {
  LauncherArguments result;
  // Both words must match exactly and in their places: {"L.exe", "quick"} sets neither flag, and
  // "quick" counts only right after "noupdate".
  result.noUpdate = arguments.size() > 1 && arguments[1] == kNoUpdateWord;
  result.quick = result.noUpdate && arguments.size() > 2 && arguments[2] == kQuickWord;
  return result;
}

std::string BesideLauncherCommandLine(const std::string& launcherPath, const std::string& program,
                                      const std::string& arguments) {
  const std::size_t slash = launcherPath.find_last_of("\\/");
  // The folder keeps its trailing separator, so "C:\Q\L.exe" with "U.exe" and "-x" gives
  // "\"C:\Q\U.exe\" -x"; a path with no separator leaves just the quoted program name.
  const std::string folder = slash == std::string::npos ? std::string() : launcherPath.substr(0, slash + 1);
  std::string line = "\"" + folder + program + "\"";
  if (!arguments.empty()) line += " " + arguments;
  return line;
}

void StartProgram(platform::Processes& processes, const std::string& commandLine) {
  const auto status = processes.Start(commandLine);
  if (!status.Ok()) {
    throw Failure(error_class::kException,
                  "Failed to execute " + commandLine + " : " + std::to_string(status.Code()));
  }
}

int LauncherEntry(const std::vector<std::string>& arguments, platform::Processes& processes,
                  platform::Environment& environment, platform::LauncherInstance& instance,
                  const std::function<int(bool quick)>& runWindow) {
  const LauncherArguments words = ReadLauncherArguments(arguments);
  // A second start (a second click, a quick shortcut) while the launcher is open: the player
  // gets the open window, and nothing is started or written.
  if (words.noUpdate ? !instance.Claim() : instance.BringOpenOneToFront()) return 0;
  if (!words.noUpdate) {
    // The updater gets no arguments: not even "quick" is passed on.
    StartProgram(processes, BesideLauncherCommandLine(environment.ExecutablePath(), kUpdaterProgram));
    return 0;
  }
  return runWindow(words.quick);
}

ProcessorCountRead ReadProcessorCount(platform::Registry& registry) {
  const auto read = registry.ReadLocalMachine("SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\\",
                                              "NUMBER_OF_PROCESSORS");
  ProcessorCountRead result;
  // permitted reflects only whether the key opened; text is filled only when the value is of text
  // type, and stays empty for any other kind.
  result.permitted = read.keyOpened;
  if (read.value == platform::RegistryRead::Value::Text) result.text = read.text;
  return result;
}

int StrToInt(const std::string& text) {
  // Text that ParseInt32 rejects becomes a ConvertError Failure that quotes the text.
  if (auto value = text::ParseInt32(text)) return *value;
  throw Failure(error_class::kConvertError, "'" + text + "' is not a valid integer value");
}

}  // namespace qv::launcher

#include "platform/Screen.h"

namespace qv::launcher {

std::string ScreenSizeText(platform::Screen& screen) {
  return std::to_string(screen.Width()) + "x" + std::to_string(screen.Height());
}

const std::vector<std::string>& FixedResolutions() {
  // 1200x720 is deliberate: the game's own list has it, and no 1280x720.
  static const std::vector<std::string> entries = {
      "640x480",   "800x600",   "1024x768",  "1152x864",  "1200x720",  "1280x768",
      "1280x800",  "1280x960",  "1280x1024", "1360x768",  "1360x1024", "1366x768",
      "1440x900",  "1600x900",  "1600x1200", "1680x1050", "1920x1080", "1920x1200"};
  return entries;
}

}  // namespace qv::launcher
