/*
 * Moves one position and one line counter through the text together. Each record is read field by
 * field until no comma follows, then its line end is skipped. The text is only viewed, so it must
 * outlive the reader, while the fields are copies.
 */
#include "importer/CsvRows.h"

#include <algorithm>

namespace nimbra {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Line ends in a quoted part of a field: LF, CR LF or a lone CR, each one line.
std::size_t lineEndsIn(std::string_view part) {
    std::size_t ends = 0;
    // The CR of a CR LF pair is passed over and its LF counted, so the pair makes one line.
    for (std::size_t i = 0; i < part.size(); ++i)
        if (part[i] == '\n' || (part[i] == '\r' && (i + 1 == part.size() || part[i + 1] != '\n'))) ++ends;
    return ends;
}

bool isBlankField(const std::string& field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

CsvRows::CsvRows(std::string_view text) : text_(text) {
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) at_ = kByteOrderMark.size();
}

bool CsvRows::next(CsvRow& row) {
    while (at_ < text_.size()) {
        // Taken before the fields are read, since a quoted field may move the counter on.
        row.line = line_;
        row.unclosedQuote = false;
        std::size_t fields = 0;
        bool more = true;
        while (more) {
            if (row.fields.size() <= fields) row.fields.emplace_back();
            more = readField(row.fields[fields++], row.unclosedQuote);
        }
        // Drops fields left from a longer earlier record; the strings that remain keep their
        // storage.
        row.fields.resize(fields);
        skipLineEnd();
        // The loop reads at least one field, so the first exists. A line with just a comma has two
        // empty fields and is returned.
        if (fields > 1 || !isBlankField(row.fields[0]) || row.unclosedQuote) return true;
    }
    return false;
}

bool CsvRows::readField(std::string& field, bool& unclosedQuote) {
    field.clear();
    if (at_ < text_.size() && text_[at_] == '"') {
        ++at_;
        for (;;) {
            std::size_t quote = text_.find('"', at_);
            std::string_view part = text_.substr(at_, quote == std::string_view::npos ? quote : quote - at_);
            line_ += lineEndsIn(part);
            field += part;
            if (quote == std::string_view::npos) {
                at_ = text_.size();
                unclosedQuote = true;
                return false;
            }
            at_ = quote + 1;
            // A doubled quote adds one quote and the quoted part goes on: "a""b" reads as a"b.
            if (at_ < text_.size() && text_[at_] == '"') {
                field += '"';
                ++at_;
            } else {
                break;
            }
        }
    }
    // An unquoted field is read whole here; after a closing quote this adds the rest, so "a"b
    // reads as ab.
    std::size_t end = at_;
    while (end < text_.size() && text_[end] != ',' && !isLineEnd(text_[end])) ++end;
    field += text_.substr(at_, end - at_);
    at_ = end;
    if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        return true;
    }
    return false;
}

void CsvRows::skipLineEnd() {
    if (at_ >= text_.size()) return;
    // Steps over the CR of a pair so that CR LF counts as one line.
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++line_;
}

}  // namespace nimbra
