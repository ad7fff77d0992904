#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbra {

// A data file of a watched directory and when it last changed. Of two files the newer is
// the one changed later, or of the same time the one whose name sorts after.
struct DataFileStamp {
    std::string name;  // as on disk, without the directory
    timespec modified{};
};

bool isNewer(const DataFileStamp& a, const DataFileStamp& b);

// The names a watch plots: *.DAT in any case, not hidden (a downloader's temporary often
// is: ".NAME.DAT.part").
bool isWatchedDataFileName(std::string_view name);

// The stamp of `name` in `directory`; no value when it is not a regular file there.
std::optional<DataFileStamp> stampOf(const std::filesystem::path& directory, const std::string& name);

// The `count` newest data files of the directory, the oldest of them first.
std::vector<DataFileStamp> newestDataFiles(const std::filesystem::path& directory, std::size_t count);

}  // namespace nimbra
