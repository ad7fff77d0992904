#include "host/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace nimbra {

// Opened without blocking, so that a pipe put in the file's place cannot hang the
// program. A file that shrinks while it is read gives the bytes there were; one that
// grows, the bytes of the size it had when opened.
FileContents::FileContents(const std::filesystem::path& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return;
    struct stat status;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        auto size = static_cast<std::size_t>(status.st_size);
        data_.reset(new char[size == 0 ? 1 : size]);
        open_ = true;
        while (size_ < size) {
            ssize_t got = ::read(descriptor, data_.get() + size_, size - size_);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) open_ = false;
            if (got <= 0) break;
            size_ += static_cast<std::size_t>(got);
        }
        if (!open_) size_ = 0;
    }
    ::close(descriptor);
}

}  // namespace nimbra
