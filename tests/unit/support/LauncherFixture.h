#pragma once
// A main window model over fake platform parts, for the launcher's unit tests.

#include "launcher/src/LauncherMain.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeFileSystem.h"
#include "platform/fakes/FakeProcesses.h"
#include "platform/fakes/FakeSystem.h"

namespace qv::testsupport {

struct FakeLauncherPlatform {
  fakes::FakeProcesses processes;
  fakes::FakeRegistry registry;
  fakes::FakeFileSystem files;
  fakes::FakeEnvironment environment;
  fakes::FakeScreen screen{1920, 1080};
  fakes::FakeClock clock;
  fakes::FakeSystemInfo system;
  fakes::FakeDialogs dialogs;
  fakes::FakeShell shell;
  fakes::FakeSearchProgressDisplay progress;
  launcher::LauncherPlatform platform{processes, registry, files, environment, screen, clock, system, dialogs, shell, progress};
};

}  // namespace qv::testsupport
