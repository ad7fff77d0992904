#include "machine/EntryTime.h"

#include <algorithm>

namespace nimbra {

namespace {

constexpr long long kFirstYear = 1980;
constexpr long long kLastYear = 2107;

std::tm firstMoment() {
    std::tm moment{};
    moment.tm_year = kFirstYear - 1900;
    moment.tm_mday = 1;
    return moment;
}

std::tm lastMoment() {
    std::tm moment{};
    moment.tm_year = kLastYear - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 31;
    moment.tm_hour = 23;
    moment.tm_min = 59;
    moment.tm_sec = 59;
    return moment;
}

}  // namespace

void setEntryTime(DirectoryEntry& entry, std::time_t modified) {
    std::tm local{};
    // A time whose year does not fit the system's conversion is far out of the range, on
    // the side of its sign. The year is counted wide: near the end of the conversion's
    // range, tm_year + 1900 does not fit an int.
    if (localtime_r(&modified, &local) == nullptr) {
        local = modified < 0 ? firstMoment() : lastMoment();
    } else {
        long long year = static_cast<long long>(local.tm_year) + 1900;
        if (year < kFirstYear) local = firstMoment();
        if (year > kLastYear) local = lastMoment();
    }
    entry.year = local.tm_year + 1900;
    entry.month = local.tm_mon + 1;
    entry.day = local.tm_mday;
    entry.hour = local.tm_hour;
    entry.minute = local.tm_min;
    entry.second = std::min(local.tm_sec, 59) / 2 * 2;  // a leap second counts as 59
}

}  // namespace nimbra
