#include "common/FramePlaneFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "common/FrameCommit.h"

namespace nimbra {

namespace {

// Opened without blocking, so that a pipe put in a file's place cannot hang the program;
// anything but a regular file is no plane file.
int openRegular(const std::filesystem::path& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return -1;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

std::string upperCopy(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

}  // namespace

// Unfinished saves are settled first, so that a frame whose plane 0 is still staged is
// there. Among names that differ only in case the one find takes: the name as given (in
// upper case, as frames are saved), otherwise the first in sorted order.
void FramePlaneFiles::listFrames() {
    recoverFrameCommits(files_);
    std::vector<std::string> names;
    if (DIR* directory = opendir(files_.workingDirectory().c_str())) {
        while (dirent* entry = readdir(directory))
            if (DosFiles::matchesPattern(entry->d_name, "?RADAR?.IMG")) names.emplace_back(entry->d_name);
        closedir(directory);
    }
    std::sort(names.begin(), names.end());
    found_.clear();
    for (const std::string& name : names) {
        std::string upper = upperCopy(name);
        auto [known, isNew] = found_.emplace(upper, files_.workingDirectory() / name);
        if (!isNew && name == upper) known->second = files_.workingDirectory() / name;
    }
    listed_ = true;
}

int FramePlaneFiles::open(std::string_view planeName) {
    std::string upper = upperCopy(planeName);
    auto known = found_.find(upper);
    if (known != found_.end()) {
        int descriptor = openRegular(known->second);
        if (descriptor >= 0) return descriptor;
        found_.erase(known);
    } else if (listed_) {
        return -1;
    }
    std::optional<std::filesystem::path> path = files_.find(planeName);
    if (!path) return -1;
    found_.emplace(upper, *path);
    return openRegular(*path);
}

std::optional<std::string> FramePlaneFiles::readFront(std::string_view planeName, std::size_t limit) {
    int descriptor = open(planeName);
    if (descriptor < 0) return std::nullopt;
    std::string bytes(limit, '\0');
    std::size_t filled = 0;
    while (filled < limit) {
        ssize_t got = ::read(descriptor, bytes.data() + filled, limit - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(descriptor);
    bytes.resize(filled);
    return bytes;
}

}  // namespace nimbra
