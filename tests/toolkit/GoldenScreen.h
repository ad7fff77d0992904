#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace nimbra::testing {

// Compares a snapshot file (NAME.txt or NAME.attr) with tests/golden/toolkit/NAME.*.
// A missing golden is written there as a candidate for a person to look at, and the
// test fails; a mismatch writes NAME.*.actual beside the golden and names the first
// differing row and column.
inline void expectGolden(const std::filesystem::path& snapshot, const std::string& goldenName) {
    std::filesystem::path golden =
        std::filesystem::path(NIMBRA_SOURCE_DIR) / "tests" / "golden" / "toolkit" / goldenName;
    std::string actual = readFile(snapshot);
    ASSERT_FALSE(actual.empty()) << "no snapshot " << snapshot;
    if (!std::filesystem::exists(golden)) {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << actual;
        FAIL() << "no golden " << golden << ": a candidate was written there; look at it before committing it";
    }
    std::string expected = readFile(golden);
    if (expected == actual) return;
    std::ofstream(golden.string() + ".actual", std::ios::binary) << actual;
    int row = 1;
    std::size_t lineStart = 0, i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
        if (expected[i] == '\n') {
            ++row;
            lineStart = i + 1;
        }
        ++i;
    }
    // Columns: two hexadecimal digits each in .attr, one UTF-8 character each in .txt.
    int column = 1;
    if (golden.extension() == ".attr") {
        column = static_cast<int>(i - lineStart) / 2 + 1;
    } else {
        while (i > lineStart && i < expected.size() && (static_cast<unsigned char>(expected[i]) & 0xC0) == 0x80) --i;
        for (std::size_t j = lineStart; j < i; ++j)
            if ((static_cast<unsigned char>(expected[j]) & 0xC0) != 0x80) ++column;
    }
    FAIL() << goldenName << " differs from row " << row << ", column " << column << "; the screen is in "
           << golden.string() << ".actual";
}

}  // namespace nimbra::testing
