#pragma once
// Tickwell: waits for the game's process and window, then saves the game with Ctrl+S at a
// fixed interval while its window is in front, logging every step to "TickwellDebug.Log"
// in the current folder. Ends by itself, always with exit code 0.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Keyboard.h"
#include "platform/Processes.h"
#include "platform/WindowSystem.h"

namespace qv::tickwell {

inline constexpr const char* kLogFileName = "TickwellDebug.Log";
inline constexpr const char* kGameExecutable = "Zelnor.exe";

struct TickwellPlatform {
  platform::Processes& processes;
  platform::WindowSystem& windows;
  platform::Keyboard& keyboard;
  platform::Clock& clock;
  platform::FileSystem& files;
};

// The record handed through the window enumeration.
struct TENUMINFO {
  std::uint32_t PROCESSID = 0;  // the process whose window is sought
  std::uint32_t HWND = 0;       // the window found; 0: none
};

// The program, with its program-wide state under the names the design gives them.
class TickwellProgram {
 public:
  explicit TickwellProgram(TickwellPlatform& platform) : platform_(platform) {}

  // The main routine; `arguments` as the platform split them, the program first. Returns
  // the exit code.
  int Run(const std::vector<std::string>& arguments);

  // --- operations
  void DEBUG(const std::string& TXT);    // announces a check (texts end in ": ")
  void DEBUGLN(const std::string& TXT);  // a result or an event
  bool ENUMWINDOWSPROC(std::uint32_t WND, TENUMINFO& EI);
  std::uint32_t FINDMAINWINDOW(std::uint32_t PID);
  std::uint32_t GETHWNDBYPID(std::uint32_t PID_PROCESS);
  void SAVEGAME();
  [[noreturn]] void HALT_EXECUTION(const std::string& STR_REASON);

  // --- program-wide state
  std::int32_t I_TIMER = 0;
  std::int32_t I_TIMEOUT = 0;
  std::uint32_t HDL_TICKWELL = 0;
  std::uint32_t HDL_ZELNOR = 0;
  std::uint32_t PID_ZELNOR = 0;
  std::uint32_t HDL_ZELNORWINDOW = 0;
  std::uint32_t HDL_FOREGROUND = 0;
  bool BL_ZELNORRUNNING = false;
  platform::ProcessEntry PE_PROCESSENTRY;
  std::vector<std::string> LST_DEBUGSTACK;

 private:
  struct Halted {};  // thrown by HALT_EXECUTION, caught by Run: ends the program
  void Log(const std::string& message);
  // Walks a new snapshot, calling `visit` for each entry named exactly like the game.
  template <typename Visit>
  void WalkProcesses(Visit visit);

  TickwellPlatform& platform_;
};

// The interval argument: a signed 32-bit decimal number; missing, not a whole number, or
// below 1 gives 1.
std::int32_t ReadInterval(const std::vector<std::string>& arguments);

}  // namespace qv::tickwell
