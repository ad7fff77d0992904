/*
 * Follows the parameter record both ways: from a line or file into ParameterText, and from there
 * back into a line and the file the other programs load. The record has no separators, so a field
 * is known by its columns alone and a wrong width would shift what comes after it. The file tests
 * work in the SetupRun's own directory and change permissions, the umask or the file size limit,
 * each of which is put back before the test goes on to its last checks.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SetupTesting.h"
#include "common/ParameterRecord.h"
#include "setup/ParameterText.h"
#include "support/FileSizeLimit.h"
#include "support/Unprivileged.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::kStoredRecord;
using testing::rowWith;
using testing::RowWatch;
using testing::SetupRun;
using testing::StoredFile;

// Where each field stands in the line (1-based columns), as the plotter reads it.
struct FieldPlace {
    std::string name;
    // The lambdas in the table capture nothing, so they convert to plain function pointers, and
    // each returns a copy of its field.
    std::string (*field)(const ParameterText&);
    // Seven cities of 12 columns (3 + 4 + 5) fill columns 1 to 84. Thirteen colours of 2 follow up
    // to 110, the delay up to 113, three extensions up to 122, then one column each for method and
    // beeps, 124 in all.
    int column;
    std::string expected;
};

void PrintTo(const FieldPlace& place, std::ostream* out) { *out << place.name; }

const FieldPlace kFieldPlaces[] = {
    {"home id", [](const ParameterText& t) { return t.home.id; }, 1, "LEX"},
    {"home latitude", [](const ParameterText& t) { return t.home.latitude; }, 4, "3804"},
    {"home longitude", [](const ParameterText& t) { return t.home.longitude; }, 8, "08450"},
    {"neighbour 1 id", [](const ParameterText& t) { return t.neighbours[0].id; }, 13, "SDF"},
    {"neighbour 1 latitude", [](const ParameterText& t) { return t.neighbours[0].latitude; }, 16, "3825"},
    {"neighbour 6 id", [](const ParameterText& t) { return t.neighbours[5].id; }, 73, "CRW"},
    {"neighbour 6 longitude", [](const ParameterText& t) { return t.neighbours[5].longitude; }, 80, "08163"},
    {"colour 1", [](const ParameterText& t) { return t.colours[1]; }, 85, "10"},
    {"colour 8", [](const ParameterText& t) { return t.colours[8]; }, 99, "01"},
    {"colour 13", [](const ParameterText& t) { return t.colours[13]; }, 109, "14"},
    {"delay", [](const ParameterText& t) { return t.replayDelayTicks; }, 111, "018"},
    {"extension 1", [](const ParameterText& t) { return t.textExtensions[0]; }, 114, "DOC"},
    {"extension 3", [](const ParameterText& t) { return t.textExtensions[2]; }, 120, "BUL"},
    {"method", [](const ParameterText& t) { return t.textViewMethod; }, 123, "B"},
    {"beeps", [](const ParameterText& t) { return t.beepMode; }, 124, "S"},
};

class FieldPlaceTest : public ::testing::TestWithParam<FieldPlace> {};

TEST_P(FieldPlaceTest, CutFromAndWrittenToItsColumns) {
    const FieldPlace& place = GetParam();
    // A file line ending in CR LF and split at the LF keeps its CR. It lies past column 124 and
    // must not get into a field.
    ParameterText text = parameterTextFromRecord(kStoredRecord + "\r");
    EXPECT_EQ(place.field(text), place.expected);
    std::string line = parameterLine(text);
    // A shorter line would make the substr below throw, so the test stops here first.
    ASSERT_EQ(line.size(), 124u);
    EXPECT_EQ(line.substr(static_cast<std::size_t>(place.column - 1), place.expected.size()), place.expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldPlaceTest, ::testing::ValuesIn(kFieldPlaces));

TEST(ParameterTextTest, RecordComesBackAsItWas) {
    EXPECT_EQ(parameterLine(parameterTextFromRecord(kStoredRecord)), kStoredRecord);
}

TEST(ParameterTextTest, ShortRecordReadsAsBlanksAndEveryFieldIsWrittenAtFullWidth) {
    // Columns 4 and 5 hold "38", and the missing rest of the latitude is filled with blanks. The
    // changed id "ab" is padded to three, so the line is 3 + 4 + 117 = 124 characters long.
    ParameterText text = parameterTextFromRecord("LEX38");
    EXPECT_EQ(text.home.latitude, "38  ");
    EXPECT_EQ(text.beepMode, " ");
    text.home.id = "ab";
    EXPECT_EQ(parameterLine(text), "ab 38  " + std::string(117, ' '));
}

TEST(ParameterTextTest, ColourValueIsTheNumberOfItsField) {
    ParameterText text;
    text.colours[1] = "04";
    text.colours[2] = "15";
    text.colours[3] = "";
    EXPECT_EQ(colourValue(text, 1), 4);
    EXPECT_EQ(colourValue(text, 2), 15);
    // An empty field, as a first run has, counts as 0.
    EXPECT_EQ(colourValue(text, 3), 0);
}

TEST(ParameterTextTest, ReadsTheFileWhenThereIsOne) {
    SetupRun setup("", StoredFile::missing);
    ParameterText text;
    EXPECT_EQ(readParameterText(setup.headless.machine(), text), StoredParameters::missing);
    EXPECT_EQ(text.home.id, "");
    // The lower-case name is found as well, so the look-up does not depend on the case of the
    // file's name.
    setup.headless.directory().write("zepho.prm", kStoredRecord + "\r\n");
    EXPECT_EQ(readParameterText(setup.headless.machine(), text), StoredParameters::read);
    EXPECT_EQ(parameterLine(text), kStoredRecord);
}

TEST(ParameterTextTest, AFileThatCannotBeReadIsToldFromAMissingOne) {
    SetupRun setup("", StoredFile::missing);
    fs::path directory = setup.headless.directory().path();
    fs::path file = setup.headless.directory().write("ZEPHO.PRM", kStoredRecord + "\r\n");
    // The directory is opened to everyone so that the other user gets as far as the file, whose
    // own mode then does the refusing.
    fs::permissions(directory, fs::perms::all);
    fs::permissions(file, fs::perms::none);
    // The superuser reads a file whatever its mode, so the call is made as an ordinary user. The
    // result is empty when no such user can be had, and the test is then skipped.
    std::optional<bool> unreadable = testing::runUnprivileged([&] {
        ParameterText text;
        return readParameterText(setup.headless.machine(), text) == StoredParameters::unreadable && text.home.id.empty();
    });
    // The mode is put back before GTEST_SKIP, which returns from the test.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    if (!unreadable) GTEST_SKIP() << "no user could be had whom the file's mode keeps out";
    EXPECT_TRUE(*unreadable);
}

TEST(ParameterTextTest, FieldsTheDialogueWouldNotWriteAreNotKept) {
    SetupRun setup("", StoredFile::missing);
    std::string record = kStoredRecord;
    record.replace(98, 2, "12");  // colour 8, a text background, above 7
    setup.headless.directory().write("ZEPHO.PRM", record + "\r\n");
    ParameterText text;
    // One bad field does not spoil the file: it still counts as read, and the neighbouring colour
    // 9 is kept.
    EXPECT_EQ(readParameterText(setup.headless.machine(), text), StoredParameters::read);
    EXPECT_EQ(text.colours[8], "");
    EXPECT_EQ(text.colours[9], parameterTextFromRecord(kStoredRecord).colours[9]);
}

TEST(WriteParameterFileTest, WritesOneLineAndEnds) {
    SetupRun setup("", StoredFile::found);
    // Toggles and colours start out different from what is expected below, so "locks 00" and the
    // 07 show that writeParameterFile set them back.
    setup.headless.machine().setLockFlags(kEntryLocks);
    setup.headless.machine().setColours(14, 1);
    setup.state.text.home.id = "abc";
    EXPECT_EQ(setup.run([](SetupState& state) { writeParameterFile(state); }), 0);
    std::string written = setup.headless.directory().read("ZEPHO.PRM");
    // The 124 columns of the record plus CR and LF.
    ASSERT_EQ(written.size(), 126u);
    EXPECT_EQ(written, "abc" + kStoredRecord.substr(3) + "\r\n");
    EXPECT_EQ(setup.headless.events().back(), "locks 00");
    EXPECT_EQ(setup.headless.textRow(1), rowWith(1, ""));
    EXPECT_EQ(setup.headless.attributeRow(1).substr(0, 2), "07") << "white on black";
}

// A file its owner could not read or write would send the plotter back to the
// missing-file screen, so the new file never takes the old one's mode.
TEST(WriteParameterFileTest, TheNewFileIsReadableAndWritableByItsOwner) {
    SetupRun setup("", StoredFile::found);
    fs::path old = setup.headless.directory().write("ZEPHO.PRM", kStoredRecord + "\r\n");
    fs::permissions(old, fs::perms::none);
    // The umask is fixed so that the result does not depend on the shell: 0666 without 022 is
    // 0644. It holds for the whole process, so it is put back right after the run.
    mode_t mask = umask(022);
    EXPECT_EQ(setup.run([](SetupState& state) { writeParameterFile(state); }), 0);
    umask(mask);
    struct stat written {};
    ASSERT_EQ(stat(old.c_str(), &written), 0);
    // The mask 07777 drops the file type bits, leaving the permissions.
    EXPECT_EQ(written.st_mode & 07777, 0644u);
}

// What the dialogue writes is what the programs read.
TEST(WriteParameterFileTest, WrittenFileLoadsBackAsTyped) {
    SetupRun setup("", StoredFile::found);
    // Fields not set here keep their stored values, so the first neighbour and colour 1 are
    // checked against the stored record below.
    ParameterText& text = setup.state.text;
    text.home = {"abc", "1000", "40000"};
    text.neighbours[5] = {"XYZ", "9999", "01000"};
    text.colours[8] = "02";
    text.colours[13] = "15";
    text.replayDelayTicks = "005";
    text.textExtensions = {"ASC", "LOG", "TXT"};
    text.textViewMethod = "E";
    text.beepMode = "Q";
    EXPECT_EQ(setup.run([](SetupState& state) { writeParameterFile(state); }), 0);

    ParameterRecord record;
    loadParameters(setup.headless.machine(), record);
    EXPECT_EQ(record.home.id, "abc");
    // Coordinates are stored in hundredths without a point: "1000" loads as 10.0 and "3825" as
    // 38.25. Most hundredths have no exact float, hence the comparison with a tolerance.
    EXPECT_FLOAT_EQ(record.home.latitude, 10.0f);
    EXPECT_FLOAT_EQ(record.home.longitude, 400.0f);
    EXPECT_EQ(record.neighbours[0].id, "SDF");
    EXPECT_FLOAT_EQ(record.neighbours[0].latitude, 38.25f);
    EXPECT_FLOAT_EQ(record.neighbours[0].longitude, 85.76f);
    EXPECT_EQ(record.neighbours[5].id, "XYZ");
    EXPECT_FLOAT_EQ(record.neighbours[5].latitude, 99.99f);
    EXPECT_FLOAT_EQ(record.neighbours[5].longitude, 10.0f);
    EXPECT_EQ(record.colours[1], 10);
    EXPECT_EQ(record.colours[8], 2);
    EXPECT_EQ(record.colours[13], 15);
    // Background 2 and foreground 15, the values typed for colours 8 and 13, give 32 + 15 = 47.
    EXPECT_EQ(record.clockAttribute, 16 * 2 + 15);
    EXPECT_EQ(record.replayDelayTicks, 5);
    EXPECT_EQ(record.textExtensions, (std::array<std::string, 3>{"ASC", "LOG", "TXT"}));
    EXPECT_EQ(record.textViewMethod, 'E');
    EXPECT_EQ(record.beepMode, 'Q');
}

TEST(WriteParameterFileTest, FailedWriteSaysSoAndKeepsTheOldFile) {
    // The script supplies the key that the failure message waits for; without it the run would not
    // get to its end status of 1.
    SetupRun setup("wait 1\nkey Enter\n", StoredFile::found);
    setup.headless.directory().write("ZEPHO.PRM", "old");
    setup.state.text.home.id = "NEW";
    RowWatch watch(setup.headless, {11, 14});
    int status = 0;
    {
        // The record needs 126 bytes, so a limit of 100 makes the write fail. The block lifts the
        // limit again before the directory is examined.
        testing::FileSizeLimit limit(100);
        status = setup.run([](SetupState& state) { writeParameterFile(state); });
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(setup.headless.directory().read("ZEPHO.PRM"), "old");
    // The message must be the only text seen on its row.
    EXPECT_EQ(watch.seen(11), std::vector<std::string>{rowWith(18, "CANNOT WRITE ZEPHO.PRM - THE OLD FILE IS KEPT")});
    EXPECT_EQ(watch.seen(14), std::vector<std::string>{rowWith(27, "Press a key or click to end")});
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(setup.headless.directory().path()))
        names.insert(entry.path().filename().string());
    // The whole directory is compared, since a temporary file left behind would show up here under
    // whatever name it has.
    EXPECT_EQ(names, (std::set<std::string>{"ZEPHO.PRM", "events.log"})) << "no temporary file is left";
}

}  // namespace
}  // namespace nimbra
