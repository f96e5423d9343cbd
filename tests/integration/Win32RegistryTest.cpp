/*
 * Tests the registry reader against a key it creates under HKEY_LOCAL_MACHINE and removes after
 * each test. Each value is stored with its exact bytes, so the reader's handling of trailing NULs,
 * expandable text, empty text and non-text kinds is checked against known data. It also checks
 * that reading a missing key never creates it, and it reads one value the system itself keeps.
 */
#include <gtest/gtest.h>

#include "platform/win32/Handle.h"
#include "platform/win32/Win32Platform.h"

namespace qv {
namespace {

using platform::RegistryRead;

// A key of its own under HKEY_LOCAL_MACHINE, removed afterwards.
class Win32Registry : public ::testing::Test {
 protected:
  // The process id in the path keeps concurrent test runs from sharing or deleting each other's
  // key.
  const std::string keyPath_ = "SOFTWARE\\QuorvixTests\\Key" + std::to_string(::GetCurrentProcessId());

  void SetUp() override {
    win32::RegistryKey key;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                key.Receive(), nullptr),
              ERROR_SUCCESS);
    // The 22 bytes of Path are its 20 characters and two NULs; those of Expandable are 21
    // characters and one. The expected texts carry neither.
    Set(key.Get(), "Path", REG_SZ, std::string("C:\\Games\\Zelnor\\Apps\0", 22));
    Set(key.Get(), "Expandable", REG_EXPAND_SZ, std::string("%ProgramFiles%\\Zelnor\0", 22));
    // A value that is one NUL byte must read back as empty Text, not as Missing.
    Set(key.Get(), "Empty", REG_SZ, std::string("\0", 1));
    // A REG_DWORD gives the OtherType case, where the text stays empty.
    const DWORD number = 4;
    ::RegSetValueExA(key.Get(), "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  }
  // RegDeleteTreeA also removes any subkeys, so a failed test leaves nothing behind.
  void TearDown() override { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, keyPath_.c_str()); }

  // Writes exactly bytes.size() bytes, so embedded and trailing NULs are stored as given.
  static void Set(HKEY key, const char* name, DWORD type, const std::string& bytes) {
    ::RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  }
};

TEST_F(Win32Registry, ReadsTextValuesAsStoredAndTellsOtherKindsApart) {
  win32::Win32Registry registry;
  struct Case {
    const char* value;
    RegistryRead::Value kind;
    const char* text;
  } cases[] = {
      {"Path", RegistryRead::Value::Text, "C:\\Games\\Zelnor\\Apps"},
      {"Expandable", RegistryRead::Value::Text, "%ProgramFiles%\\Zelnor"},
      {"Empty", RegistryRead::Value::Text, ""},
      {"Number", RegistryRead::Value::OtherType, ""},
      {"Absent", RegistryRead::Value::Missing, ""},
  };
  for (const auto& c : cases) {
    // The key path ends in a backslash; the reader must still open the key, since every case
    // expects keyOpened.
    auto read = registry.ReadLocalMachine(keyPath_ + "\\", c.value);
    EXPECT_TRUE(read.keyOpened) << c.value;
    EXPECT_EQ(read.value, c.kind) << c.value;
    EXPECT_EQ(read.text, c.text) << c.value;
  }
}

TEST_F(Win32Registry, AMissingKeyDoesNotOpenAndIsNotCreated) {
  win32::Win32Registry registry;
  const std::string missing = keyPath_ + "\\Missing";
  auto read = registry.ReadLocalMachine(missing, "Path");
  EXPECT_FALSE(read.keyOpened);
  win32::RegistryKey key;
  // Opening the key afterwards proves that ReadLocalMachine opened it without creating it.
  EXPECT_NE(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, missing.c_str(), 0, KEY_READ, key.Receive()), ERROR_SUCCESS);
}

TEST_F(Win32Registry, ReadsTheSystemsProcessorCount) {
  win32::Win32Registry registry;
  auto read = registry.ReadLocalMachine("SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\\",
                                        "NUMBER_OF_PROCESSORS");
  ASSERT_TRUE(read.keyOpened);
  EXPECT_EQ(read.value, RegistryRead::Value::Text);
  // std::stoi throws if the text is not a number, which also fails the test.
  EXPECT_GE(std::stoi(read.text), 1);
}

}  // namespace
}  // namespace qv
