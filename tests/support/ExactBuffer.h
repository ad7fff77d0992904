#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

namespace nimbra::testing {

// A copy of a text in a heap block of exactly its size, as the programs read files, with
// nothing after its last byte: a read one past the end is outside the block, where the
// address sanitizer reports it (after a string's last byte there is its NUL).
class ExactBuffer {
public:
    explicit ExactBuffer(std::string_view text) : bytes_(new char[text.size()]), size_(text.size()) {
        std::copy(text.begin(), text.end(), bytes_.get());
    }

    std::string_view text() const { return {bytes_.get(), size_}; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

}  // namespace nimbra::testing
