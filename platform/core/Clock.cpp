/*
 * Keeps one process-wide pointer to the clock in use and derives local times and date texts from
 * it. A null pointer stands for the system clock, and the pointer is read anew at each call, so
 * Now and what builds on it follow a swapped clock at once.
 */
#include "platform/core/Clock.h"

#include <locale.h>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

const SystemClock& TheSystemClock() {
    static const SystemClock clock;
    return clock;
}

// The atomic guards only the pointer, not the lifetime of the clock it points to.
std::atomic<const Clock*>& Installed() {
    static std::atomic<const Clock*> installed{nullptr};
    return installed;
}

// The "C" locale object, made once; strftime_l with it ignores the process
// locale that a GUI toolkit may have set from the user's environment.
locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

std::time_t SystemClock::now() const { return std::time(nullptr); }

FixedClock::FixedClock(int year, int month, int day, int hour, int minute, int second)
    : t_(MakeLocalTime(year, month, day, hour, minute, second)) {}

const Clock& CurrentClock() {
    const Clock* c = Installed().load();
    return c != nullptr ? *c : TheSystemClock();
}

void SetClock(const Clock* clock) { Installed().store(clock); }

// The exchange installs and remembers in one step; nested scopes must end in reverse order, or an
// outer clock is put back too late.
ScopedClock::ScopedClock(const Clock& clock) : previous_(Installed().exchange(&clock)) {}

ScopedClock::~ScopedClock() { Installed().store(previous_); }

std::time_t Now() { return CurrentClock().now(); }

std::tm ToLocal(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::tm LocalNow() { return ToLocal(Now()); }

std::time_t MakeLocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    // Years count from 1900 and months from 0: 12/4/2026 is stored as 126, 11, 4.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string FormatTime(const char* format, const std::tm& tm) {
    if (format == nullptr || format[0] == '\0') return std::string();
    locale_t loc = CLocale();
    // A result of 0 may mean "too small" or an empty text; grow a few times.
    for (std::size_t size = 128; size <= 16384; size *= 4) {
        // Sizes tried are 128, 512, 2048 and 8192; a longer text gives "".
        std::vector<char> buf(size);
        std::size_t n = loc != static_cast<locale_t>(nullptr) ? strftime_l(buf.data(), buf.size(), format, &tm, loc)
                                                              : std::strftime(buf.data(), buf.size(), format, &tm);
        if (n > 0) return std::string(buf.data(), n);
    }
    return std::string();
}

std::string FormatNow(const char* format) { return FormatTime(format, LocalNow()); }

std::string ShortDateToday() {
    const std::tm tm = LocalNow();
    // Three ints of at most 11 characters, two slashes and the terminator need 36 bytes.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
    return buf;
}

}  // namespace platform
