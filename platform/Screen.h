#pragma once
// Metrics of the primary screen.

namespace qv::platform {

class Screen {
 public:
  virtual ~Screen() = default;
  virtual int Width() = 0;   // SM_CXSCREEN, pixels
  virtual int Height() = 0;  // SM_CYSCREEN, pixels
};

}  // namespace qv::platform
