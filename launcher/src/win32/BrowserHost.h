#pragma once
// Hosts the system's web-browser control in a window, for the advertisement panel: scripts,
// Java and ActiveX switched off and silent, no navigation away from its one address and no
// new windows. A machine without the control leaves the panel empty.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/win32/Handle.h"

namespace qv::launcher::win32ui {

class BrowserHost {
 public:
  BrowserHost();
  BrowserHost(const BrowserHost&) = delete;
  BrowserHost& operator=(const BrowserHost&) = delete;
  // Creates the control in `parent` over `bounds` and navigates it to `address`; false
  // (and nothing shown) when the control is not available.
  bool Open(HWND parent, const RECT& bounds, const std::string& address);
  void Close();
  // The answer to the control's page-status updates: let the window handle what is pending.
  std::function<void()> processPendingMessages;
  ~BrowserHost();

 private:
  class Site;
  class Events;
  qv::win32::ComPtr<Site> site_;
  qv::win32::ComPtr<Events> events_;
  struct State;
  std::unique_ptr<State> state_;
  bool oleInitialized_ = false;
};

}  // namespace qv::launcher::win32ui
