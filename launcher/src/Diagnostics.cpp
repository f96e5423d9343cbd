/*
 * Collects failure records for the launcher's log file. The constructor fills a system section
 * from the registry, environment and system info. LogException adds a summary line and a detailed
 * block for each caught Failure. SaveLogAndFree writes the header, system, summary and detail
 * sections, in that order, only when ErrorCount is above zero, then tells the player and empties
 * the three lists. Recording and saving both catch their own exceptions so that callers go on.
 */
#include "launcher/src/Diagnostics.h"

#include <cstdio>

#include "common/Text.h"
#include "launcher/src/BuildSettings.h"
#include "platform/StackTrace.h"

namespace qv::launcher {

namespace {

constexpr int kCurrentTraceLines = 20;
constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Zelnor.exe\\";
constexpr const char* kHeaderTitle = "## Quorvix Error Log/Trace (Auto-Generated) ##";

// The game's installation folder as its installer registered it; empty when the key does
// not open (missing, or too few rights) or the value is missing.
std::string RegisteredGameFolder(platform::Registry& registry) {
  const auto read = registry.ReadLocalMachine(kAppPathsKey, "Path");
  if (!read.keyOpened) return {};
  switch (read.value) {
    case platform::RegistryRead::Value::Missing: return {};
    case platform::RegistryRead::Value::Text: return read.text;
    case platform::RegistryRead::Value::OtherType: break;
  }
  // This is reached only for OtherType, since the switch returns for the other two cases.
  throw Failure(error_class::kRegistryError, "Invalid data type for 'Path'");
}

}  // namespace

std::string OsNameFor(const platform::OsVersion& v) {
  constexpr std::uint32_t kWin32Nt = 2;
  // Major 4 separates NT 4 from the others by platform id 2, then by minor 10 and 90; for example,
  // 4.0 with platform id 1 gives "Windows 95 ".
  if (v.major == 4) {
    if (v.platformId == kWin32Nt) return "Windows NT v.4 ";
    if (v.minor == 10) return "Windows 98 ";
    if (v.minor == 90) return "Windows ME ";
    return "Windows 95 ";
  }
  if (v.major == 5) {
    if (v.minor == 0) return "Windows 2000 ";
    if (v.minor == 1) return "Windows XP ";
    // Any 5.x with a minor above 1 maps to this text.
    return "Windows Server 2003 ";
  }
  if (v.major == 6 && v.minor == 0) return "Windows Vista ";
  if (v.major == 6 && v.minor == 1) return "Windows 7 ";
  // Every other version, including 6.2 and above and anything below 4, falls back to this text.
  return "Windows ";
}

std::string StackText(const std::vector<std::uintptr_t>& addresses) {
  std::string text;
  for (std::uintptr_t address : addresses) {
    char line[48];
    // The width is two hex digits per pointer byte: on a 64-bit build, 0x401000 prints as ">
    // $0000000000401000".
    std::snprintf(line, sizeof line, ">  $%0*llX\r\n", static_cast<int>(sizeof(void*) * 2),
                  static_cast<unsigned long long>(address));
    text += line;
  }
  return text;
}

TExceptionHandler::TExceptionHandler(DiagnosticsPlatform& platform, const std::string& gamePath,
                                     const std::string& rulesPath)
    : platform_(platform) {
  try {
    // The folder is read before any line is added, so if the read throws, all three lists stay
    // empty, their header lines included.
    const std::string registeredFolder = RegisteredGameFolder(platform_.registry);
    ExceptionList.push_back("$ ------ Quorvix Exception List ------ $");
    ExceptionLog.push_back("$ ------ Quorvix Exception Log ------ $");
    SystemLog.push_back("$ ------ Quorvix System Log ------ $");
    SystemLog.push_back("# General:");
    SystemLog.push_back("- Launcher Path: " + platform_.environment.ExecutablePath());
    SystemLog.push_back("- Zelnor Path: " + registeredFolder);
    SystemLog.push_back("- OS: " + GetOSName());
    SystemLog.push_back(Is64BitWindows() ? "- Architecture: 64-bit" : "- Architecture: 32-bit");
    SystemLog.push_back("- Zelnor EXE Path: " + gamePath);
    SystemLog.push_back("- Graphics Rules Path: " + rulesPath);
  } catch (...) {
    // The log still works with the lines made so far.
  }
}

std::string TExceptionHandler::GetOSName() { return OsNameFor(platform_.system.Version()); }

bool TExceptionHandler::Is64BitWindows() { return platform_.system.Is64BitWindows(); }

std::string TExceptionHandler::GetExceptionStack(const Failure& E) {
  // The raise address comes first, then the Failure's return addresses, all in one list so that
  // each gets its own line.
  std::vector<std::uintptr_t> addresses{E.RaiseAddress()};
  addresses.insert(addresses.end(), E.ReturnAddresses().begin(), E.ReturnAddresses().end());
  return StackText(addresses);
}

// Kept out of line, so that the walk starts with the return into its caller.
__attribute__((noinline)) std::string TExceptionHandler::GetCurrentStackTrace() {
  // At most kCurrentTraceLines (20) addresses are captured; any exception from the capture gives
  // an empty trace.
  try {
    // Passed over: the return into this function itself.
    return StackText(platform::CaptureReturnAddresses(1, kCurrentTraceLines));
  } catch (...) {
    return {};
  }
}

void TExceptionHandler::LogException(const Failure& E, const std::string& C, int N) noexcept {
  try {
    // Both stack texts and the time are built before any line is appended, so a failure there adds
    // no partial record.
    const std::string exceptionStack = GetExceptionStack(E);
    const std::string currentTrace = GetCurrentStackTrace();
    const platform::LocalDateTime now = platform_.clock.Now();
    const std::string T = platform_.clock.ShortDateText(now) + "-" + platform_.clock.LongTimeText(now);
    // The summary line and the detailed block share the same time text T, so each summary line can
    // be matched to its block.
    ExceptionList.push_back("- [" + T + "]: Exeption whilst " + C);
    ExceptionLog.push_back("# [" + T + "]");
    ExceptionLog.push_back("- Description: " + C);
    ExceptionLog.push_back("- Code: " + std::to_string(N));
    ExceptionLog.push_back("- Help Context: " + std::to_string(E.HelpContext()));
    ExceptionLog.push_back("- Class Name: " + E.ClassName());
    ExceptionLog.push_back("- Exception Info: " + E.Message());
    ExceptionLog.push_back("- Exception Stack: ");
    // The stack text is one entry holding several CR LF-ended lines, and JoinLinesCrLf adds one
    // more CR LF after it.
    ExceptionLog.push_back(exceptionStack);
    ExceptionLog.push_back("- Current Stack Trace: ");
    ExceptionLog.push_back(currentTrace);
    ExceptionLog.push_back("");
  } catch (...) {
    // A record that could not be completed stays as far as it got.
  }
  // ErrorCount rises outside the try, so even a record that could not be completed still triggers
  // the save.
  ++ErrorCount;
}

void TExceptionHandler::SaveLogAndFree(const std::string& FN) noexcept {
  try {
    if (ErrorCount > 0) {
      // The header puts the title line before and after the request text and the thread address,
      // then leaves an empty line.
      std::vector<std::string> lines{kHeaderTitle,
                                     "# If any error have occoured, Please submit this to me on the forum via PM or "
                                     "through the forum Thread:",
                                     std::string("# ") + build_settings::kForumThreadAddress, kHeaderTitle, ""};
      lines.insert(lines.end(), SystemLog.begin(), SystemLog.end());
      lines.push_back("");
      lines.insert(lines.end(), ExceptionList.begin(), ExceptionList.end());
      lines.push_back("");
      lines.insert(lines.end(), ExceptionLog.begin(), ExceptionLog.end());
      // WriteWhole replaces any older file; the success message names "Quorvix.log" whatever FN
      // is, while the failure message shows FN's full path.
      if (platform_.files.WriteWhole(FN, text::JoinLinesCrLf(lines)).Ok()) {
        platform_.dialogs.ShowMessage("One or more errors occured during execution.\rPlease see \"Quorvix.log\" for "
                                      "more information.");
      } else {
        // The player still learns that something failed, and where the log should have been.
        platform_.dialogs.ShowMessage("One or more errors occured during execution.\rThe log could not be written to \"" +
                                      platform_.files.FullPath(FN) + "\".");
      }
    }
  } catch (...) {
    // Nothing may stop the program's end.
  }
  // The lists are emptied whether or not anything was written, while ErrorCount keeps its value.
  ExceptionLog.clear();
  ExceptionList.clear();
  SystemLog.clear();
}

}  // namespace qv::launcher
