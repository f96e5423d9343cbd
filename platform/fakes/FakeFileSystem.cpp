/*
 * In-memory file system for tests: every drive is a tree of Nodes, and paths are split into parts,
 * resolved against the current folder and matched without regard to case. Most operations first
 * consume a one-shot failure queued by FailNext for their op and exact path, then refuse paths
 * below a DenyAccess prefix with access denied, and only then touch the tree. Several operations
 * bump a per-op counter that Count reports. AddFile, AddFolder and SetListingOrder build the scene
 * without counters, denials or injections, and Exists and FilesBelow inspect the result.
 */
#include "platform/fakes/FakeFileSystem.h"

#include <algorithm>
#include <cctype>

namespace qv::fakes {

using platform::OsStatus;
namespace attr = platform::attr;
namespace os_error = platform::os_error;

// A file or a folder. A folder owns its children in listing order and a file holds its bytes. The
// name keeps the case it was created with.
struct FakeFileSystem::Node {
  std::string name;
  std::uint32_t attributes = 0;
  std::string content;
  std::vector<std::unique_ptr<Node>> children;

  bool IsFolder() const { return (attributes & attr::kDirectory) != 0; }
};

namespace {

// Compares byte by byte through tolower, so "Mods" matches "MODS", while names of different
// lengths never match.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A path equal to the prefix also counts, which is how a denied folder covers itself as well as
// everything below it.
bool StartsWith(const std::vector<std::string>& path, const std::vector<std::string>& prefix) {
  if (prefix.size() > path.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (!SameName(path[i], prefix[i])) return false;
  }
  return true;
}

// Only a leading letter followed by a colon marks a path as absolute; Split joins anything else to
// the current folder.
bool IsAbsolute(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

}  // namespace

// The file system starts with a single empty drive, C:.
FakeFileSystem::FakeFileSystem() {
  auto root = std::make_unique<Node>();
  root->name = "C:";
  root->attributes = attr::kDirectory;
  drives_["C:"] = std::move(root);
}

FakeFileSystem::~FakeFileSystem() = default;

// Example: "..\a/./b" with the current folder "C:\x" becomes "C:\x\..\a\.\b", which gives ["C:",
// "a", "b"]. Empty and "." parts are dropped, and ".." never pops the drive. The `<=` in the loop
// lets the last part after the final backslash be taken.
std::vector<std::string> FakeFileSystem::Split(const std::string& path) const {
  std::string full = IsAbsolute(path) ? path : current_ + "\\" + path;
  std::replace(full.begin(), full.end(), '/', '\\');
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= full.size()) {
    std::size_t end = full.find('\\', start);
    if (end == std::string::npos) end = full.size();
    std::string part = full.substr(start, end - start);
    if (part == "..") {
      if (parts.size() > 1) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  if (!parts.empty()) {
    // The drive letter is upper-cased so that "c:\..." finds the "C:" key in drives_.
    parts[0][0] = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[0][0])));
  }
  return parts;
}

// The walk starts at the drive root and takes the first child with a matching name at each level.
// A file in the middle of the path makes the whole path name nothing.
FakeFileSystem::Node* FakeFileSystem::Find(const std::string& path) {
  auto parts = Split(path);
  if (parts.empty()) return nullptr;
  auto drive = drives_.find(parts[0]);
  if (drive == drives_.end()) return nullptr;
  Node* node = drive->second.get();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (!node->IsFolder()) return nullptr;
    auto it = std::find_if(node->children.begin(), node->children.end(),
                           [&](const auto& c) { return SameName(c->name, parts[i]); });
    if (it == node->children.end()) return nullptr;
    node = it->get();
  }
  return node;
}

// A bare drive has no parent and is refused with access denied. A missing parent, or a parent that
// is a file, gives path-not-found. `leaf` keeps the caller's spelling.
FakeFileSystem::Node* FakeFileSystem::ParentOf(const std::string& path, std::string& leaf,
                                               std::uint32_t& error) {
  auto parts = Split(path);
  if (parts.size() < 2) {
    error = os_error::kAccessDenied;
    return nullptr;
  }
  leaf = parts.back();
  std::string parent = parts[0];
  for (std::size_t i = 1; i + 1 < parts.size(); ++i) parent += "\\" + parts[i];
  Node* node = Find(parent);
  if (!node || !node->IsFolder()) {
    error = os_error::kPathNotFound;
    return nullptr;
  }
  return node;
}

