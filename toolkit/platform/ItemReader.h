#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nimbra {

inline constexpr std::size_t kMaxItemLength = 255;

// Sequential reading of comma- or line-separated items from a text held in memory,
// by the old rules: blanks, carriage returns and line feeds before an item are
// skipped; a quoted item runs to the next quote and the rest of its field is skipped;
// any other item runs to the next comma or line end, at most 255 characters.
class ItemReader {
public:
    explicit ItemReader(std::string_view text) : text_(text) {}

    bool atEnd() const { return position_ >= text_.size(); }
    // The next item; an item at the very end of the text may be empty.
    std::string_view next();

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace nimbra
