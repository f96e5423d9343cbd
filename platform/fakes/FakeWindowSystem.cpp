/*
 * Implements the window-system interface over an in-memory list of scripted windows. Add and Close
 * edit the list. The interface queries find windows by handle through Window, so a closed or
 * unknown handle reads as 0, false or nullptr rather than failing. Each change the caller makes
 * (SetLong, SetPosition, SetTitle, Show) and each FindTopLevel is logged as text in calls_ before
 * the window is looked up, so the order of calls can be checked even for handles the fake does not
 * hold.
 */
#include "platform/fakes/FakeWindowSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace qv::fakes {

using platform::WindowHandle;

namespace {

// FindWindowA compares class names and titles without regard to letter case.
bool SameText(const std::string& a, const std::string& b) {
  // The size check comes first so std::equal never reads past the end of b; "Edit" matches "EDIT",
  // but "Edit" never matches "Edits".
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Cast to unsigned char because std::tolower is undefined for negative values, which
           // bytes above 0x7F give where char is signed.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Hex(std::int32_t value) {
  char text[16];
  // The cast makes negative values print as their bit pattern, e.g. -1 gives "0xFFFFFFFF"; "0x",
  // eight digits and the NUL take 11 of the 16 bytes.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

}  // namespace

WindowHandle FakeWindowSystem::Add(FakeWindow window) {
  // Handle 0 asks for a number: the first is 0x10010 (65552), then 0x10020, and so on. A nonzero
  // handle is kept as given and is not checked against existing ones; with duplicates, lookups
  // find the earlier window.
  if (window.handle == 0) {
    window.handle = nextHandle_;
    nextHandle_ += 0x10;
  }
  // The order of Add calls is the order of enumeration and of the FindTopLevel search.
  windows_.push_back(window);
  return window.handle;
}

void FakeWindowSystem::Close(WindowHandle window) {
  windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                [&](const FakeWindow& w) { return w.handle == window; }),
                 windows_.end());
  // Closing the foreground window leaves no foreground, so Foreground gives 0 rather than a dead
  // handle.
  if (foreground_ == window) foreground_ = 0;
}

FakeWindow* FakeWindowSystem::Window(WindowHandle window) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const FakeWindow& w) { return w.handle == window; });
  // The pointer is into windows_, so a later Add or Close can leave it dangling.
  return it == windows_.end() ? nullptr : &*it;
}

WindowHandle FakeWindowSystem::FindTopLevel(const std::string& className, const std::string& title) {
  calls_.push_back("Find " + className + " " + title);
  for (const auto& w : windows_) {
    // The first match in Add order wins.
    if (SameText(w.className, className) && SameText(w.title, title)) return w.handle;
  }
  return 0;
}

void FakeWindowSystem::EnumerateTopLevel(const std::function<bool(WindowHandle)>& callback) {
  ++enumerations_;
  // Handles are copied first, so a callback that calls Add or Close does not disturb the loop; a
  // false return stops it.
  std::vector<WindowHandle> handles;
  for (const auto& w : windows_) handles.push_back(w.handle);
  for (WindowHandle h : handles) {
    if (!callback(h)) return;
  }
}

std::uint32_t FakeWindowSystem::OwnerProcessId(WindowHandle window) {
  FakeWindow* w = Window(window);
  return w ? w->processId : 0;
}

bool FakeWindowSystem::IsVisible(WindowHandle window) {
  FakeWindow* w = Window(window);
  return w && w->visible;
}

bool FakeWindowSystem::IsEnabled(WindowHandle window) {
  FakeWindow* w = Window(window);
  return w && w->enabled;
}

std::int32_t FakeWindowSystem::GetLong(WindowHandle window, int index) {
  FakeWindow* w = Window(window);
  if (!w) return 0;
  if (index == platform::kGwlStyle) return w->style;
  if (index == platform::kGwlExStyle) return w->exStyle;
  // Any index other than the two style indices reads as 0.
  return 0;
}

void FakeWindowSystem::SetLong(WindowHandle window, int index, std::int32_t value) {
  // Logged even when the handle is unknown, in which case nothing else happens.
  calls_.push_back("SetLong " + std::to_string(window) + " " + std::to_string(index) + " " + Hex(value));
  if (FakeWindow* w = Window(window)) {
    if (index == platform::kGwlStyle) w->style = value;
    if (index == platform::kGwlExStyle) w->exStyle = value;
  }
}

void FakeWindowSystem::SetPosition(WindowHandle window, WindowHandle insertAfter, int x, int y, int width,
                                   int height, std::uint32_t flags) {
  // insertAfter and flags are only logged; the window keeps just the position and size.
  calls_.push_back("SetPosition " + std::to_string(window) + " " + std::to_string(insertAfter) + " " +
                   std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                   std::to_string(height) + " " + Hex(static_cast<std::int32_t>(flags)));
  if (FakeWindow* w = Window(window)) {
    w->x = x;
    w->y = y;
    w->width = width;
    w->height = height;
  }
}

void FakeWindowSystem::SetTitle(WindowHandle window, const std::string& title) {
  calls_.push_back("SetTitle " + std::to_string(window) + " " + title);
  if (FakeWindow* w = Window(window)) w->title = title;
}

void FakeWindowSystem::Show(WindowHandle window, int command) {
  calls_.push_back("Show " + std::to_string(window) + " " + std::to_string(command));
  // Only showCommand changes; visible stays as it was.
  if (FakeWindow* w = Window(window)) w->showCommand = command;
}

}  // namespace qv::fakes
