// zepho --render: the picture without the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/PngReader.h"
#include "machine/StandardColours.h"
#include "support/FileSizeLimit.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"
#include "support/Unprivileged.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ParameterFields;
using testing::ProgramRunResult;

// Runs the built zepho as a process of its own in a temporary directory, so a test sees just its
// status, its standard error and the files it leaves. SetUp writes a data file but no ZEPHO.PRM:
// the tests write that themselves, since some need it to be missing.
class BatchRender : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running as well.
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
        // Level 4 (colour 13) a degree and a half east of home; captions in colour 15.
        directory.write("storm.dat", "030588\r\n3803304\r\n");
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }
    // The temporary directory is the program's working directory, so relative names in the
    // arguments refer to files in it.
    ProgramRunResult render(const std::vector<std::string>& arguments) {
        return testing::runPlain(zepho(), directory.path(), arguments);
    }
    fs::path output() const { return directory.path() / "out.png"; }

    testing::TempDirectory directory;
};

// True when a pixel of text cell (row, column) of the picture has the colour.
bool cellHas(const PngImage& image, int row, int column, int colour) {
    // Cells are 8 pixels wide and 14 high and count from 1, so cell (22, 5) covers x 32 to 39 and
    // y 294 to 307. One matching pixel is enough: this tells that something in that colour stands
    // in the cell, not which letter it is.
    for (int y = (row - 1) * 14; y < row * 14; ++y)
        for (int x = (column - 1) * 8; x < column * 8; ++x)
            if (image.at(x, y) == kStandardPalette[colour]) return true;
    return false;
}

TEST_F(BatchRender, DrawsTheFullViewWithTitleAndCaptionsButNoPrompt) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    ProgramRunResult result = render({"--render=out.png", "storm.dat"});
    ASSERT_EQ(result.status, 0) << result.errors;
    // A render that succeeds says nothing on standard error.
    EXPECT_EQ(result.errors, "");
    std::optional<PngImage> image = readPng(output().string());
    // This must be an ASSERT, since the lines below dereference the image.
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 640);
    ASSERT_EQ(image->height, 350);
    EXPECT_EQ(image->at(383, 175), kStandardPalette[3]);  // home
    EXPECT_EQ(image->at(0, 200), kStandardPalette[5]);    // outer frame
    // 19 pixels for 1.5 degrees, so the full view has a scale of about 12.7 pixels a degree.
    EXPECT_EQ(image->at(383 + 19, 175), kStandardPalette[13]);  // the echo 1.5 degrees east
    EXPECT_TRUE(cellHas(*image, 22, 5, 15));               // "NIMBRA"
    // The title begins with a blank, so column 35 is the first one with a letter in it.
    EXPECT_TRUE(cellHas(*image, 1, 35, 15));               // " STORM.DAT " from column 34
    // The interactive program puts its prompt in this row in colour 15; the comparison of all
    // views below finds it at column 24. A render waits for no key and must leave these cells
    // without that colour.
    for (int column = 23; column <= 58; ++column)
        EXPECT_FALSE(cellHas(*image, 25, column, 15)) << "prompt at column " << column;
}

TEST_F(BatchRender, DrawsAMagnifiedView) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    // The file on disk is storm.dat, so this also checks that a name in capitals finds it.
    ProgramRunResult result = render({"--render=out.png", "--view=4", "STORM.DAT"});
    ASSERT_EQ(result.status, 0) << result.errors;
    std::optional<PngImage> image = readPng(output().string());
    ASSERT_TRUE(image.has_value());
    // A magnified view has home in the middle of the picture, x 320 of 640, where the full view
    // has it at x 383.
    EXPECT_EQ(image->at(320, 175), kStandardPalette[3]);
    EXPECT_EQ(image->at(360, 175), kStandardPalette[3]);  // the home dot is about 48 pixels across
    // In the full view this same pixel belongs to the outer frame and has colour 5.
    EXPECT_EQ(image->at(0, 200), kStandardPalette[0]);    // no frames
}

