// Message boxes and the file and folder dialogs.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cwchar>
#include <vector>

#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/WideText.h"

namespace qv::win32 {

namespace {

// Only spaces are trimmed, not tabs; an empty or all-space string gives "".
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// With no owner the box is task-modal, so the thread's other windows are disabled until it closes.
void Win32Dialogs::ShowMessage(const std::string& text) {
  ::MessageBoxA(static_cast<HWND>(owner_), text.c_str(), caption_.c_str(), MB_OK | (owner_ ? 0 : MB_TASKMODAL));
}

void Win32Dialogs::ShowError(const std::string& text) {
  ::MessageBoxA(static_cast<HWND>(owner_), text.c_str(), caption_.c_str(),
                MB_OK | MB_ICONERROR | (owner_ ? 0 : MB_TASKMODAL));
}

std::optional<std::string> Win32Dialogs::OpenFile(const std::string& filter) {
  // "description | pattern" becomes the dialog's list of pairs, each part ended by NUL.
  const auto bar = filter.find('|');
  // With no bar, substr(0, npos) takes the whole filter as the description, and the pattern
  // becomes "*.*"; e.g. " Text | *.txt " gives "Text" and "*.txt".
  std::string pairs = Trim(filter.substr(0, bar));
  pairs += '\0';
  pairs += bar == std::string::npos ? std::string("*.*") : Trim(filter.substr(bar + 1));
  // One NUL ends the pattern and the second ends the list.
  pairs += std::string(2, '\0');

  // Zeroed so the dialog opens with no file name filled in.
  std::vector<char> file(MAX_PATH * 4, '\0');
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = static_cast<HWND>(owner_);
  dialog.lpstrFilter = pairs.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  // Static, so comdlg32 is loaded and looked up once, on the first call.
  static const auto getOpenFileName = SystemFunction<decltype(&::GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA");
  // A cancelled dialog and a failed one both give nullopt.
  if (!getOpenFileName || !getOpenFileName(&dialog)) return std::nullopt;
  return std::string(file.data());
}

std::optional<std::string> Win32Dialogs::SelectFolder() {
  static const auto coInitializeEx = SystemFunction<decltype(&::CoInitializeEx)>("ole32.dll", "CoInitializeEx");
  static const auto coUninitialize = SystemFunction<decltype(&::CoUninitialize)>("ole32.dll", "CoUninitialize");
  static const auto coTaskMemFree = SystemFunction<decltype(&::CoTaskMemFree)>("ole32.dll", "CoTaskMemFree");
  static const auto browseForFolder = SystemFunction<decltype(&::SHBrowseForFolderA)>("shell32.dll", "SHBrowseForFolderA");
  static const auto pathFromList = SystemFunction<decltype(&::SHGetPathFromIDListA)>("shell32.dll", "SHGetPathFromIDListA");
  if (!coInitializeEx || !coUninitialize || !coTaskMemFree || !browseForFolder || !pathFromList) return std::nullopt;
  // Initialised for the browse dialog. The matching uninitialise happens only when this succeeds,
  // which includes the already-initialised case, so each successful call is balanced.
  const HRESULT com = coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  BROWSEINFOA browse{};
  browse.hwndOwner = static_cast<HWND>(owner_);
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  std::optional<std::string> chosen;
  if (LPITEMIDLIST item = browseForFolder(&browse)) {
    char path[MAX_PATH * 2] = {};
    // If no file-system path comes back, chosen stays empty, but the item list is still freed.
    if (pathFromList(item, path)) chosen = path;
    coTaskMemFree(item);
  }
  if (SUCCEEDED(com)) coUninitialize();
  return chosen;
}

std::vector<std::string> Win32Dialogs::OpenFilesU8(const std::string& title, const std::vector<FileFilter>& filters) {
  std::wstring pairs;
  // Descriptions and patterns are converted from UTF-8, and each is ended by a NUL.
  for (const auto& filter : filters) {
    pairs += WideOf(filter.description, CP_UTF8) + L'\0' + WideOf(filter.patterns, CP_UTF8) + L'\0';
  }
  // The extra NUL ends the list of pairs.
  pairs += L'\0';
  const std::wstring caption = WideOf(title, CP_UTF8);
  // Room for many long names: the folder, then each chosen name, each ended by NUL.
  std::vector<wchar_t> names(1 << 16, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = static_cast<HWND>(owner_);
  dialog.lpstrFilter = pairs.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = names.data();
  dialog.nMaxFile = static_cast<DWORD>(names.size());
  dialog.lpstrTitle = caption.c_str();
  // OFN_NOCHANGEDIR keeps the process's current folder unchanged by browsing. With
  // OFN_ALLOWMULTISELECT and OFN_EXPLORER, the result is a NUL-separated list.
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                 OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR;
  static const auto getOpenFileName = SystemFunction<decltype(&::GetOpenFileNameW)>("comdlg32.dll", "GetOpenFileNameW");
  std::vector<std::string> chosen;
  if (!getOpenFileName || !getOpenFileName(&dialog)) return chosen;
  // One file: its full path. Several: the folder, then the names in it.
  std::vector<std::wstring> parts;
  // Walks the NUL-ended strings until an empty one, which is the double NUL after the last.
  for (const wchar_t* part = names.data(); *part; part += std::wcslen(part) + 1) parts.emplace_back(part);
  if (parts.size() == 1) {
    chosen.push_back(NarrowOf(parts[0], CP_UTF8));
  } else {
    std::wstring folder = parts[0];
    // A backslash is added unless the folder already ends in one, as a drive root does; "C:\Docs"
    // and "a.txt" give "C:\Docs\a.txt".
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    for (std::size_t i = 1; i < parts.size(); ++i) chosen.push_back(NarrowOf(folder + parts[i], CP_UTF8));
  }
  return chosen;
}

void Win32Dialogs::ShowInformationU8(const std::string& text) {
  ::MessageBoxW(static_cast<HWND>(owner_), WideOf(text, CP_UTF8).c_str(), WideOf(caption_, CP_ACP).c_str(),
                MB_OK | MB_ICONINFORMATION | (owner_ ? 0 : MB_TASKMODAL));
}

}  // namespace qv::win32
