/*
 * Checks date and time texts against one fixed moment, first through the process settings and then
 * through explicit patterns. The fixture starts each test from default settings and restores the
 * earlier ones, since the settings are process-wide.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/rtl/format.h"

namespace korvel::rtl {
namespace {

// 15.12.2026 09:05:01.007 local time.
std::chrono::system_clock::time_point sample_time() {
    std::tm tm{};
    tm.tm_year = 2026 - 1900, tm.tm_mon = 11, tm.tm_mday = 15;
    // With tm_isdst at -1 mktime works out daylight saving itself, so the local hour stays 9 in
    // the zone of the machine.
    tm.tm_hour = 9, tm.tm_min = 5, tm.tm_sec = 1, tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(7);
}

class DateTimeText : public ::testing::Test {
protected:
    void SetUp() override { saved_ = format_settings(); format_settings() = FormatSettings{}; }
    void TearDown() override { format_settings() = saved_; }
    FormatSettings saved_;
};

TEST_F(DateTimeText, ForcedSettings) { EXPECT_EQ(date_time_text(sample_time()), "15.12.2026 09:05:01"); }

TEST_F(DateTimeText, OtherSettings) {
    auto& fs = format_settings();
    // The slash stands for DateSeparator and the colon for TimeSeparator, hence "2026-12-15" and
    // "9.05.01".
    fs.ShortDateFormat = "yyyy/m/d";
    fs.LongTimeFormat = "h:nn:ss.zzz";
    fs.DateSeparator = '-';
    fs.TimeSeparator = '.';
    EXPECT_EQ(date_time_text(sample_time()), "2026-12-15 9.05.01.007");
}

TEST_F(DateTimeText, PatternLetters) {
    struct Case {
        const char* pattern;
        const char* text;
    };
    // An m directly after an hour means minutes, otherwise the month: "hh mm" gives "09 05" but
    // "mm hh" gives "12 09". Quoted letters are copied as they are.
    const Case cases[] = {
        {"d.m.yy", "15.12.26"},  {"DD.MM.YYYY", "15.12.2026"}, {"hh:mm", "09:05"},    {"hh mm", "09 05"},
        {"mm hh", "12 09"},      {"n s z", "5 1 7"},          {"'dd' dd", "dd 15"},   {"\"hh\"", "hh"},
        {"hh:nn:ss", "09:05:01"}, {"d m", "15 12"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_date_time(c.pattern, sample_time()), c.text) << c.pattern;
}

}  // namespace
}  // namespace korvel::rtl
