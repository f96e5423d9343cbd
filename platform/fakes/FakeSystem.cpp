/*
 * Implements the small fakes: a registry and an environment keyed by case-folded names so lookups
 * ignore case, a keyboard that maps characters and virtual keys to codes and logs each sent event
 * with the dispatch count before it, and a search-progress display whose per-search object counts
 * folders and returns false once past a set count.
 */
#include "platform/fakes/FakeSystem.h"

#include <algorithm>
#include <cctype>

namespace qv::fakes {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Paths fold to lower case and lose trailing backslashes, so "SOFTWARE\X\" and "software\x" find
// the same key.
std::string KeyName(const std::string& path) {
  std::string key = Lower(path);
  while (!key.empty() && key.back() == '\\') key.pop_back();
  return key;
}

}  // namespace

platform::RegistryRead FakeRegistry::ReadLocalMachine(const std::string& keyPath, const std::string& valueName) {
  platform::RegistryRead result;
  auto key = keys_.find(KeyName(keyPath));
  // A missing or denied key returns the default result, before keyOpened is set.
  if (key == keys_.end() || key->second.denied) return result;
  result.keyOpened = true;
  auto value = key->second.values.find(Lower(valueName));
  // An opened key without the value returns with keyOpened true and the value left at its default.
  if (value == key->second.values.end()) return result;
  result.value = value->second.value;
  result.text = value->second.text;
  return result;
}

// operator[] creates the key with no values, or leaves an existing one as it is.
void FakeRegistry::AddKey(const std::string& keyPath) { keys_[KeyName(keyPath)]; }

void FakeRegistry::SetText(const std::string& keyPath, const std::string& valueName, const std::string& text) {
  // Creates the key if needed; a later call with the same value name replaces the earlier value.
  auto& v = keys_[KeyName(keyPath)].values[Lower(valueName)];
  v.keyOpened = true;
  v.value = platform::RegistryRead::Value::Text;
  v.text = text;
}

void FakeRegistry::SetOtherType(const std::string& keyPath, const std::string& valueName) {
  auto& v = keys_[KeyName(keyPath)].values[Lower(valueName)];
  v.keyOpened = true;
  v.value = platform::RegistryRead::Value::OtherType;
  // Drops text left by an earlier SetText, so a read reports the type with empty text.
  v.text.clear();
}

void FakeRegistry::DenyFullAccess(const std::string& keyPath) { keys_[KeyName(keyPath)].denied = true; }

std::string FakeEnvironment::Variable(const std::string& name) {
  // Names fold to upper case, so "Path" and "PATH" share one entry; an unset name reads as an
  // empty string.
  auto it = variables_.find(Upper(name));
  return it == variables_.end() ? std::string() : it->second;
}

void FakeEnvironment::Set(const std::string& name, const std::string& value) { variables_[Upper(name)] = value; }

void FakeEnvironment::Unset(const std::string& name) { variables_.erase(Upper(name)); }

std::int16_t FakeKeyboard::KeyScan(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  // A lower-case letter gives its capital's code with nothing in the high byte: 'a' gives 0x41.
  if (std::islower(c)) return static_cast<std::int16_t>(std::toupper(c));
  // A capital sets 0x0100 in the high byte: 'A' gives 0x0141.
  if (std::isupper(c)) return static_cast<std::int16_t>(0x0100 | c);  // with Shift
  if (std::isdigit(c)) return static_cast<std::int16_t>(c);
  // Any other character gives -1.
  return -1;
}

std::uint32_t FakeKeyboard::ScanCode(std::uint8_t virtualKey) {
  switch (virtualKey) {
    case 0x11: return 0x1D;  // Ctrl
    case 0x10: return 0x2A;  // Shift
    case 'S': return 0x1F;
    // Every other virtual key has scan code 0.
    default: return 0;
  }
}

void FakeKeyboard::SendKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
  events.push_back({virtualKey, scanCode, flags});
  // Kept in step with events: entry i is the dispatch count when event i was sent.
  dispatchesBeforeEvent.push_back(dispatches);
}

class FakeSearchProgressDisplay::Progress final : public platform::SearchProgress {
 public:
  explicit Progress(FakeSearchProgressDisplay& display) : display_(display) {}
  bool Searching(const std::string&, std::uint64_t foldersSearched) override {
    ++display_.foldersSeen;
    // With no threshold every folder continues; with threshold 3, folders 1 to 3 continue and the
    // fourth returns false, while foldersSeen keeps counting.
    return !display_.skipAfterFolders || foldersSearched <= *display_.skipAfterFolders;
  }

 private:
  FakeSearchProgressDisplay& display_;
};

std::unique_ptr<platform::SearchProgress> FakeSearchProgressDisplay::Begin(const std::string& lookingFor) {
  searches.push_back(lookingFor);
  // Each Progress holds a reference to this display, so it must not outlive it.
  return std::make_unique<Progress>(*this);
}

}  // namespace qv::fakes
