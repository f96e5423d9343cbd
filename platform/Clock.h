#pragma once
// Pausing the only thread, and the local date and time.

#include <cstdint>
#include <string>

namespace qv::platform {

struct LocalDateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  virtual LocalDateTime Now() = 0;
  // The date in the user's short date format and the time in the user's long time format
  // (with seconds), as the regional settings give them.
  virtual std::string ShortDateText(const LocalDateTime& moment) = 0;
  virtual std::string LongTimeText(const LocalDateTime& moment) = 0;
};

}  // namespace qv::platform
