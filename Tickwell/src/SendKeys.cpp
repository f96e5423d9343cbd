/*
 * Turns a key text into synthesised key events. Sender sends one down or up event per call and,
 * with `wait`, pumps the caller's own keyboard messages after it. SendKeys walks the text,
 * pressing modifiers into a held list and releasing them, last pressed first, after the next typed
 * key or at the end of the text.
 */
#include "Tickwell/src/SendKeys.h"

#include <cstdint>
#include <vector>

namespace qv::tickwell {

namespace {

constexpr std::uint8_t kVkShift = 0x10;
constexpr std::uint8_t kVkMenu = 0x12;  // Alt

class Sender {
 public:
  Sender(platform::Keyboard& keyboard, bool wait) : keyboard_(keyboard), wait_(wait) {}

  void Event(std::uint8_t virtualKey, bool up) {
    const auto scan = static_cast<std::uint8_t>(keyboard_.ScanCode(virtualKey));
    keyboard_.SendKeyEvent(virtualKey, scan, up ? platform::kKeyEventKeyUp : 0);
    if (wait_) keyboard_.DispatchOwnKeyboardMessages();
  }

 private:
  platform::Keyboard& keyboard_;
  bool wait_;
};

}  // namespace

void SendKeys(platform::Keyboard& keyboard, const std::string& keys, bool wait) {
  Sender sender(keyboard, wait);
  std::vector<std::uint8_t> held;
  for (char ch : keys) {
    if (ch == '^' || ch == '+' || ch == '%') {
      // '^' maps to Control, '+' to Shift and '%' to Alt; the modifier goes down at once and stays
      // down until a character is typed.
      const std::uint8_t modifier = ch == '^' ? platform::kVkControl : ch == '+' ? kVkShift : kVkMenu;
      sender.Event(modifier, false);
      held.push_back(modifier);
      continue;
    }
    const std::int16_t scan = keyboard.KeyScan(ch);
    if (scan == -1) continue;  // no key types this character
    const auto virtualKey = static_cast<std::uint8_t>(scan & 0xFF);
    // KeyScan packs the virtual key into the low byte and the Shift need into bit 8; for example,
    // 0x0141 gives key 0x41 with Shift pressed before it and released after it.
    const bool shift = (scan & 0x0100) != 0;
    if (shift) sender.Event(kVkShift, false);
    sender.Event(virtualKey, false);
    sender.Event(virtualKey, true);
    if (shift) sender.Event(kVkShift, true);
    for (auto it = held.rbegin(); it != held.rend(); ++it) sender.Event(*it, true);
    held.clear();
  }
  // Modifiers with no key after them, as in a text ending in "^", are still released here, last
  // pressed first.
  for (auto it = held.rbegin(); it != held.rend(); ++it) sender.Event(*it, true);
}

}  // namespace qv::tickwell
