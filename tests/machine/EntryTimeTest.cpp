#include "machine/EntryTime.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <limits>
#include <vector>

#include "support/ScopedVariable.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using Moment = std::vector<int>;  // year, month, day, hour, minute, second

constexpr std::time_t kLatestYearThatFitsAnInt = 67768036191676799;  // tm_year is INT_MAX

Moment momentOf(const DirectoryEntry& entry) {
    return {entry.year, entry.month, entry.day, entry.hour, entry.minute, entry.second};
}

// Local time is UTC while it lives, so that the times below are the moments they name.
class UniversalTime {
public:
    UniversalTime() { tzset(); }
    ~UniversalTime() { tzset(); }

private:
    testing::ScopedVariable zone_{"TZ", "UTC0"};
};

TEST(EntryTime, TimesWithinTheOldYearsAndBeyondThem) {
    UniversalTime utc;
    const Moment first = {1980, 1, 1, 0, 0, 0}, last = {2107, 12, 31, 23, 59, 58};
    struct Case {
        std::time_t modified;
        Moment expected;
    };
    const Case cases[] = {
        {979027531, {2001, 1, 9, 8, 5, 30}},
        {315532800, first},
        {315532799, first},
        {0, first},
        {-1, first},
        {4354819199, last},
        {4354819200, last},
        {32503680000, last},  // the year 3000
        {kLatestYearThatFitsAnInt, last},
        {std::numeric_limits<std::time_t>::max(), last},
        {std::numeric_limits<std::time_t>::min(), first},
    };
    for (const Case& c : cases) {
        DirectoryEntry entry;
        setEntryTime(entry, c.modified);
        EXPECT_EQ(momentOf(entry), c.expected) << "modified at " << c.modified;
    }
}

// A file dated as late as a file system takes (tmpfs keeps the whole value; others
// keep the latest time they can) is listed at the last moment of the old years.
TEST(EntryTime, AFileDatedAsLateAsTheSystemAllowsIsListedAtTheLastMoment) {
    UniversalTime utc;
    testing::TempDirectory directory;
    std::filesystem::path path = directory.write("LATE.DAT", "3853453");
    const timespec times[2] = {{kLatestYearThatFitsAnInt, 0}, {kLatestYearThatFitsAnInt, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    std::vector<DirectoryEntry> entries = DosFiles(directory.path()).search("*.DAT", 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(momentOf(entries[0]), (Moment{2107, 12, 31, 23, 59, 58}));
}

}  // namespace
}  // namespace nimbra
