#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nimbra {

// One record of a CSV text: its fields without their quotes, and the line it starts on.
struct CsvRow {
    std::vector<std::string> fields;
    std::size_t line = 0;       // 1-based
    bool unclosedQuote = false;  // a quoted field ran to the end of the text
};

// The records of a CSV text, one by one: fields separated by commas, records by line
// ends (LF, CR LF or a lone CR). A field that starts with a double quote runs to the
// closing one and may hold commas, line ends and doubled quotes; what follows the
// closing quote up to the next comma or line end is kept after it. A byte-order mark at
// the start is skipped, and so are lines holding only blanks and tabs.
class CsvRows {
public:
    explicit CsvRows(std::string_view text);

    // The next record into `row`, reusing its storage; false when the text has no more.
    bool next(CsvRow& row);

private:
    // Reads one field from `at_` into `field`; true when a comma ends it (another follows).
    bool readField(std::string& field, bool& unclosedQuote);
    void skipLineEnd();

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

}  // namespace nimbra
