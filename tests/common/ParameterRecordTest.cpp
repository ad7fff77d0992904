/*
 * Writes ZEPHO.PRM into a headless machine's directory, loads it with loadParameters and compares
 * the fields that come out. The field tests start from one sample record, overwrite a few fixed
 * columns and load the result into a fresh ParameterRecord, so that a case differs from the sample
 * in one group of fields. Two tests instead keep one machine and one record across loads, to show
 * what a second load replaces and what a missing file leaves.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/ParameterRecord.h"
#include "support/ParameterFixture.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;

std::string sampleRecord() { return testing::ParameterFields().record(); }

// The record with `replacement` written over it from column `column` (1-based).
std::string withColumns(std::string record, int column, const std::string& replacement) {
    // Putting in as many characters as are taken out keeps the later fields in their columns. The
    // text has to end within the record, or the record would grow.
    record.replace(static_cast<std::size_t>(column - 1), replacement.size(), replacement);
    return record;
}

// A new machine for each call keeps one case's file from reaching the next.
ParameterRecord loadedFrom(const std::string& fileContent) {
    HeadlessMachine headless;
    headless.directory().write("ZEPHO.PRM", fileContent);
    ParameterRecord parameters;
    loadParameters(headless.machine(), parameters);
    return parameters;
}

TEST(LoadParameters, ReadsEveryFieldOfAFullRecord) {
    // The columns used below count on this length: seven stations of 12 characters fill columns 1
    // to 84, thirteen colours of two characters fill 85 to 110, and the method and beep characters
    // are the last two, 123 and 124.
    ASSERT_EQ(sampleRecord().size(), 124u);
    ParameterRecord p = loadedFrom(sampleRecord() + "\r\n");
    EXPECT_EQ(p.home.id, "LEX");
    EXPECT_EQ(p.home.latitude, 38.04f);
    EXPECT_EQ(p.home.longitude, 84.50f);
    EXPECT_EQ(p.neighbours[0].id, "SDF");
    EXPECT_EQ(p.neighbours[0].latitude, 38.25f);
    EXPECT_EQ(p.neighbours[0].longitude, 85.76f);
    EXPECT_EQ(p.neighbours[5].id, "CRW");
    EXPECT_EQ(p.neighbours[5].latitude, 38.35f);
    EXPECT_EQ(p.neighbours[5].longitude, 81.63f);
    // Entry 0 is a filler, since colours are numbered from 1. Colours 8 to 13 appear again below
    // under their own names: colour 8 is menuBackground, colour 13 textForeground.
    const int expected[14] = {0, 10, 14, 12, 13, 7, 15, 11, 1, 7, 0, 4, 15, 14};
    for (int k = 1; k <= kColourCount; ++k) EXPECT_EQ(p.colours[static_cast<std::size_t>(k)], expected[k]) << "colour " << k;
    EXPECT_EQ(p.replayDelayTicks, 18);
    EXPECT_EQ(p.textExtensions[0], "DOC");
    EXPECT_EQ(p.textExtensions[1], "TXT");
    EXPECT_EQ(p.textExtensions[2], "BUL");
    EXPECT_EQ(p.textViewMethod, 'B');
    EXPECT_EQ(p.beepMode, 'S');
    EXPECT_EQ(p.menuBackground, 1);
    EXPECT_EQ(p.popupBackground, 7);
    EXPECT_EQ(p.popupForeground, 0);
    EXPECT_EQ(p.headerBackground, 4);
    EXPECT_EQ(p.headerForeground, 15);
    EXPECT_EQ(p.textForeground, 14);
    EXPECT_EQ(p.clockAttribute, 31);
}

struct FieldCase {
    int column;
    std::string text;
    float homeLatitude, homeLongitude;
};

TEST(LoadParameters, CoordinatesAreHundredthsOfADegree) {
    // From column 4 come four characters of latitude and five of longitude, with no decimal point:
    // 380808438 parts into 3808 and 08438. In the last two rows '3 08' reads as 308 and '3A08' as
    // 3, while the longitude is still read from its own columns.
    const FieldCase cases[] = {
        {4, "380808438", 38.08f, 84.38f},
        {4, "000000000", 0.0f, 0.0f},
        {4, "999917999", 99.99f, 179.99f},
        {4, "    08438", 0.0f, 84.38f},   // an empty field is 0
        {4, "3 0808438", 3.08f, 84.38f},    // blanks inside a number are passed over
        {4, "3A0808438", 0.03f, 84.38f},    // reading stops at a letter
    };
    for (const FieldCase& c : cases) {
        ParameterRecord p = loadedFrom(withColumns(sampleRecord(), c.column, c.text) + "\r\n");
        EXPECT_EQ(p.home.latitude, c.homeLatitude) << "fields '" << c.text << "'";
        EXPECT_EQ(p.home.longitude, c.homeLongitude) << "fields '" << c.text << "'";
    }
}

struct ColourCase {
    int colour;
    std::string field;
    int expected;
};

TEST(LoadParameters, ColourFieldsAndTheirRange) {
    // Numbers over 15 come down to 15 and do not wrap round, 16 as well as 99; a blank field gives
    // 0.
    const ColourCase cases[] = {
        {1, "04", 4}, {13, "15", 15}, {5, "00", 0}, {2, "16", 15}, {7, "99", 15}, {3, "  ", 0},
    };
    for (const ColourCase& c : cases) {
        // Colour 1 starts in column 85 and colour 13 in column 109, hence 83 + 2 * colour.
        ParameterRecord p = loadedFrom(withColumns(sampleRecord(), 83 + 2 * c.colour, c.field) + "\r\n");
        EXPECT_EQ(p.colours[static_cast<std::size_t>(c.colour)], c.expected)
            << "colour " << c.colour << " field '" << c.field << "'";
    }
}

TEST(LoadParameters, MenuBackgroundGivesTheClockAttribute) {
    const struct {
        std::string field;
        int clockAttribute;
    } cases[] = {{"01", 31}, {"00", 15}, {"07", 127}, {"04", 79}};
    for (const auto& c : cases) {
        // Column 99 is colour 8, the menu background. The clock attribute is 16 * background + 15,
        // so 4 gives 79 and 7 gives 127.
        ParameterRecord p = loadedFrom(withColumns(sampleRecord(), 99, c.field) + "\r\n");
        EXPECT_EQ(p.menuBackground, std::stoi(c.field)) << c.field;
        EXPECT_EQ(p.clockAttribute, c.clockAttribute) << c.field;
    }
}

TEST(LoadParameters, MethodAndBeepCharactersAreKeptAsTheyAre) {
    // Loading neither changes the case nor replaces an unknown letter, so code that reads these
    // fields has to cope with any character.
    const struct {
        std::string fields;
        char method, beep;
    } cases[] = {{"ES", 'E', 'S'}, {"Bs", 'B', 's'}, {"XQ", 'X', 'Q'}, {"e ", 'e', ' '}};
    for (const auto& c : cases) {
        ParameterRecord p = loadedFrom(withColumns(sampleRecord(), 123, c.fields) + "\r\n");
        EXPECT_EQ(p.textViewMethod, c.method) << c.fields;
        EXPECT_EQ(p.beepMode, c.beep) << c.fields;
    }
}

TEST(LoadParameters, AShortFileReadsTheMissingCharactersAsBlanks) {
    // Seven characters hold just the id and the latitude. The clock attribute is still worked out
    // from the blank menu background: 16 * 0 + 15 = 15.
    ParameterRecord p = loadedFrom("LEX3804");
    EXPECT_EQ(p.home.id, "LEX");
    EXPECT_EQ(p.home.latitude, 38.04f);
    EXPECT_EQ(p.home.longitude, 0.0f);
    EXPECT_EQ(p.neighbours[0].id, "   ");
    EXPECT_EQ(p.neighbours[5].latitude, 0.0f);
    for (int k = 1; k <= kColourCount; ++k) EXPECT_EQ(p.colours[static_cast<std::size_t>(k)], 0) << "colour " << k;
    EXPECT_EQ(p.replayDelayTicks, 0);
    EXPECT_EQ(p.textExtensions[2], "   ");
    EXPECT_EQ(p.textViewMethod, ' ');
    EXPECT_EQ(p.beepMode, ' ');
    EXPECT_EQ(p.clockAttribute, 15);
}

TEST(LoadParameters, AnEmptyFileLoadsBlanksAndZeros) {
    ParameterRecord p = loadedFrom("");
    EXPECT_EQ(p.home.id, "   ");
    EXPECT_EQ(p.colours[8], 0);
    EXPECT_EQ(p.beepMode, ' ');
}

TEST(LoadParameters, ASecondLoadReplacesEverythingWithTheRewrittenFile) {
    HeadlessMachine headless;
    headless.directory().write("ZEPHO.PRM", sampleRecord() + "\r\n");
    ParameterRecord p;
    loadParameters(headless.machine(), p);
    ParameterRecord again;
    loadParameters(headless.machine(), again);
    EXPECT_EQ(again.home.id, p.home.id);
    EXPECT_EQ(again.colours, p.colours);

    // Twelve characters are the home station alone. What the first file put in the later fields
    // must go back to blank or 0, not linger in p.
    headless.directory().write("ZEPHO.PRM", "CMH399808300");
    loadParameters(headless.machine(), p);
    EXPECT_EQ(p.home.id, "CMH");
    EXPECT_EQ(p.home.latitude, 39.98f);
    EXPECT_EQ(p.home.longitude, 83.0f);
    EXPECT_EQ(p.neighbours[0].id, "   ");
    EXPECT_EQ(p.colours[1], 0);
    EXPECT_EQ(p.textExtensions[0], "   ");
    EXPECT_EQ(p.beepMode, ' ');
}

TEST(LoadParameters, AFileGoneSinceTheLastLoadLeavesTheParametersInUse) {
    HeadlessMachine headless;
    headless.directory().write("ZEPHO.PRM", sampleRecord() + "\r\n");
    ParameterRecord p;
    loadParameters(headless.machine(), p);
    // p holds loaded values before the file goes, so a missing file taken for an empty one would
    // show as a blank id and a menu background of 0.
    std::filesystem::remove(headless.directory().path() / "ZEPHO.PRM");
    loadParameters(headless.machine(), p);
    EXPECT_EQ(p.home.id, "LEX");
    EXPECT_EQ(p.menuBackground, 1);
}

TEST(LoadParameters, TheNameIsFoundWhateverItsCaseOnDisk) {
    HeadlessMachine headless;
    headless.directory().write("zepho.prm", sampleRecord() + "\r\n");
    ParameterRecord p;
    loadParameters(headless.machine(), p);
    EXPECT_EQ(p.home.id, "LEX");
}

}  // namespace
}  // namespace nimbra
