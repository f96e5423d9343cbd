/*
 * Reads a text value under HKEY_LOCAL_MACHINE with two queries, the first for its type and size
 * and the second for its bytes. The result tells apart a key that could not be opened, a value
 * that is missing (keyOpened alone is set), a value that is not text, and text.
 */
#include <windows.h>

#include <vector>

#include "platform/win32/Handle.h"
#include "platform/win32/Win32Platform.h"

namespace qv::win32 {

platform::RegistryRead Win32Registry::ReadLocalMachine(const std::string& keyPath,
                                                       const std::string& valueName) {
  platform::RegistryRead result;
  RegistryKey key;
  // The key is opened with KEY_ALL_ACCESS, so a caller without write rights to it gets keyOpened
  // false even when the key exists.
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_ALL_ACCESS, key.Receive()) !=
      ERROR_SUCCESS) {
    return result;
  }
  result.keyOpened = true;
  DWORD type = 0;
  DWORD size = 0;
  if (::RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    return result;
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ) {
    result.value = platform::RegistryRead::Value::OtherType;
    return result;
  }
  // The extra byte keeps the buffer zero-terminated even when the writer stored no terminator.
  std::vector<char> data(size + 1, '\0');
  if (::RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
    return result;
  }
  // The stored size counts the terminating zero when the writer stored one.
  std::string text(data.data(), size);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  result.value = platform::RegistryRead::Value::Text;
  result.text = std::move(text);
  return result;
}

}  // namespace qv::win32