bool FakeFileSystem::Denied(const std::string& path) {
  auto parts = Split(path);
  return std::any_of(denied_.begin(), denied_.end(),
                     [&](const auto& d) { return StartsWith(parts, d); });
}

// The first queued injection with this op and an equal path (same part count plus prefix, compared
// without case) fires and is removed; later ones wait for later calls. Two FailNext calls for the
// same op and path therefore fail the next two calls, in order.
std::optional<std::uint32_t> FakeFileSystem::Injected(Op op, const std::string& path) {
  auto parts = Split(path);
  for (auto it = injections_.begin(); it != injections_.end(); ++it) {
    if (it->op == op && it->path.size() == parts.size() && StartsWith(parts, it->path)) {
      std::uint32_t code = it->code;
      injections_.erase(it);
      return code;
    }
  }
  return std::nullopt;
}

// The counter rises even when the listing fails. An injection or a denial gives an empty list,
// like a listing that cannot start. "." and ".." appear only below a drive root, followed by the
// children in their stored order.
std::vector<platform::FolderEntry> FakeFileSystem::ListFolder(const std::string& folder) {
  ++counts_[Op::List];
  if (Injected(Op::List, folder) || Denied(folder)) return {};
  Node* node = Find(folder);
  if (!node || !node->IsFolder()) return {};
  std::vector<platform::FolderEntry> entries;
  if (Split(folder).size() > 1) {
    entries.push_back({".", attr::kDirectory});
    entries.push_back({"..", attr::kDirectory});
  }
  for (const auto& child : node->children) entries.push_back({child->name, child->attributes});
  return entries;
}

// An injected failure makes the path look absent. This call is not counted and ignores denial.
std::optional<std::uint32_t> FakeFileSystem::Attributes(const std::string& path) {
  if (Injected(Op::Attributes, path)) return std::nullopt;
  Node* node = Find(path);
  if (!node) return std::nullopt;
  return node->attributes;
}

OsStatus FakeFileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
  if (auto code = Injected(Op::SetAttributes, path)) return OsStatus::Failure(*code);
  if (Denied(path)) return OsStatus::Failure(os_error::kAccessDenied);
  Node* node = Find(path);
  if (!node) return OsStatus::Failure(os_error::kFileNotFound);
  // The folder bit is the system's to keep; "normal" means no other bit.
  const std::uint32_t settable = attributes & ~attr::kDirectory;
  if (node->IsFolder()) {
    node->attributes = attr::kDirectory | (settable & ~attr::kNormal);
  } else {
    node->attributes = (settable & ~attr::kNormal) == 0 ? attr::kNormal : (settable & ~attr::kNormal);
  }
  return OsStatus::Success();
}

std::optional<std::string> FakeFileSystem::ReadWhole(const std::string& path, std::size_t maxBytes) {
  if (Injected(Op::Read, path) || Denied(path)) return std::nullopt;
  Node* node = Find(path);
  // Content of exactly maxBytes is still returned; one byte more gives nothing.
  if (!node || node->IsFolder() || node->content.size() > maxBytes) return std::nullopt;
  return node->content;
}

// Shared by WriteWhole and CreateForWriting, neither of which passes through an injection here. On
// success `status` is Success and the node is returned.
FakeFileSystem::Node* FakeFileSystem::CreateFileNode(const std::string& path, OsStatus& status) {
  status = OsStatus::Success();
  if (Denied(path)) {
    status = OsStatus::Failure(os_error::kAccessDenied);
    return nullptr;
  }
  if (Node* node = Find(path)) {
    // Windows refuses to recreate a folder, a read-only file, or (asked for a normal file)
    // a hidden or system one.
    if (node->IsFolder() || (node->attributes & (attr::kReadOnly | attr::kHidden | attr::kSystem))) {
      status = OsStatus::Failure(os_error::kAccessDenied);
      return nullptr;
    }
    // Recreating an existing file empties it and resets its attributes to archive alone, whatever
    // they were before.
    node->content.clear();
    node->attributes = attr::kArchive;
    return node;
  }
  std::string leaf;
  std::uint32_t error = 0;
  Node* parent = ParentOf(path, leaf, error);
  if (!parent) {
    status = OsStatus::Failure(error);
    return nullptr;
  }
  auto node = std::make_unique<Node>();
  node->name = leaf;
  node->attributes = attr::kArchive;
  // A new file goes to the end of its folder's listing.
  parent->children.push_back(std::move(node));
  return parent->children.back().get();
}

