/*
 * Runs a table of texts through parseClock and isClock to see which are accepted as a date and
 * time, then checks that parseClock splits an accepted text into its six numbers.
 */
#include "launch/SharedOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace nimbra {
namespace {

// --clock takes a moment of the calendar within the old directory's years, and no other.
TEST(SharedOptions, AClockIsADayOfTheCalendarAndATimeOfDay) {
    struct Case {
        const char* text;
        bool taken;
    };
    // 29 February passes for 2000, a leap year, and fails for 2100, which is none.
    const Case cases[] = {
        {"2001-01-09 08:05:31", true},  {"2000-02-29 00:00:00", true},  {"1980-01-01 00:00:00", true},
        {"2107-12-31 23:59:59", true},  {"2001-02-29 00:00:00", false}, {"2001-02-31 12:00:00", false},
        {"2001-04-31 12:00:00", false}, {"2100-02-29 12:00:00", false}, {"2001-13-01 00:00:00", false},
        {"2001-01-09 24:00:00", false}, {"1979-12-31 23:59:59", false}, {"2108-01-01 00:00:00", false},
        {"2001-01-09 08:05:31x", false}, {"yesterday", false},
    };
    for (const Case& c : cases) {
        CalendarDate date;
        TimeOfDay time;
        EXPECT_EQ(parseClock(c.text, date, time), c.taken) << c.text;
        // Both functions must give the same verdict on a text, so one column serves both.
        EXPECT_EQ(isClock(c.text), c.taken) << c.text;
    }
    CalendarDate date;
    TimeOfDay time;
    ASSERT_TRUE(parseClock("2000-02-29 08:05:31", date, time));
    EXPECT_EQ((std::array{date.year, date.month, date.day, time.hour, time.minute, time.second}),
              (std::array{2000, 2, 29, 8, 5, 31}));
}

}  // namespace
}  // namespace nimbra
