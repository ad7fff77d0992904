#pragma once

#include <filesystem>
#include <string_view>

namespace nimbra {

// A regular file mapped read-only into memory, its pages read in at once: a whole
// file to walk without copying it. Unmapped when it goes.
class MappedFile {
public:
    // Not open when the path is no regular file or cannot be read or mapped.
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&&) = delete;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isOpen() const { return open_; }
    // The file's bytes as they were when it was mapped; empty for an empty file.
    std::string_view bytes() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool open_ = false;
};

}  // namespace nimbra
