/*
 * Finds the most recently changed data files of a directory. Names are tested by spelling first,
 * so `stat` is called just for likely ones, and `isNewer` then orders the stamps. Nothing is kept
 * between calls.
 */
#include "plotter/DataFileStamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <tuple>

namespace nimbra {

namespace fs = std::filesystem;

// Equal stamps are not newer than each other, which `std::sort` needs from its comparison.
bool isNewer(const DataFileStamp& a, const DataFileStamp& b) {
    return std::tie(a.modified.tv_sec, a.modified.tv_nsec, a.name) >
           std::tie(b.modified.tv_sec, b.modified.tv_nsec, b.name);
}

bool isWatchedDataFileName(std::string_view name) {
    // Five is one character plus ".DAT"; shorter names would also break the `substr` below.
    if (name.size() < 5 || name[0] == '.') return false;
    std::string_view extension = name.substr(name.size() - 4);
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    return extension[0] == '.' && upper(extension[1]) == 'D' && upper(extension[2]) == 'A' &&
           upper(extension[3]) == 'T';
}

std::optional<DataFileStamp> stampOf(const fs::path& directory, const std::string& name) {
    struct stat status;
    // `stat` follows symbolic links, so a link to a regular file counts.
    if (stat((directory / name).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return DataFileStamp{name, status.st_mtim};
}

std::vector<DataFileStamp> newestDataFiles(const fs::path& directory, std::size_t count) {
    std::vector<DataFileStamp> stamps;
    std::error_code error;
    // A directory error ends the loop without throwing; stamps gathered so far are kept.
    for (fs::directory_iterator entry(directory, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (!isWatchedDataFileName(name)) continue;
        if (std::optional<DataFileStamp> stamp = stampOf(directory, name)) stamps.push_back(std::move(*stamp));
    }
    std::sort(stamps.begin(), stamps.end(),
              [](const DataFileStamp& a, const DataFileStamp& b) { return isNewer(b, a); });
    // With five stamps and a count of 2, the first three go.
    if (stamps.size() > count) stamps.erase(stamps.begin(), stamps.end() - static_cast<std::ptrdiff_t>(count));
    return stamps;
}

}  // namespace nimbra
