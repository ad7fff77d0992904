#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace nimbra {

// A regular file walked from its start in pieces read into one buffer that is reused, so
// that a file of any size costs the memory of a piece. Read rather than mapped, so that
// another program cutting the file short while it is walked (a download rewriting it)
// cannot take the pages away from under the reader. Reads no further than the size the
// file had when it was opened.
class FilePieces {
public:
    static constexpr std::size_t kPieceBytes = std::size_t{1} << 18;

    // Not open when the path is no regular file or cannot be opened for reading.
    explicit FilePieces(const std::filesystem::path& path, std::size_t pieceBytes = kPieceBytes);
    ~FilePieces();
    FilePieces(FilePieces&& other) noexcept;
    FilePieces& operator=(FilePieces&& other) noexcept;
    FilePieces(const FilePieces&) = delete;
    FilePieces& operator=(const FilePieces&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    // The size of the file when it was opened.
    std::uintmax_t size() const { return size_; }

    // The bytes read and not yet let go of; empty before the first readMore.
    std::string_view text() const { return {buffer_.get(), held_}; }
    // Lets go of the first `used` bytes of text() and reads the next piece of the file
    // after the rest; a rest as long as the buffer makes the buffer twice as long, so
    // that text() always grows. False when nothing more was read: at the end of the
    // file, or on a read error.
    bool readMore(std::size_t used);
    // True once every byte there is has been read (the file may have ended early).
    bool atEnd() const { return atEnd_; }
    // True when a read failed; what was read before stays.
    bool failed() const { return failed_; }

private:
    int descriptor_ = -1;
    std::uintmax_t size_ = 0;
    std::uintmax_t read_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t held_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

}  // namespace nimbra
