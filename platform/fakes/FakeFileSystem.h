#pragma once
// An in-memory folder tree for tests, behaving as Windows does where the program relies on
// it: case-insensitive names that keep their case, attribute bits, "." and ".." in every
// listing but a drive root's, and the same error numbers for the same refusals. Listing
// order is the order of creation unless a test sets it, and tests can make any path refuse
// access or make one operation fail.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace qv::fakes {

class FakeFileSystem final : public platform::FileSystem {
 public:
  // Write: WriteWhole; Create, Append and Close: a file opened with CreateForWriting.
  enum class Op { List, Attributes, SetAttributes, Read, Write, Create, Append, Close, Replace, Move, ShellMove, Copy, Remove, MakeFolder };

  FakeFileSystem();
  ~FakeFileSystem() override;

  // --- the platform interface
  std::vector<platform::FolderEntry> ListFolder(const std::string& folder) override;
  std::optional<std::uint32_t> Attributes(const std::string& path) override;
  platform::OsStatus SetAttributes(const std::string& path, std::uint32_t attributes) override;
  using platform::FileSystem::ReadWhole;
  std::optional<std::string> ReadWhole(const std::string& path, std::size_t maxBytes) override;
  std::string FullPath(const std::string& path) override;
  platform::OsStatus WriteWhole(const std::string& path, const std::string& bytes) override;
  std::unique_ptr<platform::WritableFile> CreateForWriting(const std::string& path,
                                                           platform::OsStatus& status) override;
  platform::OsStatus Replace(const std::string& from, const std::string& to) override;
  platform::OsStatus Move(const std::string& from, const std::string& to) override;
  platform::OsStatus Copy(const std::string& from, const std::string& to) override;
  int ShellMoveFolder(const std::string& from, const std::string& to) override;
  platform::OsStatus Remove(const std::string& path) override;
  platform::OsStatus MakeFolder(const std::string& path) override;
  // Names are bytes here: UTF-8 names are kept as they are.
  std::vector<platform::FolderEntry> ListEntries(const std::string& folder) override { return ListFolder(folder); }
  platform::OsStatus MoveEntry(const std::string& fromFolder, const std::string& toFolder, const std::string& name,
                               bool isFolder) override;
  std::string NameAsText(const std::string& name) override { return name; }
  std::string ErrorText(std::uint32_t code) override { return "system error " + std::to_string(code); }
  std::string CodePageToUtf8(const std::string& path) override { return path; }
  std::optional<std::uint32_t> AttributesU8(const std::string& path) override { return Attributes(path); }
  std::vector<platform::FolderEntry> ListU8(const std::string& folder) override;
  std::optional<std::string> ReadWholeU8(const std::string& path, std::size_t maxBytes) override {
    return ReadWhole(path, maxBytes);
  }
  platform::OsStatus WriteNewU8(const std::string& path, const std::string& bytes) override;
  platform::OsStatus MakeFolderU8(const std::string& path) override { return MakeFolder(path); }
  platform::OsStatus MoveU8(const std::string& from, const std::string& to) override { return Move(from, to); }
  platform::OsStatus RemoveU8(const std::string& path) override;

  // --- set-up and inspection for tests
  // Relative paths (a bare file name) are taken from this folder. Starts as "C:\".
  void SetCurrentFolder(const std::string& folder);
  // Creates the file (and any missing parent folders), replacing an existing file.
  void AddFile(const std::string& path, const std::string& content = "",
               std::uint32_t attributes = platform::attr::kArchive);
  // Creates the folder and any missing parents; extra attribute bits such as hidden.
  void AddFolder(const std::string& path, std::uint32_t extraAttributes = 0);
  // Lists the folder's entries in this order; entries not named keep their order after them.
  void SetListingOrder(const std::string& folder, const std::vector<std::string>& names);
  // Every operation on the path, or inside it, fails with "access denied" (5).
  void DenyAccess(const std::string& path);
  // The next call of this operation whose first path is `path` fails with `code`.
  void FailNext(Op op, const std::string& path, std::uint32_t code);
  bool Exists(const std::string& path);
  // How many times each mutating operation was called.
  int Count(Op op) const;
  // Every file below the folder as (path relative to it, content), in listing order.
  std::vector<std::pair<std::string, std::string>> FilesBelow(const std::string& folder);

 private:
  struct Node;
  class OpenFile;
  // Creates or empties a file as CREATE_ALWAYS does.
  Node* CreateFileNode(const std::string& path, platform::OsStatus& status);
  std::vector<std::string> Split(const std::string& path) const;
  Node* Find(const std::string& path);
  Node* ParentOf(const std::string& path, std::string& leaf, std::uint32_t& error);
  bool Denied(const std::string& path);
  std::optional<std::uint32_t> Injected(Op op, const std::string& path);
  Node* MakeFolders(const std::vector<std::string>& parts);

  std::map<std::string, std::unique_ptr<Node>> drives_;  // "C:" -> root
  std::string current_ = "C:\\";
  std::vector<std::vector<std::string>> denied_;
  struct Injection {
    Op op;
    std::vector<std::string> path;
    std::uint32_t code;
  };
  std::vector<Injection> injections_;
  std::map<Op, int> counts_;
};

}  // namespace qv::fakes
