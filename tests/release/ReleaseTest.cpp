// The shipped programs themselves: the 32-bit images of the release build, started as a
// player starts them, from an install laid out as usual. A fault that only the 32-bit build
// has (a structure's layout, a handle's width, a callback's calling convention, the WoW64
// check, the stack walk) shows here. The stand-in game is the release build's as well.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>

#include <cstring>
#include <map>
#include <regex>

#include "common/Text.h"
#include "launcher/src/GameLaunch.h"
#include "launcher/src/SettingsPages.h"
#include "launcher/src/win32/ControlIds.h"
#include "tests/support/WinTestSupport.h"
#include "tools/standin-game/StandInProtocol.h"

namespace qv {
namespace {

namespace ids = launcher::ids;
using testsupport::ChildProcess;
using testsupport::ReadLines;
using testsupport::ReadTextFile;
using testsupport::TempFolder;

// An emulated 32-bit process takes about a second to start; the waits leave ample room.
constexpr auto kSlowStart = std::chrono::seconds(60);

std::string ReleaseBinFolder() { return std::string(QV_RELEASE_BIN) + "\\"; }

// What the checks read of a PE image file: its machine and where its code lies.
class PeFile {
 public:
  explicit PeFile(const std::string& path) : bytes_(ReadTextFile(path).value_or("")) {
    if (bytes_.size() < sizeof(IMAGE_DOS_HEADER)) return;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes_.data());
    const auto ntOffset = static_cast<std::size_t>(dos->e_lfanew);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || ntOffset + sizeof(IMAGE_NT_HEADERS32) > bytes_.size()) return;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes_.data() + ntOffset);
    machine_ = nt->FileHeader.Machine;
    const std::size_t first = ntOffset + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader;
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const std::size_t at = first + i * sizeof(IMAGE_SECTION_HEADER);
      if (at + sizeof(IMAGE_SECTION_HEADER) > bytes_.size()) break;
      sections_.push_back(*reinterpret_cast<const IMAGE_SECTION_HEADER*>(bytes_.data() + at));
    }
  }

  WORD Machine() const { return machine_; }

  // Whether the offset from the image's base lies in a code section.
  bool InCode(DWORD rva) const { return Code(rva, 1) != nullptr; }

  // Whether the offset is a return address: the instruction that ends there is a call, a
  // direct one into the image's code or an indirect one (opcode FF with ModRM reg 2).
  bool FollowsCall(DWORD rva) const {
    if (const auto* call = Code(rva - 5, 5); call && call[0] == 0xE8) {
      std::int32_t displacement = 0;
      std::memcpy(&displacement, call + 1, sizeof displacement);
      return InCode(rva + static_cast<DWORD>(displacement));
    }
    for (DWORD length : {2u, 3u, 4u, 6u, 7u}) {
      const auto* call = Code(rva - length, length);
      if (call && call[0] == 0xFF && ((call[1] >> 3) & 7) == 2 && IndirectCallLength(call[1], call[2]) == length) {
        return true;
      }
    }
    return false;
  }

 private:
  // Length of FF /2 with this ModRM (and SIB) byte, in 32-bit addressing.
  static DWORD IndirectCallLength(unsigned char modrm, unsigned char sib) {
    const int mod = modrm >> 6;
    const int rm = modrm & 7;
    DWORD length = 2;
    if (mod == 3) return length;
    if (rm == 4) {
      ++length;
      if (mod == 0 && (sib & 7) == 5) length += 4;
    }
    if (mod == 0 && rm == 5) length += 4;
    if (mod == 1) length += 1;
    if (mod == 2) length += 4;
    return length;
  }

  // The bytes [rva, rva + size) when they lie in one code section of the file.
  const unsigned char* Code(DWORD rva, DWORD size) const {
    for (const auto& s : sections_) {
      if (!(s.Characteristics & IMAGE_SCN_CNT_CODE)) continue;
      if (rva < s.VirtualAddress || rva + size > s.VirtualAddress + std::min(s.Misc.VirtualSize, s.SizeOfRawData)) {
        continue;
      }
      const std::size_t at = s.PointerToRawData + (rva - s.VirtualAddress);
      if (at + size > bytes_.size()) return nullptr;
      return reinterpret_cast<const unsigned char*>(bytes_.data()) + at;
    }
    return nullptr;
  }

  std::string bytes_;
  WORD machine_ = 0;
  std::vector<IMAGE_SECTION_HEADER> sections_;
};

bool IsWow64(const ChildProcess& process) {
  win32::KernelHandle handle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.Id()));
  BOOL wow64 = FALSE;
  return handle && ::IsWow64Process(handle.Get(), &wow64) && wow64;
}

