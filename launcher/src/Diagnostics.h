#pragma once
// Diagnostics: the record of failures caught by the guarded actions, the system facts that
// go with it, and "Quorvix.log", written at the end of a run only when something failed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "launcher/src/Failure.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"

namespace qv::launcher {

inline constexpr const char* kLogFileName = "Quorvix.log";

// Where a failure was caught: the guarded action's context text and code.
struct LogContext {
  int code;
  const char* text;
};

// Every guarded action of the launcher. Codes 10 and 11 are not used; 5 is shared.
namespace log_context {
inline constexpr LogContext kSavingUserData{0, "Saving User Data"};
inline constexpr LogContext kLoadingUserData{1, "Loading User Data"};
inline constexpr LogContext kStartUp{2, "Start-Up"};
inline constexpr LogContext kLaunching{3, "Launching"};
inline constexpr LogContext kAssigningRulesFile{4, "Assigning \"Graphics Rules.sgr\" File Handle"};
inline constexpr LogContext kWritingRulesFile{5, "Writing to \"Graphics Rules.sgr\""};
inline constexpr LogContext kClosingRulesFile{5, "Closing \"Graphics Rules.sgr\" File Handle"};
inline constexpr LogContext kLaunchingGame{6, "Launching Zelnor EXE"};
inline constexpr LogContext kLaunchingTickwell{7, "Launching Tickwell EXE"};
inline constexpr LogContext kBackingUpRulesFile{8, "Backing up & Deleting \"Graphics Rules.sgr\" File Handle"};
inline constexpr LogContext kLaunchingBorderless{12, "Launching Borderless EXE"};
// A mod that could not be moved: 'Moving Mod "<name>"', made for each mod.
inline constexpr int kMovingModCode = 9;
}  // namespace log_context

// Where a guarded action hands the failure it caught.
using FailureLog = std::function<void(const Failure&, const LogContext&)>;

// Runs one guarded action: a Failure raised inside it is handed to `log` with the action's
// context, and the caller goes on. Any other std::exception that reaches the guard (out of
// memory, a length error) is recorded the same way, as a failure of that guard.
template <typename Action>
void RunGuarded(const FailureLog& log, const LogContext& context, Action action) {
  try {
    action();
  } catch (const Failure& failure) {
    log(failure, context);
  } catch (const std::exception& error) {
    log(FailureFrom(error), context);
  }
}

struct DiagnosticsPlatform {
  platform::Registry& registry;
  platform::Environment& environment;
  platform::SystemInfo& system;
  platform::Clock& clock;
  platform::FileSystem& files;
  platform::Dialogs& dialogs;
};

class TExceptionHandler {
 public:
  // Gathers the system facts; a failure while doing so is swallowed, keeping the lines
  // made before it.
  TExceptionHandler(DiagnosticsPlatform& platform, const std::string& gamePath, const std::string& rulesPath);
  TExceptionHandler(const TExceptionHandler&) = delete;
  TExceptionHandler& operator=(const TExceptionHandler&) = delete;

  // Records one caught failure. Never throws; counts the failure even when its record could
  // not be completed.
  void LogException(const Failure& E, const std::string& C, int N) noexcept;
  void LogException(const Failure& E, const LogContext& context) noexcept {
    LogException(E, context.text, context.code);
  }
  // When any failure was recorded, writes the log to FN (a bare name lands in the current
  // folder), replacing an older file, and tells the player; then empties the lists. Never
  // throws; a log that cannot be written is dropped silently.
  void SaveLogAndFree(const std::string& FN) noexcept;

  std::string GetOSName();
  bool Is64BitWindows();
  std::string GetExceptionStack(const Failure& E);
  std::string GetCurrentStackTrace();

  std::vector<std::string> ExceptionLog;   // the detailed section
  std::vector<std::string> ExceptionList;  // the summary section
  std::vector<std::string> SystemLog;      // the system section
  std::int32_t ErrorCount = 0;

 private:
  DiagnosticsPlatform& platform_;
};

// The version text for the numbers GetVersionExA reports; always ends with one blank.
std::string OsNameFor(const platform::OsVersion& version);

// One stack text line per address: ">", two blanks, "$", the address in upper-case
// hexadecimal as wide as a pointer, CR LF.
std::string StackText(const std::vector<std::uintptr_t>& addresses);

}  // namespace qv::launcher
