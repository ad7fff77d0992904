#include "machine/ItemReader.h"

#include <algorithm>

namespace nimbra {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ItemReader::ItemReader(std::string_view text) : text_(text) { skipSeparators(); }

void ItemReader::skipSeparators() {
    while (position_ < text_.size() && isItemSeparator(text_[position_])) ++position_;
}

std::string_view ItemReader::next() {
    if (atEnd()) return {};
    std::string_view item;
    if (text_[position_] == '"') {
        std::size_t start = position_ + 1;
        std::size_t close = std::min(text_.find('"', start), text_.size());
        item = text_.substr(start, close - start);
        position_ = std::min(close + 1, text_.size());
        while (position_ < text_.size() && !endsItemField(text_[position_])) ++position_;
    } else {
        std::size_t start = position_;
        std::size_t limit = std::min(text_.size(), start + kMaxItemLength);
        while (position_ < limit && !endsItemField(text_[position_])) ++position_;
        std::size_t end = position_;
        while (end > start && isBlank(text_[end - 1])) --end;
        item = text_.substr(start, end - start);
    }
    skipFieldEnd();
    return item;
}

// The comma that ends the field belongs to it; the separators before the next item
// are skipped now, so that atEnd() tells whether another item follows.
void ItemReader::skipFieldEnd() {
    if (position_ < text_.size() && text_[position_] == ',') ++position_;
    skipSeparators();
}

}  // namespace nimbra