// Where a running process has loaded an image file: the image mapping whose headers are the
// file's own.
std::optional<std::uintptr_t> ImageBaseOf(const ChildProcess& process, const std::string& imagePath) {
  const std::string file = ReadTextFile(imagePath).value_or("");
  const std::size_t headers = std::min<std::size_t>(file.size(), 0x400);
  win32::KernelHandle handle(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process.Id()));
  if (!handle || headers == 0) return std::nullopt;
  MEMORY_BASIC_INFORMATION region{};
  for (std::uintptr_t at = 0x10000; at < 0x80000000u; at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize) {
    if (!::VirtualQueryEx(handle.Get(), reinterpret_cast<void*>(at), &region, sizeof region)) break;
    if (region.Type != MEM_IMAGE || region.BaseAddress != region.AllocationBase) continue;
    std::string mapped(headers, '\0');
    if (::ReadProcessMemory(handle.Get(), region.BaseAddress, mapped.data(), headers, nullptr) &&
        mapped == file.substr(0, headers)) {
      return reinterpret_cast<std::uintptr_t>(region.BaseAddress);
    }
  }
  return std::nullopt;
}

// Every file below a folder with its content, by path.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  WIN32_FIND_DATAA data{};
  win32::FindHandle find(::FindFirstFileA((folder + "\\*").c_str(), &data));
  if (!find) return files;
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "\\" + name;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      files.merge(FilesBelow(path));
      files[path + "\\"] = "";
    } else {
      files[path] = ReadTextFile(path).value_or("<unreadable>");
    }
  } while (::FindNextFileA(find.Get(), &data));
  return files;
}

// C:\...\Zelnor\Apps with the release programs, the release stand-in game and the game's
// rules file; a home folder of its own with one mod; a separate current folder for the
// launcher, as a shortcut gives it.
class ReleaseImages : public ::testing::Test {
 protected:
  void SetUp() override {
    apps_ = root_ / "Zelnor\\Apps";
    current_ = root_ / "run";
    plugins_ = root_ / "home\\Documents\\Zelnor\\Plugins";
    for (const std::string& folder : {root_ / "Zelnor", apps_, current_, root_ / "home", root_ / "home\\Documents",
                                      root_ / "home\\Documents\\Zelnor", plugins_}) {
      ::CreateDirectoryA(folder.c_str(), nullptr);
    }
    testsupport::WriteTextFile(apps_ + "\\Graphics Rules.sgr", "the game's own rules\r\n");
    testsupport::WriteTextFile(plugins_ + "\\Parks.dat", "parks");
    home_ = std::make_unique<testsupport::PlayerHome>(root_.Path() + "\\home");
  }
  void TearDown() override {
    for (const char* program : {"Tickwell.exe", "borderless.exe", "Zelnor.exe", "Quorvix.exe"}) {
      testsupport::KillProcessesNamed(program);
    }
  }

  // Copies release programs into the Apps folder; each must be a 32-bit Intel image.
  void Install(std::initializer_list<const char*> programs) {
    for (const char* program : programs) {
      testsupport::CopyProgram(program, apps_, ReleaseBinFolder());
      EXPECT_EQ(PeFile(apps_ + "\\" + program).Machine(), IMAGE_FILE_MACHINE_I386) << program;
    }
  }
  std::unique_ptr<ChildProcess> StartLauncher(const std::string& words) {
    return std::make_unique<ChildProcess>("\"" + apps_ + "\\Quorvix.exe\" " + words, current_);
  }
  std::optional<std::string> GameRecord(const std::string& key) {
    std::optional<std::string> value;
    for (const auto& line : ReadLines(apps_ + "\\" + zelnor_standin::kRecordFileName)) {
      if (line.rfind(key + ": ", 0) == 0) value = line.substr(key.size() + 2);
    }
    return value;
  }
  int GameRecordCount(const std::string& key) {
    int n = 0;
    for (const auto& line : ReadLines(apps_ + "\\" + zelnor_standin::kRecordFileName)) n += line.rfind(key + ": ", 0) == 0;
    return n;
  }

  TempFolder root_;
  std::unique_ptr<testsupport::PlayerHome> home_;
  std::string apps_, current_, plugins_;
};