OsStatus FakeFileSystem::WriteWhole(const std::string& path, const std::string& bytes) {
  // The write is counted before any injection or failure can stop it.
  ++counts_[Op::Write];
  if (auto code = Injected(Op::Write, path)) return OsStatus::Failure(*code);
  OsStatus status = OsStatus::Success();
  if (Node* node = CreateFileNode(path, status)) node->content = bytes;
  return status;
}

// Keeps the path rather than the node and looks the file up again on every Write. If the file was
// moved or removed while open, Write fails with 6.
class FakeFileSystem::OpenFile final : public platform::WritableFile {
 public:
  OpenFile(FakeFileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  OsStatus Write(const std::string& bytes) override {
    // An Append injection fails only the one Write that consumes it; later writes succeed.
    if (auto code = fs_.Injected(Op::Append, path_)) return OsStatus::Failure(*code);
    Node* node = closed_ ? nullptr : fs_.Find(path_);
    if (!node || node->IsFolder()) return OsStatus::Failure(6);  // ERROR_INVALID_HANDLE
    node->content += bytes;
    return OsStatus::Success();
  }
  OsStatus Close() override {
    // closed_ is set before the Close injection is checked, so a file whose close was failed by
    // injection counts as closed, and a second Close fails with 6.
    if (closed_) return OsStatus::Failure(6);
    closed_ = true;
    if (auto code = fs_.Injected(Op::Close, path_)) return OsStatus::Failure(*code);
    return OsStatus::Success();
  }

 private:
  FakeFileSystem& fs_;
  std::string path_;
  bool closed_ = false;
};

std::unique_ptr<platform::WritableFile> FakeFileSystem::CreateForWriting(const std::string& path, OsStatus& status) {
  // The Create injection is checked before the tree changes, so an injected failure leaves an
  // existing file's content untouched. This call is not counted.
  if (auto code = Injected(Op::Create, path)) {
    status = OsStatus::Failure(*code);
    return nullptr;
  }
  if (!CreateFileNode(path, status)) return nullptr;
  return std::make_unique<OpenFile>(*this, path);
}

OsStatus FakeFileSystem::Replace(const std::string& from, const std::string& to) {
  // The injection is keyed by `from`, not `to`.
  if (auto code = Injected(Op::Replace, from)) return OsStatus::Failure(*code);
  if (Denied(from) || Denied(to)) return OsStatus::Failure(os_error::kAccessDenied);
  Node* source = Find(from);
  if (!source) return OsStatus::Failure(os_error::kFileNotFound);
  if (Node* target = Find(to)) {
    // Replacing a file with itself, including a spelling that differs only in case, succeeds
    // without changing anything.
    if (target == source) return OsStatus::Success();
    if (target->IsFolder() || source->IsFolder() || (target->attributes & attr::kReadOnly)) {
      return OsStatus::Failure(os_error::kAccessDenied);
    }
    // The target is removed through Remove, which counts a Remove and can consume a Remove
    // injection queued for `to`; the Move that follows counts a Move.
    const OsStatus removed = Remove(to);
    if (!removed.Ok()) return removed;
  }
  return Move(from, to);
}

OsStatus FakeFileSystem::Move(const std::string& from, const std::string& to) {
  ++counts_[Op::Move];
  if (auto code = Injected(Op::Move, from)) return OsStatus::Failure(*code);
  if (Denied(from) || Denied(to)) return OsStatus::Failure(os_error::kAccessDenied);
  std::string fromLeaf;
  std::uint32_t error = 0;
  Node* fromParent = ParentOf(from, fromLeaf, error);
  if (!fromParent) return OsStatus::Failure(error);
  auto source = std::find_if(fromParent->children.begin(), fromParent->children.end(),
                             [&](const auto& c) { return SameName(c->name, fromLeaf); });
  if (source == fromParent->children.end()) return OsStatus::Failure(os_error::kFileNotFound);
  Node* existing = Find(to);
  // A target that resolves to the source itself is allowed, so "a.txt" can be renamed to "A.TXT".
  if (existing && existing != source->get()) return OsStatus::Failure(os_error::kAlreadyExists);
  std::string toLeaf;
  Node* toParent = ParentOf(to, toLeaf, error);
  if (!toParent) return OsStatus::Failure(error);
  // A folder cannot move into itself.
  if ((*source)->IsFolder() && StartsWith(Split(to), Split(from)) && Split(to).size() > Split(from).size()) {
    return OsStatus::Failure(os_error::kAccessDenied);
  }
  std::unique_ptr<Node> node = std::move(*source);
  fromParent->children.erase(source);
  node->name = toLeaf;
  // The moved entry goes to the end of its new folder's listing.
  toParent->children.push_back(std::move(node));
  return OsStatus::Success();
}

OsStatus FakeFileSystem::Copy(const std::string& from, const std::string& to) {
  ++counts_[Op::Copy];
  if (auto code = Injected(Op::Copy, from)) return OsStatus::Failure(*code);
  if (Denied(from) || Denied(to)) return OsStatus::Failure(os_error::kAccessDenied);
  Node* source = Find(from);
  if (!source) return OsStatus::Failure(os_error::kFileNotFound);
  if (source->IsFolder()) return OsStatus::Failure(os_error::kAccessDenied);
  if (Node* target = Find(to)) {
    // An existing target is overwritten in place, taking the source's content and attributes,
    // unless it is a folder, read-only or hidden.
    if (target->IsFolder() || (target->attributes & (attr::kReadOnly | attr::kHidden))) {
      return OsStatus::Failure(os_error::kAccessDenied);
    }
    target->content = source->content;
    target->attributes = source->attributes;
    return OsStatus::Success();
  }
  std::string leaf;
  std::uint32_t error = 0;
  Node* parent = ParentOf(to, leaf, error);
  if (!parent) return OsStatus::Failure(error);
  auto node = std::make_unique<Node>();
  node->name = leaf;
  node->attributes = source->attributes;
  node->content = source->content;
  parent->children.push_back(std::move(node));
  return OsStatus::Success();
}

// Returns the failure as a number rather than an OsStatus, 0 on success. The injection is keyed by
// `from`.
int FakeFileSystem::ShellMoveFolder(const std::string& from, const std::string& to) {
  ++counts_[Op::ShellMove];
  if (auto code = Injected(Op::ShellMove, from)) return static_cast<int>(*code);
  Node* source = Find(from);
  if (!source) return static_cast<int>(os_error::kFileNotFound);
  // Into an existing folder of that name, as the shell does.
  Node* target = Find(to);
  // Example: moving C:\a\mod to C:\b\mod while C:\b\mod is a folder moves it to C:\b\mod\mod.
  const std::string destination =
      target && target->IsFolder() ? to + "\\" + source->name : to;
  const OsStatus moved = Move(from, destination);
  // The inner Move has counted itself; this undoes that, so a shell move shows up only under
  // ShellMove. Move's own injections and denials still apply.
  --counts_[Op::Move];
  return moved.Ok() ? 0 : static_cast<int>(moved.Code());
}

OsStatus FakeFileSystem::MoveEntry(const std::string& fromFolder, const std::string& toFolder, const std::string& name,
                                   bool isFolder) {
  const std::string from = fromFolder + "\\" + name;
  const std::string to = toFolder + "\\" + name;
  // The name is checked through Attributes, so this check can consume an Attributes injection for
  // `to`. Any entry already there, file or folder, gives 183 before anything moves.
  if (Attributes(to)) return OsStatus::Failure(os_error::kAlreadyExists);
  if (!isFolder) return Move(from, to);
  const int result = ShellMoveFolder(from, to);
  return result == 0 ? OsStatus::Success() : OsStatus::Failure(static_cast<std::uint32_t>(result));
}

// Goes through ListFolder, so it counts as a List and honours the List injections and denials for
// `folder`.
std::vector<platform::FolderEntry> FakeFileSystem::ListU8(const std::string& folder) {
  auto entries = ListFolder(folder);
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [](const platform::FolderEntry& e) { return e.name == "." || e.name == ".."; }),
                entries.end());
  return entries;
}

