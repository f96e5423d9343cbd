// Fuzz target for the paths file loader: any bytes as "LauncherPaths.dat", over the default
// paths. The loader must not crash; a file over 64 KiB is one that cannot be read (the load
// fails and changes nothing); otherwise each of the four paths is its line when that line is
// there and holds no NUL, and stays as it was when not, worked out here independently of
// the loader. No path ever holds a NUL, and the mods scan that follows lists only what lies
// in the two folders.
//   fuzz build:  cmake --preset fuzz && cmake --build --preset fuzz
//   longer run:  build/fuzz/bin/paths_loader_fuzz -max_total_time=600 build/fuzz/corpus-paths

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/Text.h"
#include "launcher/src/Failure.h"
#include "launcher/src/LauncherMain.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeFileSystem.h"
#include "platform/fakes/FakeProcesses.h"
#include "platform/fakes/FakeSystem.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "paths loader: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  qv::fakes::FakeProcesses processes;
  qv::fakes::FakeRegistry registry;
  qv::fakes::FakeFileSystem files;
  qv::fakes::FakeEnvironment environment;
  qv::fakes::FakeScreen screen{1920, 1080};
  qv::fakes::FakeClock clock;
  qv::fakes::FakeSystemInfo system;
  qv::fakes::FakeDialogs dialogs;
  qv::fakes::FakeShell shell;
  qv::fakes::FakeSearchProgressDisplay progress;
  qv::launcher::LauncherPlatform platform{processes, registry, files,  environment, screen,
                                          clock,     system,   dialogs, shell,       progress};
  environment.Set("HOMEDRIVE", "C:");
  environment.Set("HOMEPATH", "\\Users\\Player");
  files.AddFile("C:\\Users\\Player\\Documents\\Zelnor\\Plugins\\Parks.dat", "mod");
  files.AddFile("C:\\LauncherPaths.dat", content);

  qv::launcher::Tfrm_LauncherMain form(platform);
  form.SetDefaultModsFolders();
  form.SetGamePath("C:\\Games\\Zelnor.exe");
  form.SetRulesPath("C:\\Games\\Graphics Rules.sgr");
  const qv::launcher::TLauncherPaths before = form.Paths();

  bool failed = false;
  try {
    form.LoadPaths();
  } catch (const qv::launcher::Failure&) {
    failed = true;
  }

  qv::launcher::TLauncherPaths expected = before;
  const bool unreadable = content.size() > 64 * 1024;
  if (!unreadable) {
    const auto lines = qv::text::SplitLines(content);
    std::string* fields[] = {&expected.GamePath, &expected.RulesPath, &expected.ModsPath, &expected.DisabledModsPath};
    for (std::size_t i = 0; i < 4; ++i) {
      if (i < lines.size() && lines[i].find('\0') == std::string::npos) *fields[i] = lines[i];
    }
  }
  if (failed != unreadable) Fail("only a file that cannot be read fails the load");
  const qv::launcher::TLauncherPaths after = form.Paths();
  if (after.GamePath != expected.GamePath || after.RulesPath != expected.RulesPath ||
      after.ModsPath != expected.ModsPath || after.DisabledModsPath != expected.DisabledModsPath) {
    Fail("the paths differ from the usable lines");
  }
  for (const std::string* path : {&after.GamePath, &after.RulesPath, &after.ModsPath, &after.DisabledModsPath}) {
    if (path->find('\0') != std::string::npos) Fail("a path holds a NUL");
  }
  form.RefreshModList();
  for (const auto& plugin : form.PluginList) {
    if (plugin.Name.empty() || plugin.Name.find_first_of(std::string("\\\0", 2)) != std::string::npos) {
      Fail("the mods list holds something that is not an entry of a mods folder");
    }
  }
  return 0;
}
