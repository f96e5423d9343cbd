#pragma once
// Key strokes described as text, sent as synthesised keyboard events.
//
// A character stands for the key that types it on the active layout (with Shift when the
// layout needs it); "^" holds Ctrl, "+" Shift and "%" Alt down for the next key. Each key
// goes down, then up; held modifiers are released after it, in reverse order.

#include <string>

#include "platform/Keyboard.h"

namespace qv::tickwell {

// With `wait`, the keyboard messages waiting in the caller's own message queue are
// dispatched after each event (nothing waits for the receiving program).
void SendKeys(platform::Keyboard& keyboard, const std::string& keys, bool wait);

}  // namespace qv::tickwell
