#pragma once
// Starting programs and walking the list of running processes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/OsStatus.h"

namespace qv::platform {

struct ProcessEntry {
  std::string exeFile;  // the executable's file name, as the process list reports it
  std::uint32_t processId = 0;
};

// One snapshot of the process list: its handle value (printed by Tickwell) and the
// entries in the order the system lists them. A snapshot that could not be taken has no
// entries.
struct ProcessSnapshot {
  std::uint32_t handle = 0;
  std::vector<ProcessEntry> entries;
};

class Processes {
 public:
  virtual ~Processes() = default;

  // Starts one program from one complete command line (program first), without waiting
  // and without a working directory of its own: the child inherits the caller's current
  // directory and environment and runs at the normal priority class. Both handles of the
  // new process are closed before returning. The system splits the command line itself.
  virtual OsStatus Start(const std::string& commandLine) = 0;

  // Takes a snapshot of every process and walks it to its end.
  virtual ProcessSnapshot Snapshot() = 0;

  // Ends the calling process at once with this exit code; no further code of it runs.
  virtual void ExitCurrentProcess(std::uint32_t exitCode) = 0;
};

}  // namespace qv::platform
