/*
 * Checks the fake clock. Time advances only through Sleep, which fires the actions registered with
 * At once their moment is reached, and Now carries the local time across day, month and year ends.
 */
#include "platform/fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

TEST(FakeClock, SleepRunsScheduledActionsAtTheirMomentInOrder) {
  fakes::FakeClock clock;
  std::vector<std::pair<int, std::uint64_t>> seen;
  clock.At(2500, [&] { seen.emplace_back(2, clock.ElapsedMs()); });
  clock.At(1000, [&] { seen.emplace_back(1, clock.ElapsedMs()); });
  clock.At(9000, [&] { seen.emplace_back(3, clock.ElapsedMs()); });

  // Fires the 1000 and 2500 actions in time order despite their registration order. Each reads its
  // own moment, while the 9000 action waits.
  clock.Sleep(3000);
  EXPECT_EQ(seen, (std::vector<std::pair<int, std::uint64_t>>{{1, 1000}, {2, 2500}}));
  EXPECT_EQ(clock.ElapsedMs(), 3000u);
  clock.Sleep(6000);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(clock.Sleeps(), (std::vector<std::uint32_t>{3000, 6000}));
}

TEST(FakeClock, LocalTimeCarriesAcrossMidnightAndMonthEnd) {
  fakes::FakeClock clock({2026, 12, 31, 23, 59, 30, 0});
  // 30 s before midnight plus 45.25 s lands 15.25 s into the new year.
  clock.Sleep(45 * 1000 + 250);
  auto t = clock.Now();
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 15);
  EXPECT_EQ(t.millisecond, 250);
}

}  // namespace
}  // namespace qv
