// Directory listings: files of any names, sizes and modification times list as the old
// directory would hold them, and the file lists built on them name those very files.
// Each line of the input is a file: its name, a blank, its size in bytes, a blank, its
// modification time in seconds since 1970 (any 64-bit value); the files are made
// sparse, on the tmpfs of the fuzz run, which keeps every time it is given.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>

#include "FuzzSupport.h"
#include "common/FileList.h"
#include "common/ProgramState.h"
#include "machine/DosFiles.h"

using namespace nimbra;

namespace {

constexpr std::uint64_t kLargestFile = std::uint64_t{1} << 34;  // past what 32 bits hold

template <typename Number>
Number numberOf(std::string_view text) {
    Number value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Makes the file a line describes; nothing for a name Linux cannot hold in one folder.
void makeFile(const std::filesystem::path& directory, std::string_view line) {
    std::vector<std::string_view> fields = fuzzing::partsOf(line, " ");
    std::string_view name = fields[0];
    if (name.empty() || name == "." || name == ".." || name.size() > 255 ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return;
    std::uint64_t size = fields.size() > 1 ? numberOf<std::uint64_t>(fields[1]) % kLargestFile : 0;
    std::int64_t modified = fields.size() > 2 ? numberOf<std::int64_t>(fields[2]) : 0;
    std::filesystem::path path = directory / std::string(name);
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return;
    if (ftruncate(file, static_cast<off_t>(size)) != 0) {
        ::close(file);
        return;
    }
    const timespec times[2] = {{modified, 0}, {modified, 0}};
    futimens(file, times);
    ::close(file);
}

void checkEntry(const DosFiles& files, const DirectoryEntry& entry, std::string_view pattern) {
    fuzzing::require(DosFiles::isShortName(entry.name) && DosFiles::matchesPattern(entry.name, pattern),
                     "a listed name is an 8.3 name that matches the pattern");
    fuzzing::require(entry.year >= 1980 && entry.year <= 2107 && entry.month >= 1 && entry.month <= 12 &&
                         entry.day >= 1 && entry.day <= 31,
                     "a date is one the old directory can hold");
    fuzzing::require(entry.hour >= 0 && entry.hour <= 23 && entry.minute >= 0 && entry.minute <= 59 &&
                         entry.second >= 0 && entry.second <= 58 && entry.second % 2 == 0,
                     "a time is one the old directory can hold");
    std::optional<std::filesystem::path> path = files.find(entry.name);
    fuzzing::require(path.has_value(), "a listed name finds a file");
    struct stat status;
    fuzzing::require(stat(path->c_str(), &status) == 0 && path->filename() == files.nameOnDisk(entry.name),
                     "a listed name opens the file of its spelling on disk");
    auto size = static_cast<std::uint64_t>(status.st_size);
    fuzzing::require(entry.size == std::min<std::uint64_t>(size, std::numeric_limits<std::uint32_t>::max()),
                     "a size is the file's, held at the largest 32 bits can tell");
}

// "MM/DD/YY  HH:MM ", as a file list shows an entry.
std::string dateAndTimeOf(const DirectoryEntry& entry) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d  %02d:%02d ", entry.month, entry.day, entry.year % 100, entry.hour,
                  entry.minute);
    return text;
}

std::vector<DirectoryEntry> checkedSearch(const DosFiles& files, std::string_view pattern) {
    std::vector<DirectoryEntry> entries = files.search(pattern, 0);
    std::set<std::string> names;
    for (const DirectoryEntry& entry : entries) {
        checkEntry(files, entry, pattern);
        fuzzing::require(names.insert(entry.name).second, "no two entries share a name");
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing::HeadlessMachine headless;
    for (std::string_view line : fuzzing::partsOf(fuzzing::textOf(data, size), "\n"))
        makeFile(headless.directory().path(), line);

    Machine& machine = headless.machine();
    checkedSearch(machine.files, "*.*");
    std::vector<DirectoryEntry> dataFiles = checkedSearch(machine.files, "*.DAT");

    ProgramState state{machine};
    FileList list;
    int count = buildFileList(state, dataFileRule(), list);
    fuzzing::require(count == list.count && static_cast<std::size_t>(count) == dataFiles.size(),
                     "the data file list has every data file");
    for (int i = 1; i <= list.count; ++i) {
        const FileListEntry& line = list.entry(i);
        auto listed = std::find_if(dataFiles.begin(), dataFiles.end(), [&](const DirectoryEntry& e) {
            return std::string(12 - std::min<std::size_t>(e.name.size(), 12), ' ') + e.name == line.fileName;
        });
        fuzzing::require(listed != dataFiles.end(), "a line of the list names a listed file");
        fuzzing::require(line.displayLine == line.fileName + "  " + dateAndTimeOf(*listed),
                         "a line shows its file's date and time");
    }
    FrameDateTable frames;
    fillFrameDates(state, frames);
    return 0;
}
