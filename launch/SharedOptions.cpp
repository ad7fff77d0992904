/*
 * Checks the text given for a clock time or a display name, using the same parser and name table
 * that produce the real values, so check and use cannot disagree.
 */
#include "launch/SharedOptions.h"

#include <chrono>
#include <cstdio>

namespace nimbra {

bool parseClock(const std::string& text, CalendarDate& date, TimeOfDay& time) {
    int year, month, day, hour, minute, second;
    char tail;
    // The seventh conversion catches trailing text: "1990-05-01 10:00:00x" gives 7, not 6, and a
    // text cut short gives fewer.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || year < 1980 || year > 2107)
        return false;
    // A day the month does not have (February 30th) is refused, not carried into the next.
    std::chrono::year_month_day calendarDay{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                            std::chrono::day(static_cast<unsigned>(day))};
    if (!calendarDay.ok()) return false;
    // Written only after every check, so a refused text leaves both outputs untouched.
    date = {year, month, day};
    time = {hour, minute, second, 0};
    return true;
}

bool isClock(std::string_view text) {
    CalendarDate date;
    TimeOfDay time;
    return parseClock(std::string(text), date, time);
}

bool isDisplayName(std::string_view text) { return displayKindNamed(text).has_value(); }

}  // namespace nimbra