TEST_F(ReleaseImages, TheLauncherShowsItsWindowWithItsControlsAndExitEndsItWritingNothing) {
  Install({"Quorvix.exe"});
  // A paths file from an earlier run: the start-up has nothing to write.
  testsupport::WriteTextFile(current_ + "\\LauncherPaths.dat", "\r\n" + apps_ + "\\Graphics Rules.sgr\r\n" + plugins_ +
                                                                   "\r\n" + plugins_ + "_Disabled\r\n");
  ::CreateDirectoryA((plugins_ + "_Disabled").c_str(), nullptr);
  const auto before = FilesBelow(root_.Path());

  auto launcher = StartLauncher("noupdate");
  HWND window = testsupport::WaitForWindowOf(launcher->Id(), kSlowStart);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWow64(*launcher)) << "the launcher runs as a 32-bit process";
  char className[64] = {};
  ::GetClassNameA(window, className, sizeof className);
  EXPECT_STREQ(className, "Tfrm_LauncherMain");
  EXPECT_EQ(testsupport::WindowText(window), "Quorvix");
  RECT client{};
  ::GetClientRect(window, &client);
  EXPECT_EQ(client.right - client.left, 590);
  EXPECT_EQ(client.bottom - client.top, 335);

  auto control = [&](int id) { return testsupport::FindControl(window, id); };
  // Each page's controls are made when the page is first shown.
  for (int page = launcher::pgGraphics; page < launcher::kSettingsPageCount; ++page) {
    testsupport::ClickTab(control(ids::kSettings), launcher->Id(), page);
  }
  testsupport::ClickTab(control(ids::kSettings), launcher->Id(), launcher::pgGraphics);
  EXPECT_EQ(testsupport::WindowText(control(ids::kLaunch)), "Launch");
  EXPECT_EQ(testsupport::WindowText(control(ids::kDefaults)), "Defaults");
  EXPECT_EQ(testsupport::WindowText(control(ids::kExit)), "Exit");
  EXPECT_EQ(::SendMessageA(control(ids::kSettings), TCM_GETITEMCOUNT, 0, 0), launcher::kSettingsPageCount);
  EXPECT_GE(::SendMessageA(control(ids::kResolution), CB_GETCOUNT, 0, 0), 18);
  EXPECT_EQ(::SendMessageA(control(ids::kPriority), CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(::SendMessageA(control(ids::kMods), LVM_GETITEMCOUNT, 0, 0), 1) << "the one mod of the plug-in folder";
  EXPECT_EQ(::SendMessageA(control(ids::kFullScreen), BM_GETCHECK, 0, 0), BST_CHECKED);
  testsupport::SaveScreenshot("release-launcher-noupdate");

  ::SendMessageA(control(ids::kExit), BM_CLICK, 0, 0);
  EXPECT_EQ(launcher->WaitForExit(), 0u);
  EXPECT_EQ(FilesBelow(root_.Path()), before) << "Exit writes no settings, no paths, no log";
}

TEST_F(ReleaseImages, AQuickBorderlessLaunchWithAutoSaveStartsTheGameAndBothCompanions) {
  Install({"Quorvix.exe", "Tickwell.exe", "borderless.exe", "Zelnor.exe"});
  const std::string settings = "640x480\r\n1\r\n1\r\nHigh\r\n2\r\n1\r\n0\r\n1\r\n0\r\n1\r\n1\r\n";
  testsupport::WriteTextFile(current_ + "\\Quorvix.dat", settings);

  auto launcher = StartLauncher("noupdate quick");
  EXPECT_EQ(launcher->WaitForExit(kSlowStart), 0u) << "ended with 0, without a message to dismiss";
  const std::string screen =
      std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(::GetSystemMetrics(SM_CYSCREEN));
  launcher::TLaunchOptions options;
  options.Resolution = screen;
  options.Cores = "1";
  options.Priority = "High";
  options.WindowMode = launcher::TWindowMode::wmBorderless;
  options.RenderMode = launcher::TRenderMode::rmSoftware;
  ASSERT_TRUE(testsupport::WaitUntil([&] { return GameRecord("window").has_value(); }, kSlowStart));
  EXPECT_EQ(GameRecord("commandline"), launcher::BuildGameCommandLine(options, apps_ + "\\Zelnor.exe"));
  EXPECT_EQ(GameRecord("cwd"), current_);
  EXPECT_EQ(text::SplitLines(ReadTextFile(apps_ + "\\Graphics Rules.sgr").value_or("")).size(), 684u);
  EXPECT_EQ(ReadTextFile(apps_ + "\\Graphics Rules.sgr.backup"), "the game's own rules\r\n");
  EXPECT_EQ(ReadTextFile(current_ + "\\Quorvix.dat"), screen + settings.substr(settings.find('\r')));
  EXPECT_FALSE(ReadTextFile(current_ + "\\Quorvix.log").has_value()) << "a clean launch writes no log";

  // borderless: the game's window without frame or caption, covering the screen, retitled.
  HWND game = testsupport::WaitForWindow("GDriverClass--Software", "Zelnor - Borderless", kSlowStart);
  ASSERT_NE(game, nullptr);
  const int states = GameRecordCount("state");
  ::SendMessageA(game, zelnor_standin::kReportStateMessage, 0, 0);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return GameRecordCount("state") > states; }));
  const std::string state = GameRecord("state").value_or("");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(state, m, std::regex(R"(style=0x([0-9A-F]{8}) exstyle=0x[0-9A-F]{8} rect=(.*) title=(.*))")))
      << state;
  EXPECT_EQ(std::stoul(m[1], nullptr, 16) & WS_OVERLAPPEDWINDOW, 0u) << state;
  EXPECT_EQ(m[2], "0,0," + std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + "," +
                      std::to_string(::GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_EQ(m[3], "Zelnor - Borderless");
  testsupport::SaveScreenshot("release-quick-launch-borderless");

  // Tickwell: one Ctrl+S after its first minute, while the game is in front.
  ASSERT_TRUE(testsupport::BringToFront(game));
  EXPECT_TRUE(testsupport::WaitUntil([&] { return GameRecordCount("save") == 1; }, kSlowStart + std::chrono::seconds(60)));
  const auto log = ReadLines(current_ + "\\TickwellDebug.Log");
  const std::string window = GameRecord("window").value_or("?");
  auto logged = [&](const std::string& pattern) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return std::regex_search(l, std::regex(pattern)); });
  };
  EXPECT_TRUE(logged(R"(\] Zelnor Found @ Handle:[0-9]+ & Window:)" + window + "$")) << "in the launcher's folder";
  EXPECT_TRUE(logged(R"(\] Zelnor in foreground \()" + window + R"(\) - Sending save keys\.$)"));
  EXPECT_TRUE(logged(R"(\] Save Game Keys Sent!$)"));
}

