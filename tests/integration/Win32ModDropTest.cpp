// Files and folders dropped on the mods list, as Explorer drops them: the launcher's window
// in this process (its event loop on a thread of its own), the drop posted to the list.

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>

#include "launcher/src/LauncherMain.h"
#include "launcher/src/SettingsPages.h"
#include "launcher/src/win32/ControlHelpers.h"
#include "launcher/src/win32/ControlIds.h"
#include "launcher/src/win32/MainWindow.h"
#include "launcher/src/win32/Win32LauncherPlatform.h"
#include "platform/fakes/FakeSystem.h"
#include "platform/win32/WideText.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

namespace ids = launcher::ids;
using testsupport::TempFolder;

// A drop as Explorer makes it: the names after a DROPFILES header, in UTF-16, each ended by
// NUL and the list by one more.
HDROP MakeDrop(const std::vector<std::wstring>& paths) {
  std::wstring names;
  for (const auto& path : paths) names += path + L'\0';
  names += L'\0';
  const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GHND, size);
  auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  ::GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

TEST(Win32ModDrop, WhatIsDroppedOnTheModsListIsInstalledAndTheOutcomeShown) {
  TempFolder root;
  const std::string plugins = root / "home\\Documents\\Zelnor\\Plugins";
  const std::string downloads = root / "Downloads";
  for (const std::string& folder : {root / "Apps", root / "run", root / "home", root / "home\\Documents",
                                    root / "home\\Documents\\Zelnor", plugins, downloads, downloads + "\\Canals"}) {
    ::CreateDirectoryA(folder.c_str(), nullptr);
  }
  testsupport::WriteTextFile(plugins + "\\Parks.dat", "parks");
  testsupport::WriteTextFile(downloads + "\\Canals\\water.dat", "water");
  const std::wstring cafe = L"Caf\u00E9 \u65E5\u672C.dat";  // outside any one code page
  {
    win32::FileHandle file(::CreateFileW((win32::WideOf(downloads, CP_ACP) + L"\\" + cafe).c_str(), GENERIC_WRITE, 0,
                                         nullptr, CREATE_NEW, 0, nullptr));
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.Get(), "cafe", 4, &written, nullptr));
  }
  ASSERT_TRUE(::CopyFileA((std::string(QV_TEST_ARCHIVES) + "\\Stored.zip").c_str(), (downloads + "\\Stored.zip").c_str(),
                          FALSE));

  // The launcher's own platform, but for where it thinks it lies and the player's folders.
  testsupport::PlayerHome home(root / "home");
  launcher::win32ui::Win32LauncherPlatform windows;
  fakes::FakeEnvironment environment;
  environment.executablePath = root / "Apps\\Quorvix.exe";
  environment.documentsFolder = root / "home\\Documents";
  environment.Set("HOMEDRIVE", root.Path().substr(0, 2));
  environment.Set("HOMEPATH", (root / "home").substr(2));
  launcher::LauncherPlatform platform{windows.processes, windows.registry, windows.files, environment,
                                      windows.screen,    windows.clock,    windows.system, windows.dialogs,
                                      windows.shell,     windows.progress};
  // The launcher keeps its settings and paths in the current folder.
  char saved[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, saved);
  ::SetCurrentDirectoryA((root / "run").c_str());

  launcher::Tfrm_LauncherMain form(platform);
  launcher::win32ui::FailureBarrier barrier([&](const std::exception_ptr&) { ADD_FAILURE() << "a failure reached the window"; });
  launcher::win32ui::MainWindow window(::GetModuleHandleA(nullptr), form, windows, barrier);
  std::thread loop([&] { window.RunUntilExit(false); });

  HWND main = nullptr;
  ASSERT_TRUE(testsupport::WaitUntil([&] {
    main = ::FindWindowA("Tfrm_LauncherMain", "Quorvix");
    return main && ::IsWindowVisible(main);
  }));
  testsupport::ClickTab(testsupport::FindControl(main, ids::kSettings), ::GetCurrentProcessId(), launcher::pgMods);
  HWND list = testsupport::FindControl(main, ids::kMods);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(::GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "Explorer drops only on such a window";

  const std::wstring from = win32::WideOf(downloads, CP_ACP) + L"\\";
  ::PostMessageA(list, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({from + L"Canals", from + cafe, from + L"Stored.zip"})), 0);
  auto box = testsupport::WaitForMessageBox(::GetCurrentProcessId());
  ASSERT_TRUE(box.has_value());
  wchar_t text[1024] = {};
  ::GetDlgItemTextW(box->box, 0xFFFF, text, 1024);
  EXPECT_EQ(std::wstring(text), L"Installed:\n    Canals\n    " + cafe +
                                    L"\n    Night Lights (from Stored.zip)\n\nSkipped:\n    Parks.dat (from Stored.zip): "
                                    L"a mod of that name is already in the mods folder");
  testsupport::DismissMessageBox(box->box);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !::IsWindow(box->box); }));

  std::set<std::string> listed;
  for (int i = 0; i < launcher::win32ui::controls::ListViewCount(list); ++i) {
    listed.insert(launcher::win32ui::controls::ListViewText(list, i));
  }
  EXPECT_EQ(listed, (std::set<std::string>{"Parks.dat", "Canals", "Night Lights", win32::NarrowOf(cafe, CP_UTF8)}));
  EXPECT_EQ(testsupport::ReadTextFile(plugins + "\\Canals\\water.dat"), "water");
  EXPECT_EQ(testsupport::ReadTextFile(plugins + "\\Night Lights\\lamps.dat"), "lamps");
  EXPECT_EQ(testsupport::ReadTextFile(plugins + "\\Parks.dat"), "parks");
  EXPECT_TRUE(testsupport::ReadTextFile(downloads + "\\Canals\\water.dat").has_value()) << "copied, never moved";

  ::SendMessageA(testsupport::FindControl(main, ids::kExit), BM_CLICK, 0, 0);
  loop.join();
  ::SetCurrentDirectoryA(saved);
}

}  // namespace
}  // namespace qv
