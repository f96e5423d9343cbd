// Files and folders dropped on the mods list, as Explorer drops them: the launcher's window
// in this process, the drop posted to the list.

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "launcher/src/SettingsPages.h"
#include "launcher/src/win32/ControlHelpers.h"
#include "launcher/src/win32/ControlIds.h"
#include "platform/win32/WideText.h"
#include "tests/integration/WindowOnThread.h"
#include "tests/support/WinTestSupport.h"

namespace qv {
namespace {

namespace ids = launcher::ids;
using testsupport::TempFolder;

// A drop as Explorer makes it: the names after a DROPFILES header, in UTF-16, each ended by
// NUL and the list by one more.
HDROP MakeDrop(const std::vector<std::wstring>& paths) {
  // Each path is followed by a NUL character, and one more NUL ends the list. For example, {L"a",
  // L"b"} gives "a\0b\0\0", five wide characters.
  std::wstring names;
  for (const auto& path : paths) names += path + L'\0';
  names += L'\0';
  // In that example the size is the header plus 5 * sizeof(wchar_t) bytes.
  const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  // GHND allocates movable, zero-filled memory, so the header fields not set below (the drop point
  // and fNC) are zero.
  HGLOBAL memory = ::GlobalAlloc(GHND, size);
  auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
  // pFiles is the byte offset from the start of the header to the names, which follow it directly.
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
  // Parents come before their children in this list because CreateDirectoryA makes only one level
  // at a time.
  for (const std::string& folder : {root / "Apps", root / "run", root / "home", root / "home\\Documents",
                                    root / "home\\Documents\\Zelnor", plugins, downloads, downloads + "\\Canals"}) {
    ::CreateDirectoryA(folder.c_str(), nullptr);
  }
  testsupport::WriteTextFile(plugins + "\\Parks.dat", "parks");
  testsupport::WriteTextFile(downloads + "\\Canals\\water.dat", "water");
  const std::wstring cafe = L"Caf\u00E9 \u65E5\u672C.dat";  // outside any one code page
  {
    // The file is made with CreateFileW because its name cannot pass through an ANSI call. Only
    // the folder part is widened from the system code page.
    win32::FileHandle file(::CreateFileW((win32::WideOf(downloads, CP_ACP) + L"\\" + cafe).c_str(), GENERIC_WRITE, 0,
                                         nullptr, CREATE_NEW, 0, nullptr));
    DWORD written = 0;
    ASSERT_TRUE(::WriteFile(file.Get(), "cafe", 4, &written, nullptr));
  }
  // By the expected message, the archive holds a "Night Lights" folder and a Parks.dat that
  // clashes with the mod already in Plugins.
  ASSERT_TRUE(::CopyFileA((std::string(QV_TEST_ARCHIVES) + "\\Stored.zip").c_str(), (downloads + "\\Stored.zip").c_str(),
                          FALSE));

  testsupport::WindowOnThread window(root.Path());
  HWND main = window.Main();
  ASSERT_NE(main, nullptr);
  testsupport::ClickTab(testsupport::FindControl(main, ids::kSettings), ::GetCurrentProcessId(), launcher::pgMods);
  HWND list = testsupport::FindControl(main, ids::kMods);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(::GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "Explorer drops only on such a window";

  // All three dropped paths lie in Downloads: a folder, a loose file and an archive.
  const std::wstring from = win32::WideOf(downloads, CP_ACP) + L"\\";
  ::PostMessageA(list, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({from + L"Canals", from + cafe, from + L"Stored.zip"})), 0);
  auto box = testsupport::WaitForMessageBox(::GetCurrentProcessId());
  ASSERT_TRUE(box.has_value());
  wchar_t text[1024] = {};
  ::GetDlgItemTextW(box->box, 0xFFFF, text, 1024);
  // Installed entries appear in drop order, each archive entry naming its archive; skipped entries
  // follow with their reason.
  EXPECT_EQ(std::wstring(text), L"Installed:\n    Canals\n    " + cafe +
                                    L"\n    Night Lights (from Stored.zip)\n\nSkipped:\n    Parks.dat (from Stored.zip): "
                                    L"a mod of that name is already in the mods folder");
  testsupport::DismissMessageBox(box->box);
  // Waiting until the box is gone ensures the dismissal has been handled before the list is read.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !::IsWindow(box->box); }));

  std::set<std::string> listed;
  for (int i = 0; i < launcher::win32ui::controls::ListViewCount(list); ++i) {
    listed.insert(launcher::win32ui::controls::ListViewText(list, i));
  }
  // The list shows the café file under its UTF-8 name, and the skipped Parks.dat appears only
  // once.
  EXPECT_EQ(listed, (std::set<std::string>{"Parks.dat", "Canals", "Night Lights", win32::NarrowOf(cafe, CP_UTF8)}));
  EXPECT_EQ(testsupport::ReadTextFile(plugins + "\\Canals\\water.dat"), "water");
  EXPECT_EQ(testsupport::ReadTextFile(plugins + "\\Night Lights\\lamps.dat"), "lamps");
  EXPECT_EQ(testsupport::ReadTextFile(plugins + "\\Parks.dat"), "parks");
  EXPECT_TRUE(testsupport::ReadTextFile(downloads + "\\Canals\\water.dat").has_value()) << "copied, never moved";

}

}  // namespace
}  // namespace qv
