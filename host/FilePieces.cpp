/*
 * Reads a regular file forward through one buffer. The constructor fixes the size to read and
 * makes the buffer; readMore then slides the unused rest to the front and reads behind it, with
 * held_ counting the bytes in the buffer and read_ those taken from the file so far. A view from
 * text() holds only until the next readMore, which moves or replaces the bytes.
 */
#include "host/FilePieces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace nimbra {

// Opened without blocking, so that a pipe put in the file's place cannot hang the
// program.
FilePieces::FilePieces(const std::filesystem::path& path, std::size_t pieceBytes)
    : capacity_(std::max<std::size_t>(pieceBytes, 1)) {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor_ < 0) return;
    struct stat status;
    if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor_);
        descriptor_ = -1;
        return;
    }
    size_ = static_cast<std::uintmax_t>(status.st_size);
    atEnd_ = size_ == 0;
    // A file smaller than a piece gets a buffer of its size.
    capacity_ = static_cast<std::size_t>(std::min<std::uintmax_t>(capacity_, std::max<std::uintmax_t>(size_, 1)));
    buffer_.reset(new char[capacity_]);
}

FilePieces::~FilePieces() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

// The source is left with -1, so that one destructor alone closes the descriptor.
FilePieces::FilePieces(FilePieces&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_), read_(other.read_),
      buffer_(std::move(other.buffer_)), capacity_(other.capacity_), held_(other.held_), atEnd_(other.atEnd_),
      failed_(other.failed_) {}

FilePieces& FilePieces::operator=(FilePieces&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        size_ = other.size_;
        read_ = other.read_;
        buffer_ = std::move(other.buffer_);
        capacity_ = other.capacity_;
        held_ = other.held_;
        atEnd_ = other.atEnd_;
        failed_ = other.failed_;
    }
    return *this;
}

bool FilePieces::readMore(std::size_t used) {
    used = std::min(used, held_);
    // The used bytes go even when nothing more can be read, so a caller can still work through the
    // rest at the end.
    held_ -= used;
    std::memmove(buffer_.get(), buffer_.get() + used, held_);
    if (atEnd_ || failed_ || descriptor_ < 0) return false;
    if (held_ == capacity_) {
        std::unique_ptr<char[]> larger(new char[capacity_ * 2]);
        std::memcpy(larger.get(), buffer_.get(), held_);
        buffer_ = std::move(larger);
        capacity_ *= 2;
    }
    // Never 0 here: the buffer has room by now, and read_ stays below size_ until atEnd_ is set. A
    // read that returns 0 therefore means the file was cut short. With capacity 8, 3 held and 16
    // of 20 read, it asks for 4.
    std::size_t wanted = static_cast<std::size_t>(std::min<std::uintmax_t>(capacity_ - held_, size_ - read_));
    for (;;) {
        ssize_t got = ::read(descriptor_, buffer_.get() + held_, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed_ = true;
        if (got <= 0) {
            atEnd_ = true;
            return false;
        }
        held_ += static_cast<std::size_t>(got);
        read_ += static_cast<std::uintmax_t>(got);
        if (read_ == size_) atEnd_ = true;
        return true;
    }
}

}  // namespace nimbra
