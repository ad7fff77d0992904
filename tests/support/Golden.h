#pragma once

#include <filesystem>
#include <string_view>

#include <gtest/gtest.h>

namespace nimbra::testing {

// Whole-screen golden files: tests/golden/<name>.txt and <name>.attr, as the headless
// snapshots write them. A missing golden is written as <name>.txt.candidate (or .attr)
// and the check fails, so that a person looks at it before renaming it into place; a
// mismatch writes <name>.txt.actual beside the golden and reports the first differing
// row and column.
::testing::AssertionResult matchesGolden(std::string_view name, std::string_view text, std::string_view attributes);

// The same for the snapshot <snapshot>.txt and .attr that a scripted run wrote in `directory`.
::testing::AssertionResult snapshotMatchesGolden(const std::filesystem::path& directory, std::string_view snapshot,
                                                 std::string_view name);

// Where the golden files live in the source tree.
std::filesystem::path goldenDirectory();

}  // namespace nimbra::testing
