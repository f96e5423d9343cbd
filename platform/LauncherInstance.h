#pragma once
// One launcher at a time in a session: a second start while a launcher's window is open
// brings that window to the front instead.

namespace qv::platform {

class LauncherInstance {
 public:
  virtual ~LauncherInstance() = default;
  // Makes this process the session's launcher. False when another launcher's window is
  // open; that window has then been brought to the front.
  virtual bool Claim() = 0;
  // Without claiming: whether another launcher's window is open (then brought to the front).
  virtual bool BringOpenOneToFront() = 0;
};

}  // namespace qv::platform
