#pragma once
// A scripted process list and a recorder of program starts.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Processes.h"

namespace qv::fakes {

// Thrown by FakeProcesses::ExitCurrentProcess: the code under test ended "the process".
struct ProcessExited {
  std::uint32_t exitCode;
};

class FakeProcesses final : public platform::Processes {
 public:
  // Records the command line; fails with the error set for its program, if any.
  platform::OsStatus Start(const std::string& commandLine) override;
  // The current process list, with a new handle value for every snapshot.
  platform::ProcessSnapshot Snapshot() override;
  // Throws ProcessExited: nothing after it runs, as in a real process end.
  void ExitCurrentProcess(std::uint32_t exitCode) override { throw ProcessExited{exitCode}; }

  // Runs at every start, before its outcome: lets a test look at the world at that moment.
  std::function<void(const std::string& commandLine)> onStart;

  // Starts whose command line begins with `prefix` fail with `code` (2: no such file).
  void FailStartsOf(const std::string& prefix, std::uint32_t code) { failures_[prefix] = code; }
  void SetRunning(std::vector<platform::ProcessEntry> processes) { running_ = std::move(processes); }
  // Runs before every snapshot with the number of snapshots taken so far, so a test can
  // change the process list between two walks that happen at the same moment.
  void BeforeSnapshot(std::function<void(int taken)> hook) { beforeSnapshot_ = std::move(hook); }

  // Every command line passed to Start, failed ones included, in order.
  const std::vector<std::string>& Started() const { return started_; }
  int SnapshotCount() const { return snapshots_; }
  // The handle value the next snapshot will carry.
  std::uint32_t NextSnapshotHandle() const { return nextHandle_; }

 private:
  std::map<std::string, std::uint32_t> failures_;
  std::vector<std::string> started_;
  std::vector<platform::ProcessEntry> running_;
  std::function<void(int)> beforeSnapshot_;
  int snapshots_ = 0;
  std::uint32_t nextHandle_ = 0x100;
};

}  // namespace qv::fakes
