/*
 * Checks that a stored record is cleaned field by field before its values are offered as defaults.
 * Each case overwrites one field of a good record, cuts the record into fields, runs
 * clearInvalidFields and expects that field to be empty. The same steps on the good record must
 * change nothing, so the check can be neither too lax nor too strict.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SetupTesting.h"
#include "setup/FieldChecks.h"

namespace nimbra {
namespace {

using testing::kStoredRecord;

// A stored record with one field spoilt, and the field that must come out empty.
struct StoredFieldCase {
    std::string name;
    std::size_t column;  // 1-based, where the spoilt text goes
    std::string text;
    // The cases' lambdas return auto& so that this reference points into the ParameterText. A
    // plain return type would copy the string and leave the reference dangling.
    std::function<const std::string&(const ParameterText&)> field;
};

void PrintTo(const StoredFieldCase& entry, std::ostream* out) { *out << entry.name; }

class StoredFieldTest : public ::testing::TestWithParam<StoredFieldCase> {};

TEST_P(StoredFieldTest, AFieldTheDialogueWouldNotWriteIsEmptied) {
    const StoredFieldCase& entry = GetParam();
    std::string record = kStoredRecord;
    // As many characters go out as come in, so the later fields stay in their columns: at column
    // 13 three blanks replace just the "SDF" at offset 12.
    record.replace(entry.column - 1, entry.text.size(), entry.text);
    ParameterText text = parameterTextFromRecord(record);
    clearInvalidFields(text);
    EXPECT_EQ(entry.field(text), "");

    ParameterText untouched = parameterTextFromRecord(kStoredRecord);
    clearInvalidFields(untouched);
    EXPECT_EQ(parameterLine(untouched), kStoredRecord) << "a record as the dialogue writes it keeps every field";
    // The field held something to begin with, so its being empty above is the work of
    // clearInvalidFields.
    EXPECT_NE(entry.field(untouched), "");
}

// Some of these would pass as numbers: 857E1 reads as 8570 and +808 as 808, so the check has to
// look at the characters too. Colour n stands at column 85 + 2 * (n - 1), which gives 99 for
// colour 8.
INSTANTIATE_TEST_SUITE_P(
    Fields, StoredFieldTest,
    ::testing::Values(
        StoredFieldCase{"blank identifier", 13, "   ", [](const ParameterText& t) -> auto& { return t.neighbours[0].id; }},
        StoredFieldCase{"identifier with a digit", 1, "LE1", [](const ParameterText& t) -> auto& { return t.home.id; }},
        StoredFieldCase{"latitude with a sign", 4, "+808", [](const ParameterText& t) -> auto& { return t.home.latitude; }},
        StoredFieldCase{"latitude below 1000", 16, "0999",
                        [](const ParameterText& t) -> auto& { return t.neighbours[0].latitude; }},
        StoredFieldCase{"longitude with an exponent", 8, "857E1",
                        [](const ParameterText& t) -> auto& { return t.home.longitude; }},
        StoredFieldCase{"longitude of blanks", 80, "     ",
                        [](const ParameterText& t) -> auto& { return t.neighbours[5].longitude; }},
        StoredFieldCase{"menu background above 7", 99, "12", [](const ParameterText& t) -> auto& { return t.colours[8]; }},
        StoredFieldCase{"colour above 15", 85, "16", [](const ParameterText& t) -> auto& { return t.colours[1]; }},
        StoredFieldCase{"colour with a blank", 109, " 4", [](const ParameterText& t) -> auto& { return t.colours[13]; }},
        StoredFieldCase{"delay with a letter", 111, "01x", [](const ParameterText& t) -> auto& { return t.replayDelayTicks; }},
        StoredFieldCase{"extension with a period", 117, ".TX",
                        [](const ParameterText& t) -> auto& { return t.textExtensions[1]; }},
        StoredFieldCase{"lower-case method", 123, "e", [](const ParameterText& t) -> auto& { return t.textViewMethod; }},
        StoredFieldCase{"unknown beep mode", 124, "X", [](const ParameterText& t) -> auto& { return t.beepMode; }}),
    testing::caseName<StoredFieldCase>);

TEST(StoredFieldTest, AnEmptyFileOffersNothing) {
    ParameterText text = parameterTextFromRecord("");
    clearInvalidFields(text);
    // Empty fields are still written at full width, so the line keeps its 124 columns, all blank.
    EXPECT_EQ(parameterLine(text), std::string(124, ' '));
    for (int city = 1; city <= kCityCount; ++city) EXPECT_EQ(cityText(text, city).id, "");
    for (int item = 1; item <= kColourCount; ++item) EXPECT_EQ(text.colours[static_cast<std::size_t>(item)], "");
}

}  // namespace
}  // namespace nimbra
