#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace nimbra {

// A regular file's bytes, read whole into a buffer that is not cleared first: a whole
// file to walk at the cost of one copy from the system. Read rather than mapped, so that
// another program cutting the file short while it is walked (a download rewriting it)
// cannot take the pages away from under the reader.
class FileContents {
public:
    // Not open when the path is no regular file or cannot be read.
    explicit FileContents(const std::filesystem::path& path);

    bool isOpen() const { return open_; }
    // The bytes there were when the file was read; empty for an empty file.
    std::string_view bytes() const { return {data_.get(), size_}; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    bool open_ = false;
};

}  // namespace nimbra