// The stack texts of a record hold the eight-digit addresses of real code: each one lies in
// the launcher's code and follows a call there.
TEST_F(ReleaseImages, AFailureIsLoggedWithThe32BitAddressesOfRealFrames) {
  Install({"Quorvix.exe"});
  const std::string game = apps_ + "\\Zelnor.exe";  // not installed
  testsupport::WriteTextFile(current_ + "\\LauncherPaths.dat",
                             game + "\r\n" + apps_ + "\\Graphics Rules.sgr\r\n" + plugins_ + "\r\n" + plugins_ + "_Disabled\r\n");

  auto launcher = StartLauncher("noupdate quick");
  auto box = testsupport::WaitForMessageBox(launcher->Id(), kSlowStart);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "One or more errors occured during execution.\rPlease see \"Quorvix.log\" for more information.");
  const auto base = ImageBaseOf(*launcher, apps_ + "\\Quorvix.exe");
  ASSERT_TRUE(base.has_value());
  testsupport::SaveScreenshot("release-end-of-run-message");
  testsupport::DismissMessageBox(box->box);
  EXPECT_EQ(launcher->WaitForExit(), 0u);

  const auto lines = ReadLines(current_ + "\\Quorvix.log");
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[7], "- Launcher Path: " + apps_ + "\\Quorvix.exe");
  EXPECT_EQ(lines[10], "- Architecture: 64-bit") << "a 32-bit launcher on 64-bit Windows";
  EXPECT_EQ(lines[11], "- Zelnor EXE Path: " + game);
  // The message names the whole command line and the system's error number for a missing file.
  const std::string failed = "- Exception Info: Failed to execute \"" + game + "\" -CustomResolution:Enabled ";
  const auto info = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.rfind(failed, 0) == 0 && l.size() > 4 && l.compare(l.size() - 4, 4, " : 2") == 0;
  });
  ASSERT_NE(info, lines.end());
  EXPECT_EQ(*(info - 4), "- Description: Launching Zelnor EXE");

  // The addresses below a heading, up to the empty line that ends them.
  auto stack = [&](std::vector<std::string>::const_iterator heading) {
    std::vector<std::string> text;
    for (auto it = heading + 1; it != lines.end() && !it->empty(); ++it) text.push_back(*it);
    return text;
  };
  ASSERT_EQ(*(info + 1), "- Exception Stack: ");
  const auto raised = stack(info + 1);
  const auto current = std::find(info, lines.end(), "- Current Stack Trace: ");
  ASSERT_NE(current, lines.end());
  const auto trace = stack(current);

  const PeFile image(apps_ + "\\Quorvix.exe");
  const std::regex line(R"(>  \$([0-9A-F]{8}))");
  auto checkFrames = [&](const std::vector<std::string>& frames, const char* what, std::size_t inImage) {
    EXPECT_GE(frames.size(), inImage) << what;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(frames[i], m, line)) << what << " line " << i << ": " << frames[i];
      const auto rva = static_cast<DWORD>(std::stoul(m[1], nullptr, 16) - *base);
      // The outermost frames may lie in the system's code (the window procedure's callers).
      if (i >= inImage && !image.InCode(rva)) continue;
      EXPECT_TRUE(image.InCode(rva)) << what << " line " << i << ": " << frames[i] << " is not in the launcher's code";
      EXPECT_TRUE(image.FollowsCall(rva)) << what << " line " << i << ": " << frames[i] << " follows no call";
    }
  };
  checkFrames(raised, "exception stack", 3);
  checkFrames(trace, "current stack trace", 3);
}

}  // namespace
}  // namespace qv
