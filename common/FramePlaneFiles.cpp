#include "common/FramePlaneFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace

int FramePlaneFiles::open(std::string_view planeName) {
    auto known = found_.find(planeName);
    if (known != found_.end()) {
        int descriptor = openRegular(known->second);
        if (descriptor >= 0) return descriptor;
        found_.erase(known);
    }
    std::optional<std::filesystem::path> path = files_.find(planeName);
    if (!path) return -1;
    found_.emplace(std::string(planeName), *path);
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
