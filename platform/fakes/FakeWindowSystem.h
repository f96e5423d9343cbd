#pragma once
// Scripted top-level windows, with a log of every change made to them.

#include <string>
#include <vector>

#include "platform/WindowSystem.h"

namespace qv::fakes {

struct FakeWindow {
  platform::WindowHandle handle = 0;  // 0: the fake gives it the next free number
  std::string className;
  std::string title;
  std::uint32_t processId = 0;
  bool visible = true;
  bool enabled = true;
  std::int32_t style = 0;
  std::int32_t exStyle = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int showCommand = -1;  // the last ShowWindow command, -1 before any
};

class FakeWindowSystem final : public platform::WindowSystem {
 public:
  platform::WindowHandle FindTopLevel(const std::string& className, const std::string& title) override;
  void EnumerateTopLevel(const std::function<bool(platform::WindowHandle)>& callback) override;
  std::uint32_t OwnerProcessId(platform::WindowHandle window) override;
  bool IsVisible(platform::WindowHandle window) override;
  bool IsEnabled(platform::WindowHandle window) override;
  platform::WindowHandle Foreground() override { return foreground_; }
  std::int32_t GetLong(platform::WindowHandle window, int index) override;
  void SetLong(platform::WindowHandle window, int index, std::int32_t value) override;
  void SetPosition(platform::WindowHandle window, platform::WindowHandle insertAfter, int x, int y,
                   int width, int height, std::uint32_t flags) override;
  void SetTitle(platform::WindowHandle window, const std::string& title) override;
  void Show(platform::WindowHandle window, int command) override;

  // Adds a window at the end of the enumeration order; returns its handle.
  platform::WindowHandle Add(FakeWindow window);
  void Close(platform::WindowHandle window);
  void SetForeground(platform::WindowHandle window) { foreground_ = window; }
  // The window's current state; a closed or unknown handle gives nullptr.
  FakeWindow* Window(platform::WindowHandle window);

  // Every call that changes a window, as text, e.g. "SetLong 65552 -16 0x10000000", and
  // every FindTopLevel as "Find <class> <title>".
  const std::vector<std::string>& Calls() const { return calls_; }
  int EnumerationCount() const { return enumerations_; }

 private:
  std::vector<FakeWindow> windows_;
  platform::WindowHandle foreground_ = 0;
  platform::WindowHandle nextHandle_ = 0x10010;
  std::vector<std::string> calls_;
  int enumerations_ = 0;
};

}  // namespace qv::fakes
