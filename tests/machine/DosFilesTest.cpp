/*
 * Exercises DosFiles on real files in temporary directories: finding names without regard to case,
 * reading, writing, deleting and searching with wildcards. Most tests put files on disk, make a
 * DosFiles for that directory and compare its answers with the directory itself. One rule runs
 * through them: an exact spelling wins, and otherwise the first match in sorted order does, so
 * that reading, deleting and listing agree on which file a name means. The cases with several
 * spellings of one name need a file system that tells upper from lower case.
 */
#include "machine/DosFiles.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"
#include "support/Unprivileged.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

// Root can read a file whatever its mode, so what a search is expected to list depends on this.
bool runningAsRoot() { return geteuid() == 0; }

// A directory is iterated in no fixed order, so the names are sorted before a test compares them.
// Comparing the whole list also shows up a file that was left behind.
std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps the order of the entries, so a comparison checks the order search gives as well as the
// names.
std::vector<std::string> entryNames(const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
    return names;
}

struct FindCase {
    std::vector<std::string> onDisk;
    std::string asked;
    std::string expected;  // the name on disk, empty for none
};

TEST(DosFilesTest, FindsNamesWhateverTheirCase) {
    // With all three spellings on disk, the one asked for exactly is found. When ZEPHO.PRM is
    // asked for and only zepho.prm and Zepho.prm exist, the second is found, because 'Z' sorts
    // before 'z'. A shorter name such as ZEPHO.PR finds nothing, and neither does an empty one.
    const FindCase cases[] = {
        {{"zepho.prm"}, "ZEPHO.PRM", "zepho.prm"},
        {{"Zepho.Prm"}, "zepho.prm", "Zepho.Prm"},
        {{"ZEPHO.PRM"}, "ZEPHO.PRM", "ZEPHO.PRM"},
        {{"zepho.prm", "Zepho.prm", "ZEPHO.PRM"}, "ZEPHO.PRM", "ZEPHO.PRM"},
        {{"zepho.prm", "Zepho.prm", "ZEPHO.PRM"}, "zepho.prm", "zepho.prm"},
        {{"zepho.prm", "Zepho.prm"}, "ZEPHO.PRM", "Zepho.prm"},
        {{"zepho.prm"}, "ZEPHO.PR", ""},
        {{"zepho.prm"}, "", ""},
    };
    for (const FindCase& c : cases) {
        // Each case has a directory of its own, as files from an earlier case could otherwise be
        // found here.
        TempDirectory directory;
        for (const std::string& name : c.onDisk) directory.write(name, "x");
        DosFiles files(directory.path());
        std::optional<fs::path> found = files.find(c.asked);
        if (c.expected.empty()) {
            EXPECT_FALSE(found) << c.asked << " found " << found.value_or("");
            EXPECT_FALSE(files.fileExists(c.asked)) << c.asked;
        } else {
            // With nothing found, value_or gives an empty path, so the check fails with a message
            // instead of reading an empty optional.
            EXPECT_EQ(found.value_or(""), directory.path() / c.expected) << c.asked;
            EXPECT_TRUE(files.fileExists(c.asked)) << c.asked;
        }
    }
}

TEST(DosFilesTest, DirectoryNamedLikeAFileIsNoFile) {
    TempDirectory directory;
    fs::create_directory(directory.path() / "X.DAT");
    DosFiles files(directory.path());
    EXPECT_FALSE(files.find("X.DAT"));
    EXPECT_FALSE(files.fileExists("X.DAT"));
    EXPECT_FALSE(files.readAll("X.DAT"));
    EXPECT_FALSE(files.readRecord("X.DAT", 4, 1));

    // A file that differs from the directory only in case is the one found.
    directory.write("x.dat", "data");
    // The directory X.DAT matches the asked spelling exactly but is passed over, so the file x.dat
    // is still reached.
    EXPECT_EQ(files.find("X.DAT").value_or(""), directory.path() / "x.dat");
    EXPECT_EQ(files.readAll("X.DAT").value_or(""), "data");
}

