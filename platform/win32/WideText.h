#pragma once
// Text between the system's UTF-16 and the program's narrow strings: UTF-8 for names that
// may hold any character, the code page for what the ANSI functions take.
#include <windows.h>

#include <string>

namespace qv::win32 {

inline std::wstring WideOf(const std::string& text, UINT codePage) {
  const int n = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  if (n > 0) ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

inline std::string NarrowOf(const std::wstring& wide, UINT codePage) {
  const int n = ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(n), '\0');
  if (n > 0) {
    ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
  }
  return text;
}

}  // namespace qv::win32