OsStatus FakeFileSystem::WriteNewU8(const std::string& path, const std::string& bytes) {
  // Anything already at the path, even a folder, gives 80 before a file is created.
  if (Attributes(path)) return OsStatus::Failure(os_error::kFileExists);
  OsStatus status = OsStatus::Success();
  auto file = CreateForWriting(path, status);
  if (!file) return status;
  status = file->Write(bytes);
  const OsStatus closed = file->Close();
  // A failed write reports its own code ahead of the close's.
  return status.Ok() ? closed : status;
}

// Files are passed to Remove, so they are counted and injectable. Folders are handled below
// without a counter or an injection check.
OsStatus FakeFileSystem::RemoveU8(const std::string& path) {
  const auto attributes = Attributes(path);
  if (!attributes) return OsStatus::Failure(os_error::kFileNotFound);
  if (!(*attributes & attr::kDirectory)) return Remove(path);
  // RemoveDirectory: only an empty folder goes.
  if (Denied(path)) return OsStatus::Failure(os_error::kAccessDenied);
  std::string leaf;
  std::uint32_t error = 0;
  Node* parent = ParentOf(path, leaf, error);
  if (!parent) return OsStatus::Failure(error);
  auto it = std::find_if(parent->children.begin(), parent->children.end(),
                         [&](const auto& c) { return SameName(c->name, leaf); });
  // Attributes has just found the path, so the search for the entry succeeds. A folder with any
  // child, file or folder, stays where it is.
  if ((*it)->children.size() > 0) return OsStatus::Failure(os_error::kDirNotEmpty);
  parent->children.erase(it);
  return OsStatus::Success();
}