// Each view rendered is the picture the program shows for that view, pixel for pixel,
// but for the prompt row (row 25, from y 336) that asks for a key: the full view of a
// first plot with its captions, the magnified views with the title alone. An echo in
// view 1 lies where the captions would stand.
TEST_F(BatchRender, EachViewIsThePictureTheProgramShowsForIt) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    // This replaces the file from SetUp, with three echoes instead of one and no date line before
    // them.
    directory.write("storm.dat", "3803304\r\n3094163\r\n3803454\r\n");
    for (int view = 0; view <= 4; ++view) {
        SCOPED_TRACE("view " + std::to_string(view));
        std::string steps;
        // View 0 is on the screen without a key. The others are picked by keys: view 3 takes
        // Enter, Down, Down, Enter, and view 1 takes Enter twice.
        if (view > 0) {
            steps = "key Enter\n";
            for (int i = 1; i < view; ++i) steps += "key Down\n";
            steps += "key Enter\n";
        }
        ProgramRunResult shown = testing::runScripted(zepho(), directory.path(), steps + "snap shown\n", {"storm.dat"});
        // 3 is the expected end here: the script runs out after the snapshot while the program
        // still waits for a key.
        ASSERT_EQ(shown.status, 3) << shown.errors;
        ProgramRunResult rendered = render({"--render=out.png", "--view=" + std::to_string(view), "storm.dat"});
        ASSERT_EQ(rendered.status, 0) << rendered.errors;
        std::optional<PngImage> screen = readPng((shown.snapshots / "shown.png").string());
        std::optional<PngImage> picture = readPng(output().string());
        ASSERT_TRUE(screen.has_value() && picture.has_value());
        // Equal sizes are asserted first because the loop below reads both pictures at the same
        // coordinates.
        ASSERT_EQ(screen->width, picture->width);
        ASSERT_EQ(screen->height, picture->height);
        // Only the first differing pixel is remembered, the topmost and in its row the leftmost,
        // so a mismatch gives one message with a count rather than one for each pixel.
        int differing = 0, firstX = -1, firstY = -1;
        // 24 rows of 14 pixels end at y 335, just above the prompt row.
        for (int y = 0; y < 24 * 14; ++y)
            for (int x = 0; x < screen->width; ++x)
                if (!(screen->at(x, y) == picture->at(x, y)) && differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(differing, 0) << "first at x " << firstX << ", y " << firstY;
        EXPECT_EQ(cellHas(*picture, 22, 5, 15), view == 0) << "the caption NIMBRA";
        // The screen must really hold a prompt; this shows that the row left out of the comparison
        // does differ for that reason.
        EXPECT_TRUE(cellHas(*screen, 25, 24, 15)) << "the prompt of the program's own screen";
    }
}

// A data file is named as it was given, whatever case the lookup takes it in.
TEST_F(BatchRender, MissingInputsAreNamedAndNothingIsWritten) {
    // The first case has its data file and lacks only the parameters; the other two have the
    // parameters and lack the data file.
    const struct {
        bool parameters;
        std::string dataFile, named;
    } cases[] = {{false, "storm.dat", "ZEPHO.PRM"},
                 {true, "nothere.dat", "zepho: nothere.dat: no such data file\n"},
                 {true, "--x", "zepho: --x: no such data file\n"}};
    for (const auto& c : cases) {
        // The cases share one directory, so the parameter file is removed each time and written
        // again only where the case wants it.
        fs::remove(directory.path() / "ZEPHO.PRM");
        if (c.parameters) directory.write("ZEPHO.PRM", ParameterFields().file());
        // The "--" ends the options, so "--x" is looked up as a data file instead of being refused
        // as an option.
        ProgramRunResult result = render({"--render=out.png", "--", c.dataFile});
        // A missing input gives 1; 2 is kept for a command line that is itself malformed.
        EXPECT_EQ(result.status, 1) << c.named;
        EXPECT_NE(result.errors.find(c.named), std::string::npos) << result.errors;
        // One newline means one message, with no second complaint following from the first.
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_FALSE(fs::exists(output())) << c.named;
    }
}

