/*
 * Converts between calendar fields, day-count doubles and the printers' date texts. The readers
 * check the layout, pull out the digits and hand the fields to EncodeDate, which decides whether
 * the day exists. The writers go the other way through DecodeDateTime and keep the last two digits
 * of the year.
 */
#include "legacy/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/rtl/format.h"

namespace korvel::legacy {

namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};

std::string two(int v) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", v % 100);
    return text;
}

int digits(const std::string& text, size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        // The bounds test comes first, so a text that ends early is refused like one with a wrong
        // character.
        if (i >= text.size() || text[i] < '0' || text[i] > '9') throw std::invalid_argument("'" + text + "' is not a valid date");
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

}  // namespace

double EncodeDate(int y, int m, int d) {
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // ok() knows the month lengths and leap years, so 30 February is refused here. A valid date
    // becomes its distance from the epoch: 1 January 1900 gives 2.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || !ymd.ok())
        throw std::invalid_argument(std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d) +
                                    " is not a valid date");
    return static_cast<double>((sys_days{ymd} - kEpoch).count());
}

double EncodeTime(int h, int n, int s) {
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59)
        throw std::invalid_argument(std::to_string(h) + ":" + std::to_string(n) + ":" + std::to_string(s) +
                                    " is not a valid time");
    return (h * 3600 + n * 60 + s) / 86400.0;
}

bool is_calendar_date(double date) {
    constexpr double kFirstDay = -657434;   // 1 January 100
    constexpr double kLastDay = 2958465;    // 31 December 9999
    // Both bounds are one day wider and exclusive, so times within the first and last day pass.
    // Before the epoch the fraction points away from zero: -657434.5 is noon of the first day. NaN
    // fails both comparisons.
    return date > kFirstDay - 1 && date < kLastDay + 1;
}

DateParts DecodeDateTime(double date) {
    const double whole = std::trunc(date);
    // The fraction counts forward in time even for negative dates: -1.25 is 29 December 1899,
    // 06:00. Rounding to milliseconds keeps a binary fraction just under a whole second from
    // losing that second.
    long long ms = std::llround(std::fabs(date - whole) * 86400000.0);
    long long day_count = static_cast<long long>(whole);
    // A fraction such as 0.9999999999 rounds up to a full day, which would otherwise read as hour
    // 24; it becomes midnight of the next day.
    if (ms >= 86400000) {
        ms -= 86400000;
        day_count += 1;
    }
    const year_month_day ymd{kEpoch + days{day_count}};
    const long long seconds = ms / 1000;
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(seconds / 3600),
            static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}

std::string ddmmyy(double date) {
    const DateParts p = DecodeDateTime(date);
    return two(p.day) + two(p.month) + two(p.year);
}

std::string printer_date_time(double date) {
    const DateParts p = DecodeDateTime(date);
    const char sep = rtl::format_settings().TimeSeparator;
    return two(p.day) + "-" + two(p.month) + "-" + two(p.year) + " " + two(p.hour) + sep + two(p.minute) + sep +
           two(p.second);
}

double read_dotted_date(const std::string& text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') throw std::invalid_argument("'" + text + "' is not a valid date");
    return EncodeDate(digits(text, 6, 4), digits(text, 3, 2), digits(text, 0, 2));
}

double read_ddmmyy(const std::string& text) {
    if (text.size() < 6) throw std::invalid_argument("'" + text + "' is not a valid date");
    // Characters after the sixth are ignored. "310199" is 31 January 2099.
    return EncodeDate(2000 + digits(text, 4, 2), digits(text, 2, 2), digits(text, 0, 2));
}

}  // namespace korvel::legacy
