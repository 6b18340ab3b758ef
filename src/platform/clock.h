// The one source of time. The program uses SystemClock; tests use VirtualClock,
// whose date is fixed and whose time only moves when something waits, so no
// test ever sleeps.
#pragma once

#include <cstdint>

#include "platform/date.h"

namespace tillora {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date Today() = 0;
  virtual int SecondsOfDay() = 0;         // local time of day
  virtual int64_t MonotonicMillis() = 0;  // for time-outs; never goes back
  virtual void SleepMillis(int64_t ms) = 0;
};

class SystemClock final : public Clock {
 public:
  Date Today() override;
  int SecondsOfDay() override;
  int64_t MonotonicMillis() override;
  void SleepMillis(int64_t ms) override;
};

class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(Date today, int seconds_of_day = 9 * 3600)
      : today_(today), start_seconds_(seconds_of_day) {}
  Date Today() override;
  int SecondsOfDay() override;
  int64_t MonotonicMillis() override { return millis_; }
  void SleepMillis(int64_t ms) override { Advance(ms); }

  void Advance(int64_t ms) { millis_ += ms > 0 ? ms : 0; }
  void SetToday(Date today) { today_ = today; }

 private:
  Date today_;
  int start_seconds_;
  int64_t millis_ = 0;
};

}  // namespace tillora