// A picture that cannot be written is named with the system's reason, and nothing is
// left of it; a directory given for a picture is pointed to the form that draws into it.
// The file size limit stands in for a full disk, and binds root too.
TEST_F(BatchRender, AFailedWriteSaysWhyAndLeavesNoPicture) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    directory.write("afile", "not a directory");
    fs::create_directory(directory.path() / "pics");
    // A trailing slash makes the output a directory to draw into, which is made if it is absent;
    // without the slash it names the picture. So "pics" fails because a directory is in the way,
    // "afile/" because a file is, and "many/" gets its directory before the picture in it,
    // storm.png, fails.
    const struct {
        std::string output;
        bool limited;
        std::string errors;
    } cases[] = {
        {"pics", false, "zepho: cannot write pics: Is a directory; to draw into it, give --render=pics/\n"},
        {"no/out.png", false, "zepho: cannot write no/out.png: No such file or directory\n"},
        {"afile/out.png", false, "zepho: cannot write afile/out.png: Not a directory\n"},
        {"afile/", false, "zepho: cannot make the directory afile/: File exists\n"},
        {"out.png", true, "zepho: cannot write out.png: File too large\n"},
        {"many/", true, "zepho: cannot write many/storm.png: File too large\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        std::optional<testing::FileSizeLimit> limit;
        // The picture has to take more than 4096 bytes for the limited cases to fail as expected.
        if (c.limited) limit.emplace(4096);
        ProgramRunResult result = render({"--render=" + c.output, "storm.dat"});
        // The limit is lifted as soon as the run is over, before the test goes on.
        limit.reset();
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errors, c.errors);
        // A partly written picture would count as existing, so these checks also cover what a
        // broken-off write leaves behind.
        EXPECT_FALSE(fs::exists(directory.path() / "out.png"));
        EXPECT_FALSE(fs::exists(directory.path() / "many" / "storm.png"));
    }
}

// A data file the user may not read is named with the system's reason.
TEST_F(BatchRender, AnUnreadableDataFileIsNamedWithTheReason) {
    // Another user must be able to enter the directory and write to it; otherwise the run could
    // fail on the directory instead of on locked.dat.
    fs::permissions(directory.path(), fs::perms::all);
    directory.write("ZEPHO.PRM", ParameterFields().file());
    fs::permissions(directory.write("locked.dat", "3803304\r\n"), fs::perms::none);
    // Root can read a file whatever its mode, so the render runs as a user whom the mode does keep
    // out. The answer comes back as one value, and an empty one means that no such user was to be
    // had, which skips the test.
    std::optional<bool> refused = testing::runUnprivileged([&] {
        ProgramRunResult result = render({"--render=out.png", "locked.dat"});
        return result.status == 1 && result.errors == "zepho: locked.dat: cannot be read: Permission denied\n";
    });
    if (!refused) GTEST_SKIP() << "no user could be had whom the file's mode keeps out";
    EXPECT_TRUE(*refused);
    EXPECT_FALSE(fs::exists(output()));
}

TEST_F(BatchRender, AMalformedCommandLineIsRefused) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    // Views go from 0 to 4. "12" would pass if only its first digit were read. The last two cases
    // lack a data file and a name for the picture.
    const std::vector<std::vector<std::string>> cases = {
        {"--render=out.png", "--view=5", "storm.dat"}, {"--render=out.png", "--view=x", "storm.dat"},
        {"--render=out.png", "--view=", "storm.dat"},  {"--render=out.png", "--view=-1", "storm.dat"},
        {"--render=out.png", "--view=12", "storm.dat"}, {"--render=out.png"},
        {"--render=", "storm.dat"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        ProgramRunResult result = render(arguments);
        EXPECT_EQ(result.status, 2) << arguments[1];
        EXPECT_FALSE(result.errors.empty()) << arguments[1];
        EXPECT_FALSE(fs::exists(output())) << arguments[1];
    }
}

// A data file of its own for number k: a level-4 echo at a place of its own.
std::string stormNumber(int k) {
    // For k = 1 the last line is 37073034, from 3707, 303 and the level 4. Two different numbers
    // give different files, and up to k = 233 the middle part keeps its three digits and the line
    // its length.
    return "030588\r\n3803304\r\n" + std::to_string(3700 + k * 7) + std::to_string(300 + k * 3) + "4\r\n";
}

