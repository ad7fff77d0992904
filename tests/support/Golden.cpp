/*
 * Compares a captured screen with its golden files byte by byte and turns the first difference
 * into a screen position. Text and attributes go through the same comparison and differ only in
 * how a byte offset becomes a column. A snapshot from a scripted run is read from disk first and
 * then takes the same path as a screen passed in memory.
 */
#include "Golden.h"

#include <fstream>
#include <string>

#include "TestSupport.h"

namespace nimbra::testing {

namespace {

namespace fs = std::filesystem;

// Tells how bytes map to cells: a UTF-8 character takes one to four bytes, an attribute always two
// hex digits.
enum class CellForm { utf8Characters, hexPairs };

void writeFile(const fs::path& path, std::string_view content) {
    // Binary mode keeps the bytes as they are, so a candidate renamed into place compares equal to
    // the same screen.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// The 1-based screen column of byte `offset` of a line.
std::size_t columnOf(std::string_view line, std::size_t offset, CellForm form) {
    // Offsets 28 and 29 are the two digits of one cell, and both give column 15.
    if (form == CellForm::hexPairs) return offset / 2 + 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    return column;
}

::testing::AssertionResult compareWithGolden(const fs::path& golden, std::string_view actual, CellForm form) {
    fs::path candidate = golden.string() + ".candidate";
    fs::path mismatch = golden.string() + ".actual";
    if (!fs::exists(golden)) {
        writeFile(candidate, actual);
        return ::testing::AssertionFailure() << "no golden " << golden.string() << "; the screen was written to "
                                             << candidate.string() << ": look at it, then rename it into place";
    }
    std::string expected = readFile(golden);
    if (expected == actual) {
        // The error code overload does not throw, so a passing check clears an earlier .actual
        // file without failing when there is none.
        std::error_code ignored;
        fs::remove(mismatch, ignored);
        return ::testing::AssertionSuccess();
    }
    writeFile(mismatch, actual);
    // If one text is the beginning of the other, this stops at the length of the shorter.
    std::size_t offset = 0;
    while (offset < expected.size() && offset < actual.size() && expected[offset] == actual[offset]) ++offset;
    // The search starts before the difference, so a differing line feed counts to the line it
    // ends. With "ab\ncd" against "ab\ncx" the offset is 4, the line starts at 3, and the report
    // says row 2, column 2.
    std::size_t lineStart = expected.rfind('\n', offset == 0 ? 0 : offset - 1);
    lineStart = (lineStart == std::string::npos || offset == 0) ? 0 : lineStart + 1;
    std::size_t row = 1;
    for (std::size_t i = 0; i < lineStart; ++i)
        if (expected[i] == '\n') ++row;
    std::size_t column = columnOf(std::string_view(expected).substr(lineStart), offset - lineStart, form);
    return ::testing::AssertionFailure() << golden.string() << " differs first at row " << row << ", column "
                                         << column << "; the screen was written to " << mismatch.string();
}

}  // namespace

fs::path goldenDirectory() { return fs::path(NIMBRA_SOURCE_DIR) / "tests" / "golden"; }

::testing::AssertionResult matchesGolden(std::string_view name, std::string_view text, std::string_view attributes) {
    // Both comparisons run before either result is returned, so a single run leaves the files for
    // text and attributes alike.
    fs::path base = goldenDirectory() / std::string(name);
    ::testing::AssertionResult textResult = compareWithGolden(base.string() + ".txt", text, CellForm::utf8Characters);
    ::testing::AssertionResult attributeResult =
        compareWithGolden(base.string() + ".attr", attributes, CellForm::hexPairs);
    // When both differ, only the text failure is reported.
    if (!textResult) return textResult;
    return attributeResult;
}

::testing::AssertionResult snapshotMatchesGolden(const fs::path& directory, std::string_view snapshot,
                                                 std::string_view name) {
    fs::path base = directory / std::string(snapshot);
    // Tells a snapshot that was never taken apart from one that differs.
    if (!fs::exists(base.string() + ".txt"))
        return ::testing::AssertionFailure() << "the run wrote no snapshot " << base.string() << ".txt";
    return matchesGolden(name, readFile(base.string() + ".txt"), readFile(base.string() + ".attr"));
}

}  // namespace nimbra::testing
