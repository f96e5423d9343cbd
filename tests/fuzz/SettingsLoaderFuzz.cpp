// Fuzz target for the settings loader: any bytes as "Quorvix.dat". The loader must not
// crash, and the options it leaves must be exactly those of the lines before the first
// failing one, worked out here independently of the loader; a failure gives one record. A
// line holding a NUL is a line that is not there; a file over 64 KiB cannot be read.
//   fuzz build:  cmake --preset fuzz && cmake --build --preset fuzz
//   longer run:  build/fuzz/bin/settings_loader_fuzz -max_total_time=600 build/fuzz/corpus

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/Text.h"
#include "launcher/src/LauncherMain.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeFileSystem.h"
#include "platform/fakes/FakeProcesses.h"
#include "platform/fakes/FakeSystem.h"

namespace {

using qv::launcher::TColorDepth;
using qv::launcher::TLaunchOptions;
using qv::launcher::TRenderMode;
using qv::launcher::TWindowMode;

constexpr int kProcessors = 8;

// What the file should leave, and whether it should fail; one step per line, in order.
struct Expectation {
  TLaunchOptions options;
  bool fails = false;
};

Expectation Expect(const std::string& content, TLaunchOptions o) {
  if (content.size() > 64 * 1024) return {o, true};
  const std::vector<std::string> lines = qv::text::SplitLines(content);
  // Each step returns false where the load must stop.
  auto has = [&](std::size_t n) { return lines.size() >= n && lines[n - 1].find('\0') == std::string::npos; };
  auto code = [&](std::size_t n, char& c) {
    if (!has(n) || lines[n - 1].empty()) return false;
    c = lines[n - 1][0];
    return true;
  };
  auto flag = [](char c, bool& field) {
    if (c == '1') field = true;
    if (c == '0') field = false;
  };
  char c = 0;
  const bool complete = [&] {
    if (!has(1)) return false;
    o.Resolution = lines[0];
    if (!code(2, c)) return false;
    if (c == '0') o.ColorDepth = TColorDepth::cd16Bit;
    if (c == '1') o.ColorDepth = TColorDepth::cd32Bit;
    if (!has(3)) return false;
    const auto count = qv::text::ParseInt32(lines[2]);
    const bool listed = count && *count >= 1 && *count <= kProcessors && std::to_string(*count) == lines[2];
    o.Cores = listed ? lines[2] : std::to_string(kProcessors);
    if (!has(4)) return false;
    o.Priority = lines[3];
    if (!code(5, c)) return false;
    if (c == '0') o.WindowMode = TWindowMode::wmFullScreen;
    if (c == '1') o.WindowMode = TWindowMode::wmWindowed;
    if (c == '2') {
      o.WindowMode = TWindowMode::wmBorderless;
      o.Resolution = "1920x1080";
    }
    if (!code(6, c)) return false;
    if (c == '0') o.RenderMode = TRenderMode::rmDirectX;
    if (c == '1') o.RenderMode = TRenderMode::rmSoftware;
    if (c == '2') o.RenderMode = TRenderMode::rmOpenGL;
    if (!code(7, c)) return false;
    if (c == '0') o.AudioOn = true;
    if (c == '1') o.AudioOn = false;
    if (!code(8, c)) return false;
    flag(c, o.NoIntro);
    if (!code(9, c)) return false;
    flag(c, o.ForceDraw);
    if (lines.size() <= 9) return true;
    if (!code(10, c)) return false;
    flag(c, o.TickwellEnabled);
    if (!has(11)) return false;
    const auto minutes = qv::text::ParseInt32(lines[10]);
    if (!minutes) return false;
    o.TickwellInterval = *minutes < 1 ? 1 : (*minutes > 120 ? 120 : *minutes);
    return true;
  }();
  return {o, !complete};
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "settings loader: %s\n", what);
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
  qv::launcher::LauncherPlatform platform{processes, registry, files, environment, screen, clock, system, dialogs, shell, progress};
  files.AddFile("C:\\Quorvix.dat", content);

  qv::launcher::Tfrm_LauncherMain form(platform);
  form.FillResolutionList();
  form.FillCoresList(kProcessors);
  form.FillPriorityList();
  form.CreateExceptionHandler("", "");
  const TLaunchOptions before = form.GetLaunchOptions();

  form.LoadUserData();

  const Expectation expected = Expect(content, before);
  if (!(form.GetLaunchOptions() == expected.options)) Fail("the applied fields differ from the lines before the failure");
  if (form.ExceptionHandler->ErrorCount != (expected.fails ? 1 : 0)) Fail("the failure was not recorded exactly once");
  return 0;
}
