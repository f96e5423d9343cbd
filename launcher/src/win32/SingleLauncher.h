#pragma once
// One launcher per session on Windows: a named mutex in the session's own namespace marks
// the launcher that runs, and its window (by class and caption) is the one brought forward.
// A mutex of that name without such a window (another program holding the name, or a
// launcher that has not shown its window yet) does not stop a start.

#include "platform/LauncherInstance.h"
#include "platform/win32/Handle.h"

namespace qv::launcher::win32ui {

class SingleLauncher final : public platform::LauncherInstance {
 public:
  static constexpr const char* kMutexName = "Local\\Quorvix.Launcher.{5C0B7E4A-2F61-4E93-9D1A-7A54C0F1B2E8}";

  bool Claim() override;
  bool BringOpenOneToFront() override;

 private:
  qv::win32::KernelHandle mutex_;
};

}  // namespace qv::launcher::win32ui
