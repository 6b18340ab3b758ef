/*
 * Supplies date, time of day, elapsed time and waiting, from the system or from a simulated clock
 * whose date and time both derive from one millisecond count.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace tillora {
namespace {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

}  // namespace

Date SystemClock::Today() {
  std::tm tm = LocalNow();
  // std::tm counts years from 1900 and months from 0.
  return Date::FromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int SystemClock::SecondsOfDay() {
  std::tm tm = LocalNow();
  return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

int64_t SystemClock::MonotonicMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepMillis(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Date VirtualClock::Today() {
  // A start at 9:00 (32400 s) plus 15 hours (54000 s) makes 86400, so the date moves on one day.
  int64_t days = (start_seconds_ + millis_ / 1000) / 86400;
  return today_ + static_cast<int>(days);
}

int VirtualClock::SecondsOfDay() {
  return static_cast<int>((start_seconds_ + millis_ / 1000) % 86400);
}

}  // namespace tillora