TEST(DosFilesTest, NameWithAPathIsUsedAsGiven) {
    TempDirectory directory;
    directory.write("sub/Data.Dat", "inside");
    DosFiles files(directory.path());
    EXPECT_EQ(files.readAll("sub/DATA.DAT").value_or(""), "inside");
    EXPECT_TRUE(files.fileExists("sub/data.dat"));
    // An absolute path works as well, and its last part is still matched in either case.
    EXPECT_TRUE(files.fileExists((directory.path() / "sub" / "DATA.DAT").string()));
    EXPECT_FALSE(files.fileExists("SUB/DATA.DAT")) << "only the last part is looked up without regard to case";
    EXPECT_FALSE(files.fileExists("sub/"));
    // No file has this name yet, so the spelling asked for is kept.
    EXPECT_EQ(files.pathForWriting("sub/NEW.TXT"), directory.path() / "sub" / "NEW.TXT");
    // Data.Dat exists, so its own spelling comes back; a write then replaces that file rather than
    // adding a second one beside it.
    EXPECT_EQ(files.pathForWriting("sub/data.dat"), directory.path() / "sub" / "Data.Dat");
}

TEST(DosFilesTest, UnreadableFileDoesNotExist) {
    TempDirectory directory;
    // The directory is opened to everyone so that the file's own mode is what keeps the other user
    // out. Reading OPEN.TXT below shows that the directory can be reached; without it, an
    // unreachable directory would pass for a hidden file.
    fs::permissions(directory.path(), fs::perms::all);
    fs::path path = directory.write("LOCKED.DAT", "secret");
    fs::permissions(path, fs::perms::none);
    directory.write("OPEN.TXT", "for all");
    // The checks are joined into one bool that comes back in the optional. An empty optional means
    // they could not be run as another user, and the test is then skipped.
    std::optional<bool> unseen = testing::runUnprivileged([&] {
        DosFiles files(directory.path());
        return files.fileExists("OPEN.TXT") && !files.fileExists("LOCKED.DAT") && !files.readAll("LOCKED.DAT") &&
               files.search("*.DAT", 0).empty();
    });
    if (!unseen) GTEST_SKIP() << "no user could be had whom the file's mode keeps out";
    EXPECT_TRUE(*unseen);
}

TEST(DosFilesTest, ReadsFixedLengthRecordsPaddedWithBlanks) {
    TempDirectory directory;
    directory.write("ZEPTOL.PRM", "ABCDEFGHIJ");
    DosFiles files(directory.path());
    struct Case {
        int length, number;
        std::optional<std::string> expected;
    };
    // Records count from 1, and record n starts at byte (n - 1) * length. For length 4, record 3
    // starts at byte 8, finds only "IJ" and is filled up with two blanks; record 4 lies past the
    // end and is all blanks. A number or length of 0 gives no value at all.
    const Case cases[] = {
        {4, 1, "ABCD"}, {4, 2, "EFGH"}, {4, 3, "IJ  "}, {4, 4, "    "}, {16, 1, "ABCDEFGHIJ      "},
        {4, 0, std::nullopt}, {0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.readRecord("zeptol.prm", c.length, c.number), c.expected)
            << "length " << c.length << ", record " << c.number;
    }
    // A missing file gives no value, which keeps it apart from a record past the end of a file
    // that exists.
    EXPECT_FALSE(files.readRecord("MISSING.PRM", 4, 1));
}

TEST(DosFilesTest, ReadAllKeepsEveryByte) {
    TempDirectory directory;
    // The length of 7 is needed because of the zero byte. The bytes 0x1A, carriage return and line
    // feed are there because a reader in text mode might stop at them or change them.
    const std::string bytes("A\0B\x1a\r\n\xff", 7);
    directory.write("TEXT.DAT", bytes);
    DosFiles files(directory.path());
    EXPECT_EQ(files.readAll("text.dat"), bytes);
    EXPECT_FALSE(files.readAll("NONE.DAT"));
}

TEST(DosFilesTest, OpenPiecesGivesEveryByte) {
    TempDirectory directory;
    const std::string bytes("A\0B\x1a\r\n\xff", 7);
    directory.write("TEXT.DAT", bytes);
    directory.write("EMPTY.DAT", "");
    fs::create_directory(directory.path() / "SUB.DAT");
    DosFiles files(directory.path());
    std::optional<FilePieces> pieces = files.openPieces("text.dat");
    ASSERT_TRUE(pieces);
    // The size is known before anything has been read.
    EXPECT_EQ(pieces->size(), bytes.size());
    // One call is enough here to bring in all seven bytes and reach the end.
    ASSERT_TRUE(pieces->readMore(0));
    EXPECT_EQ(pieces->text(), bytes);
    EXPECT_TRUE(pieces->atEnd());
    std::optional<FilePieces> empty = files.openPieces("EMPTY.DAT");
    ASSERT_TRUE(empty);
    // An empty file opens, but its first read reports that there is nothing more. A missing file
    // does not open at all.
    EXPECT_FALSE(empty->readMore(0));
    EXPECT_TRUE(empty->text().empty());
    EXPECT_FALSE(files.openPieces("NONE.DAT"));
    EXPECT_FALSE(files.openPieces("SUB.DAT")) << "a directory is no file to read";
}

