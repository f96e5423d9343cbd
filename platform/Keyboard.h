#pragma once
// Synthesised key strokes.

#include <cstdint>

namespace qv::platform {

inline constexpr std::uint8_t kVkControl = 0x11;
inline constexpr std::uint32_t kKeyEventKeyUp = 0x0002;  // KEYEVENTF_KEYUP

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // VkKeyScanA: low byte the virtual-key code, high byte the shift state; -1 when the
  // character has no key on the active layout.
  virtual std::int16_t KeyScan(char ch) = 0;
  // MapVirtualKeyA(vk, MAPVK_VK_TO_VSC): the key's scan code.
  virtual std::uint32_t ScanCode(std::uint8_t virtualKey) = 0;
  // keybd_event: one key event into the system's input stream.
  virtual void SendKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) = 0;
  // Removes and dispatches the keyboard messages (WM_KEYDOWN 0x0100 to 0x0108) waiting in
  // the calling thread's own message queue.
  virtual void DispatchOwnKeyboardMessages() = 0;
};

}  // namespace qv::platform
