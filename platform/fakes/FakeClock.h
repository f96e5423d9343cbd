#pragma once
// A clock for tests: Sleep returns at once and moves time forward; actions scheduled at a
// moment run when time passes it, so a test scripts the world around the code it drives.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/Clock.h"

namespace qv::fakes {

class FakeClock final : public platform::Clock {
 public:
  // Time 0 is this local moment.
  explicit FakeClock(platform::LocalDateTime start = {2026, 12, 16, 9, 30, 0, 0}) : start_(start) {}

  void Sleep(std::uint32_t milliseconds) override;
  platform::LocalDateTime Now() override;
  // A fixed regional format: "12/16/2026" and "09:30:00".
  std::string ShortDateText(const platform::LocalDateTime& moment) override;
  std::string LongTimeText(const platform::LocalDateTime& moment) override;

  // Moves time forward, running every scheduled action whose moment is passed, in order.
  void Advance(std::uint64_t milliseconds);
  // Runs the action when the clock reaches the moment (at once if it has passed).
  void At(std::uint64_t millisecond, std::function<void()> action);

  std::uint64_t ElapsedMs() const { return now_; }
  const std::vector<std::uint32_t>& Sleeps() const { return sleeps_; }

 private:
  platform::LocalDateTime start_;
  std::uint64_t now_ = 0;
  std::multimap<std::uint64_t, std::function<void()>> scheduled_;
  std::vector<std::uint32_t> sleeps_;
};

}  // namespace qv::fakes
