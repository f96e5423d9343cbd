#pragma once

#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace qv::contract {

// A file system to hold to the contract, with an empty folder to work in.
class FileSystemUnderTest {
 public:
  virtual ~FileSystemUnderTest() = default;
  virtual platform::FileSystem& Fs() = 0;
  virtual std::string Root() = 0;  // an existing, empty folder, without a trailing separator
};

// Defined once per test program: the fake in the native build, Windows under Wine.
std::unique_ptr<FileSystemUnderTest> MakeFileSystemUnderTest();

}  // namespace qv::contract