// Ops never counted read as 0.
int FakeFileSystem::Count(Op op) const {
  auto it = counts_.find(op);
  return it == counts_.end() ? 0 : it->second;
}

OsStatus FakeFileSystem::Remove(const std::string& path) {
  ++counts_[Op::Remove];
  if (auto code = Injected(Op::Remove, path)) return OsStatus::Failure(*code);
  if (Denied(path)) return OsStatus::Failure(os_error::kAccessDenied);
  std::string leaf;
  std::uint32_t error = 0;
  Node* parent = ParentOf(path, leaf, error);
  if (!parent) return OsStatus::Failure(error);
  auto it = std::find_if(parent->children.begin(), parent->children.end(),
                         [&](const auto& c) { return SameName(c->name, leaf); });
  if (it == parent->children.end()) return OsStatus::Failure(os_error::kFileNotFound);
  // Remove takes files only: folders and read-only files are refused with access denied.
  if ((*it)->IsFolder() || ((*it)->attributes & attr::kReadOnly)) {
    return OsStatus::Failure(os_error::kAccessDenied);
  }
  parent->children.erase(it);
  return OsStatus::Success();
}

OsStatus FakeFileSystem::MakeFolder(const std::string& path) {
  ++counts_[Op::MakeFolder];
  if (auto code = Injected(Op::MakeFolder, path)) return OsStatus::Failure(*code);
  if (Denied(path)) return OsStatus::Failure(os_error::kAccessDenied);
  // An existing file or folder of that name gives 183. Missing parent folders are not created.
  if (Find(path)) return OsStatus::Failure(os_error::kAlreadyExists);
  std::string leaf;
  std::uint32_t error = 0;
  Node* parent = ParentOf(path, leaf, error);
  if (!parent) return OsStatus::Failure(error);
  auto node = std::make_unique<Node>();
  node->name = leaf;
  node->attributes = attr::kDirectory;
  parent->children.push_back(std::move(node));
  return OsStatus::Success();
}

// The path is normalised but not checked for existence. "c:" gives "C:\", and "x.ini" with the
// current folder "C:\Game" gives "C:\Game\x.ini".
std::string FakeFileSystem::FullPath(const std::string& path) {
  const auto parts = Split(path);
  std::string joined = parts.empty() ? std::string() : parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) joined += "\\" + parts[i];
  return parts.size() == 1 ? joined + "\\" : joined;
}