TEST_F(BatchRender, ADirectoryGetsEachFilesPictureAsASingleRenderDrawsIt) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    fs::create_directory(directory.path() / "archive");
    // The names cover a plain one, one in a subdirectory with its extension in capitals, and one
    // without an extension. Their stems must all differ, since a picture is named after the stem.
    // With the 16 added below there are 19 files.
    std::vector<std::string> files = {"storm.dat", "archive/night.DAT", "plain"};
    for (int k = 0; k < 16; ++k) {
        files.push_back("s" + std::to_string(k) + ".dat");
        directory.write(files.back(), stormNumber(k));
    }
    directory.write("archive/night.DAT", stormNumber(40));
    directory.write("plain", stormNumber(41));
    // View 0 adds nothing to a picture's name, while view 3 turns storm.png into storm-v3.png.
    const struct {
        std::string view;
        std::string suffix;
    } cases[] = {{"--view=0", ""}, {"--view=3", "-v3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        // Pictures left from the previous view would spoil the count below; removing the directory
        // also makes the program create it again.
        fs::remove_all(directory.path() / "pictures");
        std::vector<std::string> arguments = {"--render=pictures/", c.view};
        arguments.insert(arguments.end(), files.begin(), files.end());
        ProgramRunResult batch = render(arguments);
        ASSERT_EQ(batch.status, 0) << batch.errors;
        EXPECT_EQ(batch.errors, "") << "no progress line when standard error is no terminal";
        // An exact count also catches stray files, such as a temporary one left beside the
        // pictures.
        EXPECT_EQ(std::distance(fs::directory_iterator(directory.path() / "pictures"), fs::directory_iterator()),
                  static_cast<std::ptrdiff_t>(files.size()));
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            ProgramRunResult single = render({"--render=single.png", c.view, file});
            ASSERT_EQ(single.status, 0) << single.errors;
            // Folder and extension are dropped: archive/night.DAT in view 3 becomes night-v3.png.
            std::string name = fs::path(file).stem().string() + c.suffix + ".png";
            std::string picture = directory.read("pictures/" + name);
            // Two empty files would compare equal, so an empty picture is ruled out first.
            EXPECT_FALSE(picture.empty()) << name;
            // The plain comparison inside EXPECT_TRUE keeps the bytes of two pictures out of the
            // failure message, where EXPECT_EQ would print them.
            EXPECT_TRUE(picture == directory.read("single.png")) << name << " differs from a single render";
        }
    }
}

TEST_F(BatchRender, FilesThatCannotBeDrawnAreReportedAndTheOthersAreStillDrawn) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    directory.write("good.dat", stormNumber(1));
    directory.write("also.dat", stormNumber(2));
    // This directory is named like a data file: the name is found, but there is no data to read.
    fs::create_directories(directory.path() / "folder.dat");
    fs::create_directories(directory.path() / "b");
    // It has the same stem as good.dat, so both would be drawn to out/good.png; the later one is
    // reported and not drawn.
    directory.write("b/good.dat", stormNumber(3));
    ProgramRunResult result =
        render({"--render=out/", "good.dat", "nothere.dat", "folder.dat", "also.dat", "b/good.dat"});
    EXPECT_EQ(result.status, 1);
    // Five files are given and three are reported, one line each; the other two are drawn, yet the
    // status is still 1.
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 3) << result.errors;
    for (const char* named : {"zepho: nothere.dat: ", "zepho: folder.dat: ", "zepho: b/good.dat: "})
        EXPECT_NE(result.errors.find(named), std::string::npos) << named << " in " << result.errors;
    EXPECT_TRUE(fs::exists(directory.path() / "out/good.png"));
    EXPECT_TRUE(fs::exists(directory.path() / "out/also.png"));
    EXPECT_FALSE(fs::exists(directory.path() / "out/nothere.png"));
    EXPECT_FALSE(fs::exists(directory.path() / "out/folder.png"));
    ProgramRunResult single = render({"--render=single.png", "good.dat"});
    ASSERT_EQ(single.status, 0) << single.errors;
    // The two files named good.dat hold different echoes, numbers 1 and 3, so equality with a
    // single render shows which of them was drawn.
    EXPECT_TRUE(directory.read("out/good.png") == directory.read("single.png")) << "the first good.dat keeps its name";
}

TEST_F(BatchRender, ADirectoryBatchWithoutParametersOrDataFilesIsRefused) {
    directory.write("good.dat", stormNumber(1));
    ProgramRunResult missing = render({"--render=out/", "good.dat"});
    EXPECT_EQ(missing.status, 1);
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins.
    EXPECT_EQ(missing.errors.rfind("zepho: ZEPHO.PRM not found", 0), 0u) << missing.errors;
    EXPECT_EQ(std::count(missing.errors.begin(), missing.errors.end(), '\n'), 1) << missing.errors;
    directory.write("ZEPHO.PRM", ParameterFields().file());
    // The parameters are there now, so the status of 2 comes from the missing data files alone.
    ProgramRunResult empty = render({"--render=out/"});
    EXPECT_EQ(empty.status, 2);
    // Neither of the two runs may have made the output directory.
    EXPECT_FALSE(fs::exists(directory.path() / "out"));
}

}  // namespace
}  // namespace nimbra
