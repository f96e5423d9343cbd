/*
 * Fake clock that keeps elapsed milliseconds since a fixed local start moment. Sleep records each
 * requested pause and hands it to Advance, which runs the scheduled actions in moment order before
 * landing on the target time. Now turns the start plus the elapsed time into day counts and back
 * into a calendar date. The text methods use one fixed format instead of the regional settings.
 */
#include "platform/fakes/FakeClock.h"

#include <algorithm>
#include <cstdio>

namespace qv::fakes {

namespace {

// Days since 1970-01-01 of a civil date, and back (Howard Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end of a year and January and
  // February belong to the year before. The 400-year eras of 146097 days keep the division
  // floor-correct for years below 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

}  // namespace

// The pause is recorded exactly as asked, before time moves, so Sleeps() lists every call, even
// one of 0 ms.
void FakeClock::Sleep(std::uint32_t milliseconds) {
  sleeps_.push_back(milliseconds);
  Advance(milliseconds);
}

void FakeClock::Advance(std::uint64_t milliseconds) {
  const std::uint64_t target = now_ + milliseconds;
  // The first entry is read again on every pass, so an action that schedules another moment up to
  // `target` runs within this same Advance. Moving the action out and erasing its entry before
  // calling it lets the action change scheduled_ freely. Actions with equal moments run in the
  // order they were scheduled.
  while (!scheduled_.empty() && scheduled_.begin()->first <= target) {
    auto next = scheduled_.begin();
    // Inside an action, ElapsedMs reads that action's own moment, not the target.
    now_ = std::max(now_, next->first);
    auto action = std::move(next->second);
    scheduled_.erase(next);
    action();
  }
  now_ = target;
}

// An action for a moment already reached runs at once, inside this call, rather than at the next
// Advance.
void FakeClock::At(std::uint64_t millisecond, std::function<void()> action) {
  if (millisecond <= now_) {
    action();
    return;
  }
  scheduled_.emplace(millisecond, std::move(action));
}

platform::LocalDateTime FakeClock::Now() {
  const std::int64_t startMs =
      ((DaysFromCivil(start_.year, static_cast<unsigned>(start_.month), static_cast<unsigned>(start_.day)) * 24 +
        start_.hour) * 60 + start_.minute) * 60000LL + start_.second * 1000LL + start_.millisecond;
  const std::int64_t ms = startMs + static_cast<std::int64_t>(now_);
  platform::LocalDateTime t;
  // Example: 90061001 ms splits into 1 day and 3661001 ms, which gives 01:01:01.001 on 1970-01-02.
  std::int64_t days = ms / 86400000;
  std::int64_t inDay = ms % 86400000;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(inDay / 3600000);
  t.minute = static_cast<int>(inDay / 60000 % 60);
  t.second = static_cast<int>(inDay / 1000 % 60);
  t.millisecond = static_cast<int>(inDay % 1000);
  return t;
}

std::string FakeClock::ShortDateText(const platform::LocalDateTime& t) {
  char text[32];
  // Month comes first: 5 June 2027 gives "06/05/2027".
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.month, t.day, t.year);
  return text;
}

std::string FakeClock::LongTimeText(const platform::LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

}  // namespace qv::fakes