void FakeFileSystem::SetCurrentFolder(const std::string& folder) {
  auto parts = Split(folder);
  // The folder is stored without a trailing backslash and need not exist. A path with no parts
  // falls back to "C:".
  std::string joined = parts.empty() ? std::string("C:") : parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) joined += "\\" + parts[i];
  current_ = joined;
}

// Creates the drive and every missing folder on the way, each as a plain folder, and returns the
// last node. `parts` must hold at least the drive.
FakeFileSystem::Node* FakeFileSystem::MakeFolders(const std::vector<std::string>& parts) {
  auto& root = drives_[parts[0]];
  if (!root) {
    root = std::make_unique<Node>();
    root->name = parts[0];
    root->attributes = attr::kDirectory;
  }
  Node* node = root.get();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    auto it = std::find_if(node->children.begin(), node->children.end(),
                           [&](const auto& c) { return SameName(c->name, parts[i]); });
    if (it == node->children.end()) {
      auto child = std::make_unique<Node>();
      child->name = parts[i];
      child->attributes = attr::kDirectory;
      node->children.push_back(std::move(child));
      node = node->children.back().get();
    } else {
      node = it->get();
    }
  }
  return node;
}

// A test setup helper that is never counted and ignores denials and injections. An existing entry
// of that name, even a folder, is turned into this file: its children are dropped and the folder
// bit is stripped from `attributes`.
void FakeFileSystem::AddFile(const std::string& path, const std::string& content, std::uint32_t attributes) {
  auto parts = Split(path);
  std::string leaf = parts.back();
  parts.pop_back();
  Node* parent = MakeFolders(parts);
  auto it = std::find_if(parent->children.begin(), parent->children.end(),
                         [&](const auto& c) { return SameName(c->name, leaf); });
  if (it == parent->children.end()) {
    parent->children.push_back(std::make_unique<Node>());
    it = std::prev(parent->children.end());
  }
  (*it)->name = leaf;
  (*it)->attributes = attributes & ~attr::kDirectory;
  (*it)->content = content;
  (*it)->children.clear();
}

void FakeFileSystem::AddFolder(const std::string& path, std::uint32_t extraAttributes) {
  // Also resets the attributes of a folder that already exists. A bare drive path sets the
  // attributes of the drive root.
  MakeFolders(Split(path))->attributes = attr::kDirectory | extraAttributes;
}

void FakeFileSystem::SetListingOrder(const std::string& folder, const std::vector<std::string>& names) {
  Node* node = Find(folder);
  if (!node) return;
  auto rank = [&](const std::unique_ptr<Node>& c) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (SameName(names[i], c->name)) return i;
    }
    return names.size();
  };
  // A stable sort puts the named children first, in the given order, and the rest after them in
  // their previous order. Example: [b, c, a] with the names [a, b] becomes [a, b, c].
  std::stable_sort(node->children.begin(), node->children.end(),
                   [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

// The path is stored split, so the denial matches any spelling of it and every path below it.
void FakeFileSystem::DenyAccess(const std::string& path) { denied_.push_back(Split(path)); }

void FakeFileSystem::FailNext(Op op, const std::string& path, std::uint32_t code) {
  // Each call queues one failure, which the next matching call consumes.
  injections_.push_back({op, Split(path), code});
}

// True for a file or a folder alike, without regard to denials or injections.
bool FakeFileSystem::Exists(const std::string& path) { return Find(path) != nullptr; }

// Files come out depth-first in listing order, with paths relative to `folder` and joined by
// backslashes. Empty folders add nothing, and a missing folder, or a path naming a file, gives an
// empty list.
std::vector<std::pair<std::string, std::string>> FakeFileSystem::FilesBelow(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  Node* node = Find(folder);
  if (!node) return files;
  struct Walker {
    std::vector<std::pair<std::string, std::string>>& out;
    void Walk(const Node& n, const std::string& prefix) {
      for (const auto& c : n.children) {
        std::string p = prefix.empty() ? c->name : prefix + "\\" + c->name;
        if (c->IsFolder()) {
          Walk(*c, p);
        } else {
          out.emplace_back(p, c->content);
        }
      }
    }
  } walker{files};
  walker.Walk(*node, "");
  return files;
}

}  // namespace qv::fakes
