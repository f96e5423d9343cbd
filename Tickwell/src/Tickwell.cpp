/*
 * Runs the autosave loop. Run polls a fresh process snapshot once a second until the game's
 * process appears, then waits for a visible, enabled window that process owns. After that it
 * sleeps the interval and sends Ctrl+S while that window is in front. Every step goes through Log,
 * which rewrites the whole log file each time. HALT_EXECUTION throws Halted, which only Run
 * catches, so a timeout or the game's exit ends Run with 0.
 */
#include "Tickwell/src/Tickwell.h"

#include <algorithm>

#include "Tickwell/src/SendKeys.h"
#include "common/Text.h"

namespace qv::tickwell {

namespace {
constexpr int kAttempts = 60;
}

std::int32_t ReadInterval(const std::vector<std::string>& arguments) {
  // Only the second argument is read; when only the program name is given, the interval is 1
  // minute.
  if (arguments.size() < 2) return 1;
  // "abc" gives 1 because it does not parse, "0" and "-5" fail the check below and also give 1,
  // and "15" gives 15.
  const auto value = text::ParseInt32(arguments[1]);
  // The launcher passes 1 to 120; anything that cannot be an interval counts as missing.
  return value && *value >= 1 ? *value : 1;
}

void TickwellProgram::Log(const std::string& message) {
  const platform::LocalDateTime now = platform_.clock.Now();
  LST_DEBUGSTACK.push_back("[" + platform_.clock.ShortDateText(now) + "@" + platform_.clock.LongTimeText(now) +
                           "] " + message);
  // The whole log is written again after every line, so the file always holds this run's
  // lines. A log that cannot be written does not stop the saving.
  platform::IgnoreResult(platform_.files.WriteWhole(kLogFileName, text::JoinLinesCrLf(LST_DEBUGSTACK)));
}

void TickwellProgram::DEBUG(const std::string& TXT) { Log(TXT); }

void TickwellProgram::DEBUGLN(const std::string& TXT) { Log(TXT); }

bool TickwellProgram::ENUMWINDOWSPROC(std::uint32_t WND, TENUMINFO& EI) {
  // Returning false ends the enumeration, so the first window in enumeration order that matches
  // all three tests is kept.
  if (platform_.windows.OwnerProcessId(WND) == EI.PROCESSID && platform_.windows.IsVisible(WND) &&
      platform_.windows.IsEnabled(WND)) {
    EI.HWND = WND;
    return false;
  }
  return true;
}

std::uint32_t TickwellProgram::FINDMAINWINDOW(std::uint32_t PID) {
  TENUMINFO info;
  info.PROCESSID = PID;
  info.HWND = 0;
  // ENUMWINDOWSPROC writes into info through the reference the lambda captures; when nothing
  // matches, info.HWND stays 0, which callers treat as not found.
  platform_.windows.EnumerateTopLevel([&](platform::WindowHandle window) { return ENUMWINDOWSPROC(window, info); });
  return info.HWND;
}

std::uint32_t TickwellProgram::GETHWNDBYPID(std::uint32_t PID_PROCESS) {
  // A process id of 0 returns 0 at once, with no enumeration.
  return PID_PROCESS == 0 ? 0 : FINDMAINWINDOW(PID_PROCESS);
}

void TickwellProgram::SAVEGAME() {
  // The keys go to whichever window has focus; Run calls this only after comparing the foreground
  // window with the game's window.
  SendKeys(platform_.keyboard, "^s", true);
  DEBUGLN("Save Game Keys Sent!");
}

void TickwellProgram::HALT_EXECUTION(const std::string& STR_REASON) {
  DEBUGLN("Program Execution Stopped - Reason: " + STR_REASON);
  // The throw unwinds through the loops and through the snapshot walk's lambda straight to Run's
  // catch.
  throw Halted{};
}

template <typename Visit>
void TickwellProgram::WalkProcesses(Visit visit) {
  // Each snapshot is released after its walk; only its handle's number is kept.
  const platform::ProcessSnapshot snapshot = platform_.processes.Snapshot();
  HDL_TICKWELL = snapshot.handle;
  for (const auto& entry : snapshot.entries) {
    PE_PROCESSENTRY = entry;
    // Each matching entry is copied into PE_PROCESSENTRY before visit runs, so visit reads the
    // entry just found.
    if (PE_PROCESSENTRY.exeFile == kGameExecutable) visit();
  }
}

int TickwellProgram::Run(const std::vector<std::string>& arguments) {
  try {
    LST_DEBUGSTACK.clear();
    HDL_ZELNOR = 0;
    HDL_ZELNORWINDOW = 0;
    I_TIMEOUT = 0;
    I_TIMER = ReadInterval(arguments);

    // Process search: one walk a second, for about a minute.
    while (HDL_ZELNOR == 0) {
      // The sleep comes before the first walk, so a game that is already running is seen after one
      // second at the earliest.
      platform_.clock.Sleep(1000);
      DEBUG("Checking Zelnor is Running: ");
      WalkProcesses([&] {
        HDL_ZELNOR = HDL_TICKWELL;
        BL_ZELNORRUNNING = true;
        PID_ZELNOR = PE_PROCESSENTRY.processId;
        // I_TIMEOUT is shared with the process search and restarts here, so the window wait gets
        // its own 60 attempts.
        I_TIMEOUT = 0;
        // Window wait: one attempt a second, for about another minute.
        while (HDL_ZELNORWINDOW == 0) {
          HDL_ZELNORWINDOW = GETHWNDBYPID(PID_ZELNOR);
          ++I_TIMEOUT;
          platform_.clock.Sleep(1000);
          // Each attempt sleeps one second, so the halt comes after about 60 seconds with no
          // window.
          if (HDL_ZELNORWINDOW == 0 && I_TIMEOUT >= kAttempts) {
            DEBUGLN("Timeout Reached - Failed to find Zelnor Window Handle - Halting");
            HALT_EXECUTION("Timeout Reached.");
          }
        }
      });
      if (!BL_ZELNORRUNNING) {
        DEBUGLN("Zelnor not running!");
        // Here I_TIMEOUT counts failed walks; the 60th failed walk halts, roughly a minute after
        // the start.
        ++I_TIMEOUT;
        if (I_TIMEOUT >= kAttempts) {
          DEBUGLN("Timeout Reached - Failed to find Zelnor Process - Halting...");
          HALT_EXECUTION("Timeout Reached.");
        }
      }
    }
    DEBUGLN("Zelnor Found @ Handle:" + std::to_string(HDL_ZELNOR) + " & Window:" + std::to_string(HDL_ZELNORWINDOW));

    // Save cycle.
    while (BL_ZELNORRUNNING) {
      DEBUGLN("Sleeping for " + std::to_string(I_TIMER) + " Minute(s)");
      // The interval becomes milliseconds in 64 bits, so 120 minutes gives 7,200,000 with no
      // overflow; the result is then clamped to fit the 32-bit sleep argument.
      const std::uint64_t pause = static_cast<std::uint64_t>(I_TIMER) * 60000u;
      platform_.clock.Sleep(static_cast<std::uint32_t>(std::min<std::uint64_t>(pause, 0xFFFFFFFEu)));

      DEBUG("Checking Foreground Status: ");
      HDL_FOREGROUND = platform_.windows.Foreground();
      // A match is tested only against the stored window; any other window in front, the game's
      // own included, leads to the re-search.
      if (HDL_FOREGROUND == HDL_ZELNORWINDOW) {
        DEBUGLN("Zelnor in foreground (" + std::to_string(HDL_FOREGROUND) + ") - Sending save keys.");
        SAVEGAME();
      } else {
        DEBUGLN("Zelnor not in foreground. (" + std::to_string(HDL_FOREGROUND) + ")");
        DEBUG("Checking for a new Window Handle: ");
        HDL_ZELNORWINDOW = 0;
        I_TIMEOUT = 0;
        // This re-search has no sleep between attempts, so its 60 attempts pass almost at once,
        // unlike the start-up wait.
        while (HDL_ZELNORWINDOW == 0) {
          HDL_ZELNORWINDOW = GETHWNDBYPID(PID_ZELNOR);
          ++I_TIMEOUT;
          if (HDL_ZELNORWINDOW == 0 && I_TIMEOUT >= kAttempts) {
            DEBUGLN("Timeout Reached - Failed to find Zelnor Window Handle - Halting");
            HALT_EXECUTION("Timeout Reached.");
          }
        }
        DEBUGLN("Found new Window Handle: " + std::to_string(HDL_ZELNORWINDOW));
        // Keys are sent only if the window found again is the one that was in front at the check;
        // otherwise this round saves nothing.
        if (HDL_ZELNORWINDOW == HDL_FOREGROUND) {
          DEBUGLN("Last Foreground Handle matches new Handle - Sending save keys.");
          SAVEGAME();
        }
      }

      DEBUG("Checking Zelnor is still running: ");
      // The flag is cleared before the walk, so only a matching entry in this fresh snapshot keeps
      // the loop going.
      BL_ZELNORRUNNING = false;
      WalkProcesses([&] { BL_ZELNORRUNNING = true; });
      DEBUGLN(BL_ZELNORRUNNING ? "Zelnor is still running..." : "Zelnor has been closed... Halting...");
    }
    // This is reached only once the game is gone; it logs the reason and throws, so Run still
    // returns 0 through the catch.
    HALT_EXECUTION("Zelnor Closed.");
  } catch (const Halted&) {
    return 0;
  }
}

}  // namespace qv::tickwell
