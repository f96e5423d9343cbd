/*
 * Records each program start before deciding its outcome from the failure prefixes, and hands out
 * process-list snapshots whose handles start at 0x100 and grow by 4 each time.
 */
#include "platform/fakes/FakeProcesses.h"

namespace qv::fakes {

platform::OsStatus FakeProcesses::Start(const std::string& commandLine) {
  started_.push_back(commandLine);
  if (onStart) onStart(commandLine);
  // Prefixes are tried in sorted key order, so when several match, the first in that order sets
  // the code.
  for (const auto& [prefix, code] : failures_) {
    if (commandLine.compare(0, prefix.size(), prefix) == 0) return platform::OsStatus::Failure(code);
  }
  return platform::OsStatus::Success();
}

platform::ProcessSnapshot FakeProcesses::Snapshot() {
  if (beforeSnapshot_) beforeSnapshot_(snapshots_);
  ++snapshots_;
  platform::ProcessSnapshot snapshot{nextHandle_, running_};
  nextHandle_ += 4;
  return snapshot;
}

}  // namespace qv::fakes