TEST(DosFilesTest, WriteLinesEndsLinesWithCarriageReturnAndLineFeed) {
    TempDirectory directory;
    DosFiles files(directory.path());
    // The last line gets its ending too, and an empty line becomes a bare carriage return and line
    // feed.
    ASSERT_TRUE(files.writeLines("NEW.TXT", {"A", "", "BC"}));
    EXPECT_EQ(directory.read("NEW.TXT"), "A\r\n\r\nBC\r\n");
    EXPECT_EQ(namesIn(directory.path()), std::vector<std::string>{"NEW.TXT"}) << "no temporary left behind";
}

TEST(DosFilesTest, WriteReplacesTheFileFoundAndKeepsItsPermissions) {
    TempDirectory directory;
    fs::path old = directory.write("zepho.prm", "old contents");
    // A mode with group read but nothing for others is set, so that the test can see it carried
    // over to the new contents.
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    DosFiles files(directory.path());
    ASSERT_TRUE(files.writeBytes("ZEPHO.PRM", "new"));
    EXPECT_EQ(directory.read("zepho.prm"), "new");
    // The write asked for ZEPHO.PRM, yet the directory must still hold one file under its old
    // spelling.
    EXPECT_EQ(namesIn(directory.path()), std::vector<std::string>{"zepho.prm"});
    EXPECT_EQ(fs::status(old).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(DosFilesTest, FailedWriteLeavesNothingBehind) {
    TempDirectory directory;
    // A directory stands where the second write wants its file. The first write fails for another
    // reason: its directory does not exist.
    fs::create_directory(directory.path() / "OLD.TXT");
    DosFiles files(directory.path());
    EXPECT_FALSE(files.writeLines("MISSING/X.TXT", {"line"}));
    EXPECT_FALSE(files.writeLines("OLD.TXT", {"line"}));
    EXPECT_TRUE(fs::is_directory(directory.path() / "OLD.TXT"));
    EXPECT_EQ(namesIn(directory.path()), std::vector<std::string>{"OLD.TXT"});
}

TEST(DosFilesTest, FailedWriteKeepsTheOldFile) {
    TempDirectory directory;
    directory.write("1RADAR0.IMG", "old frame");
    DosFiles files(directory.path());
    // Starts as true, so that the false expected below can only come from writeBytes.
    bool written = true;
    {
        // With at most 1000 bytes allowed in a file, the 5000 bytes cannot be written in full. The
        // old frame survives only if the new contents do not go straight into the old file. The
        // inner block keeps the limit to this one write.
        testing::FileSizeLimit limit(1000);
        written = files.writeBytes("1RADAR0.IMG", std::string(5000, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(directory.read("1RADAR0.IMG"), "old frame");
    EXPECT_EQ(namesIn(directory.path()), std::vector<std::string>{"1RADAR0.IMG"});
}

// A delete removes the one file `find` opens by the name, never another spelling of
// it; a file whose mode lets no one write it is kept, even for root.
TEST(DosFilesTest, DeleteFileRemovesExactlyTheFileTheNameOpens) {
    const struct {
        std::vector<std::string> onDisk;
        std::string asked;
        DeleteOutcome outcome;
        std::vector<std::string> left;
    } cases[] = {
        {{"B.DAT", "b.dat", "B.Dat"}, "B.DAT", DeleteOutcome::deleted, {"B.Dat", "b.dat"}},
        {{"B.DAT", "b.dat", "B.Dat"}, "b.dat", DeleteOutcome::deleted, {"B.DAT", "B.Dat"}},
        {{"b.dat", "B.Dat"}, "B.DAT", DeleteOutcome::deleted, {"b.dat"}},
        {{"zepho40.doc"}, "ZEPHO40.DOC", DeleteOutcome::deleted, {}},
        {{"STORM.DAT"}, "STORM1DAT", DeleteOutcome::missing, {"STORM.DAT"}},
        {{"3RADAR0.IMG"}, "3RADAR?.IMG", DeleteOutcome::missing, {"3RADAR0.IMG"}},
        {{"A.DAT"}, "", DeleteOutcome::missing, {"A.DAT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        TempDirectory directory;
        for (const std::string& name : c.onDisk) directory.write(name, name);
        EXPECT_EQ(DosFiles(directory.path()).deleteFile(c.asked).outcome, c.outcome);
        EXPECT_EQ(namesIn(directory.path()), c.left);
    }
}

TEST(DosFilesTest, ReadOnlyFilesAreNotDeleted) {
    const struct {
        fs::perms mode;
        bool readOnly;
    } cases[] = {
        {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
        {fs::perms::none, true},
        {fs::perms::owner_read | fs::perms::owner_write, false},
    };
    for (const auto& c : cases) {
        // The mode is printed in decimal, so 0444 appears in a failure message as 292.
        SCOPED_TRACE(static_cast<int>(c.mode));
        TempDirectory directory;
        fs::path path = directory.write("KEEP.DAT", "x");
        fs::permissions(path, c.mode);
        DosFiles files(directory.path());
        EXPECT_EQ(files.isReadOnly("keep.dat"), c.readOnly);
        DeleteResult result = files.deleteFile("KEEP.DAT");
        // On POSIX systems, removing a file takes write permission on its directory, not on the
        // file. The system would therefore allow this delete, and the refusal has to come from
        // deleteFile itself.
        EXPECT_EQ(result.outcome, c.readOnly ? DeleteOutcome::readOnly : DeleteOutcome::deleted);
        EXPECT_EQ(fs::exists(path), c.readOnly);
        std::vector<DirectoryEntry> entries = files.search("*.DAT", 0);
        // A search leaves out files that cannot be read, so the file with no permissions is listed
        // only when root runs the test.
        bool readable = runningAsRoot() || (c.mode & fs::perms::owner_read) != fs::perms::none;
        if (c.readOnly && readable) {
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].attributes, kAttributeArchive | kAttributeReadOnly);
        }
    }
}

TEST(DosFilesTest, NameOnDiskIsTheSpellingOfTheFileFound) {
    TempDirectory directory;
    directory.write("zepho40.doc", "help");
    fs::create_directory(directory.path() / "sub");
    directory.write("sub/Notes.Txt", "notes");
    DosFiles files(directory.path());
    EXPECT_EQ(files.nameOnDisk("ZEPHO40.DOC"), "zepho40.doc");
    EXPECT_EQ(files.nameOnDisk("zepho40.doc"), "zepho40.doc");
    // The directory part comes back as given; only the last part takes the spelling on disk.
    EXPECT_EQ(files.nameOnDisk("sub/NOTES.TXT"), "sub/Notes.Txt");
    // A name that finds no file is returned unchanged.
    EXPECT_EQ(files.nameOnDisk("MISSING.DOC"), "MISSING.DOC");
}

TEST(DosFilesTest, SearchListsOnlyShortRegularFilesInUpperCase) {
    TempDirectory directory;
    // Four of these must stay out of a search for *.DAT: longname.data has an extension of four
    // letters, .hidden.dat has nothing before its first period, "my file.dat" has a blank, and
    // NOTE.TXT has another extension.
    for (const char* name : {"C1.DAT", "b.dat", "AB.DAT", "longname.data", ".hidden.dat", "my file.dat", "NOTE.TXT"}) {
        directory.write(name, "1");
    }
    fs::create_directory(directory.path() / "X.DAT");
    DosFiles files(directory.path());
    EXPECT_EQ(entryNames(files.search("*.DAT", 0)), (std::vector<std::string>{"AB.DAT", "B.DAT", "C1.DAT"}));
    // Asking for directories adds them to the files; it does not replace the files. The pattern
    // may be in lower case.
    EXPECT_EQ(entryNames(files.search("*.dat", kAttributeDirectory)),
              (std::vector<std::string>{"AB.DAT", "B.DAT", "C1.DAT", "X.DAT"}));
    EXPECT_TRUE(files.search("*.IMG", 0).empty());
    EXPECT_TRUE(files.search("", 0).empty());
}

// Every file is an entry of its own, and the name each is listed under opens that
// very file: the upper-case name for the one `find` opens by it, the spelling on disk
// for the others.
TEST(DosFilesTest, SearchListsEveryFileUnderANameThatOpensIt) {
    TempDirectory directory;
    directory.write("b.dat", "lower");
    directory.write("B.DAT", "upper!");
    directory.write("B.Dat", "mixed");
    directory.write("c.Dat", "12");
    directory.write("c.dat", "1");
    directory.write("e.dat", "only");
    fs::create_directory(directory.path() / "D.DAT");
    directory.write("d.dat", "file");
    DosFiles files(directory.path());
    std::vector<DirectoryEntry> entries = files.search("*.DAT", kAttributeDirectory);
    // c.Dat sorts before c.dat, so it is the one listed as C.DAT, while c.dat keeps its own
    // spelling. The directory takes the name D.DAT, which leaves d.dat for the file. The indexes
    // used further down rely on this exact order.
    ASSERT_EQ(entryNames(entries),
              (std::vector<std::string>{"B.DAT", "B.Dat", "b.dat", "C.DAT", "c.dat", "D.DAT", "d.dat", "E.DAT"}));
    for (const DirectoryEntry& entry : entries) {
        // A directory has no contents to compare, and reading D.DAT would open the file d.dat
        // instead.
        if (entry.attributes & kAttributeDirectory) continue;
        std::optional<std::string> contents = files.readAll(entry.name);
        // The sizes tell the files apart: B.DAT has 6 bytes against 5 for its other spellings, and
        // c.Dat has 2 against 1 for c.dat.
        EXPECT_EQ(contents.value_or("").size(), entry.size) << entry.name;
    }
    EXPECT_EQ(files.readAll("C.DAT").value_or(""), "12") << "the first spelling in sorted order";
    EXPECT_EQ(entries[5].attributes, kAttributeDirectory);
    EXPECT_EQ(entries[6].attributes, kAttributeArchive);
}

TEST(DosFilesTest, SearchGivesSizes) {
    TempDirectory directory;
    directory.write("EMPTY.DAT", "");
    directory.write("SOME.DAT", std::string(12345, '7'));
    DosFiles files(directory.path());
    std::vector<DirectoryEntry> entries = files.search("*.DAT", 0);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].size, 0u);
    EXPECT_EQ(entries[1].size, 12345u);
}

TEST(DosFilesTest, SizeOverFourGibibytesIsClamped) {
    TempDirectory directory;
    fs::path path = directory.write("HUGE.DAT", "");
    std::error_code error;
    // Setting the length writes no data, so the file takes hardly any space where sparse files are
    // supported.
    fs::resize_file(path, (std::uintmax_t{1} << 32) + 10, error);
    if (error) GTEST_SKIP() << "this file system cannot hold a sparse file of 4 GiB: " << error.message();
    DosFiles files(directory.path());
    std::vector<DirectoryEntry> entries = files.search("HUGE.DAT", 0);
    ASSERT_EQ(entries.size(), 1u);
    // Cut to 32 bits, the size 2^32 + 10 would become 10; the entry must hold the largest 32-bit
    // value instead.
    EXPECT_EQ(entries[0].size, 0xFFFFFFFFu);
}

TEST(DosFilesTest, SearchGivesLocalDateAndTimeInTwoSecondSteps) {
    struct Case {
        int set[6];
        int expected[6];
    };
    // Odd seconds go down to the even one before, so 31 becomes 30 and 59 becomes 58. Outside 1980
    // to 2107 the whole moment is replaced, not just the year: noon on 1 June 1975 becomes
    // midnight on 1 January 1980.
    const Case cases[] = {
        {{2001, 1, 9, 8, 5, 31}, {2001, 1, 9, 8, 5, 30}},
        {{2001, 1, 9, 8, 5, 30}, {2001, 1, 9, 8, 5, 30}},
        {{1999, 12, 31, 23, 59, 59}, {1999, 12, 31, 23, 59, 58}},
        {{1975, 6, 1, 12, 0, 0}, {1980, 1, 1, 0, 0, 0}},
        {{2120, 6, 1, 12, 0, 0}, {2107, 12, 31, 23, 59, 58}},
    };
    for (const Case& c : cases) {
        TempDirectory directory;
        fs::path path = directory.write("DATED.DAT", "x");
        ASSERT_TRUE(testing::setModificationTime(path, c.set[0], c.set[1], c.set[2], c.set[3], c.set[4], c.set[5]));
        std::vector<DirectoryEntry> entries = DosFiles(directory.path()).search("DATED.DAT", 0);
        ASSERT_EQ(entries.size(), 1u);
        const DirectoryEntry& e = entries[0];
        EXPECT_EQ((std::vector<int>{e.year, e.month, e.day, e.hour, e.minute, e.second}),
                  (std::vector<int>(c.expected, c.expected + 6)))
            << "set " << c.set[0] << "-" << c.set[1] << "-" << c.set[2] << " " << c.set[3] << ":" << c.set[4] << ":"
            << c.set[5];
    }
}

TEST(DosFilesTest, SearchGivesAttributes) {
    TempDirectory directory;
    directory.write("PLAIN.DAT", "x");
    fs::create_directory(directory.path() / "SUB.DAT");
    DosFiles files(directory.path());
    std::vector<DirectoryEntry> entries = files.search("*.DAT", kAttributeDirectory);
    ASSERT_EQ(entryNames(entries), (std::vector<std::string>{"PLAIN.DAT", "SUB.DAT"}));
    EXPECT_EQ(entries[0].attributes, kAttributeArchive);
    EXPECT_EQ(entries[1].attributes, kAttributeDirectory);
    // A directory is listed with size 0, whatever size the file system reports for it.
    EXPECT_EQ(entries[1].size, 0u);
}

// Root may write such a file, but its mode says it is to be kept: read-only for root too.
TEST(DosFilesTest, FileWeCannotWriteIsReadOnly) {
    TempDirectory directory;
    fs::path locked = directory.write("LOCKED.DAT", "x");
    fs::permissions(locked, fs::perms::owner_read);
    std::vector<DirectoryEntry> entries = DosFiles(directory.path()).search("LOCKED.DAT", 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].attributes, kAttributeArchive | kAttributeReadOnly);
}

// The part before the period and the extension are compared separately, without regard to case. A
// name that does not fit eight and three matches no pattern here, not even *.*.
TEST(DosFilesTest, WildcardsFollowTheOldFieldRules) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"3RADAR0.IMG", "?RADAR0.IMG", true},  {"RADAR0.IMG", "?RADAR0.IMG", false},
        {"3RADAR0.IMG", "3RADAR?.IMG", true},  {"3RADAR10.IMG", "3RADAR?.IMG", false},
        {"3radar0.img", "3RADAR?.IMG", true},  {"3RADAR0.IMG", "3radar?.img", true},
        {"B.DAT", "*.DAT", true},              {"B.DATA", "*.DAT", false},
        {"B", "*.DAT", false},                 {"B.DA", "*.DAT", false},
        {"ABCDEFGH.DAT", "*.DAT", true},       {"NOTES.TXT", "*.TXT", true},
        {"NOTES.TXT", "*.*", true},            {"NOTES", "*.*", true},
        {"NOTES", "*", true},                  {"NOTES.TXT", "*", false},
        {"NOTES", "*.", true},                 {"B.DA", "*.DA?", true},
        {"B", "B???????.???", true},           {"AB.DAT", "A*X.DAT", true},
        {"ZEPHO.PRM", "ZEPHO.PRM", true},      {"ZEPHO.PRM", "ZEPHO.PR", false},
        {"ZEPHO.PRM", "ZEPHOPRM.OLD", false},  {"ZEPHOPRM.OLD", "ZEPHOPRMX.OLD", true},
        {"my file.dat", "*.DAT", false},       {"longname.data", "*.*", false},
        {".hidden", "*.*", false},             {"ABCDEFGHI.DAT", "*.DAT", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DosFiles::matchesPattern(c.name, c.pattern), c.matches) << c.name << " against " << c.pattern;
    }
}

TEST(DosFilesTest, ShortNamesFitEightAndThree) {
    struct Case {
        const char* name;
        bool isShort;
    };
    // A name has one to eight characters, then optionally a period and one to three more. A period
    // with nothing after it is refused, as is a second one. The two names made of punctuation fill
    // all eight places with signs that are allowed, whereas a blank, a plus, a slash and a byte
    // above 0x7F are not.
    const Case cases[] = {
        {"ZEPHO.PRM", true},     {"zepho.prm", true},    {"A", true},           {"ABCDEFGH.ABC", true},
        {"ABCDEFGHI", false},    {"A.ABCD", false},      {"", false},           {".DAT", false},
        {"A.", false},           {"A.B.C", false},       {"MY FILE.DAT", false}, {"A+B.DAT", false},
        {"!#$%&'()", true},      {"-@^_`{}~.~", true},   {"\xe9.DAT", false},   {"A/B", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DosFiles::isShortName(c.name), c.isShort) << '"' << c.name << '"';
}

}  // namespace
}  // namespace nimbra
