// One injectable clock for every "today" and time-of-day text, so tests can
// fix the date. Formatting always uses the C locale (English month names).
#pragma once

#include <ctime>
#include <string>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Current calendar time.
    virtual std::time_t now() const = 0;
};

// The real time of the system.
class SystemClock final : public Clock {
public:
    std::time_t now() const override;
};

// A clock that stands still at a given time until set or advanced.
class FixedClock final : public Clock {
public:
    explicit FixedClock(std::time_t t = 0) : t_(t) {}
    // Local date and time (month 1-12).
    FixedClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    std::time_t now() const override { return t_; }
    void set(std::time_t t) { t_ = t; }
    void advance(long seconds) { t_ += seconds; }

private:
    std::time_t t_;
};

// The process-wide clock (a SystemClock unless replaced).
const Clock& CurrentClock();
// Replaces the process-wide clock; nullptr restores the system clock. The
// caller keeps ownership and keeps the clock alive while it is installed.
void SetClock(const Clock* clock);

// Installs a clock for the lifetime of the object, then restores the previous one.
class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* previous_;
};

// Current time of the process-wide clock.
std::time_t Now();
// Current local time of the process-wide clock.
std::tm LocalNow();
// Local broken-down time of t.
std::tm ToLocal(std::time_t t);
// Local time from date and time fields (month 1-12); the daylight-saving flag
// is left to the system.
std::time_t MakeLocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// strftime in the C locale whatever the process locale; "" for an empty result.
std::string FormatTime(const char* format, const std::tm& tm);
// FormatTime of the current local time.
std::string FormatNow(const char* format);
// Today in the short date form "m/d/yyyy" without leading zeros ("12/4/2026").
std::string ShortDateToday();

}  // namespace platform
