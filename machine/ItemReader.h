#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nimbra {

inline constexpr std::size_t kMaxItemLength = 255;

// Skipped before an item: blanks, tabs, carriage returns and line feeds.
inline bool isItemSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Ends an unquoted item and its field: a comma or a line end.
inline bool endsItemField(char c) { return c == ',' || c == '\r' || c == '\n'; }

// Sequential reading of comma- or line-separated items from a text held in memory,
// by the old rules: blanks, tabs, carriage returns and line feeds before an item are
// skipped; a quoted item runs to the next quote and the rest of its field is skipped;
// any other item runs to the next comma or line end, at most 255 characters, and
// loses the blanks and tabs at its end. Every other byte (NUL and the old end-of-file
// mark 26 included) is an ordinary character.
class ItemReader {
public:
    explicit ItemReader(std::string_view text);

    // True when nothing but blanks, tabs and line ends is left.
    bool atEnd() const { return position_ >= text_.size(); }
    // The next item, a view into the text; empty when called at the end.
    std::string_view next();

    // The text from the next item on: what the items read so far have left.
    std::string_view rest() const { return text_.substr(position_); }

private:
    void skipSeparators();
    void skipFieldEnd();

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace nimbra
