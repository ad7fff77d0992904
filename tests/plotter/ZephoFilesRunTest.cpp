// Scripted runs of the real zepho through its file and frame screens: frames captured
// from plots and replayed, data files chosen from the menu, text files and the help
// document shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../common/FileFeatureHelpers.h"
#include "common/FrameImage.h"
#include "host/PngReader.h"
#include "machine/StandardColours.h"
#include "plotter/SilentDisplay.h"
#include "support/Golden.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::cellsOf;
using testing::ProgramRunResult;
using testing::snapshotRow;

// The tests copy files out of this directory into a temporary one, so the sample itself is only
// read.
const fs::path kSample = fs::path(NIMBRA_SOURCE_DIR) / "sample";

// `count` presses of Down and then Enter: item count + 1 of a menu.
std::string item(int number) {
    std::string steps;
    // Counting starts at 1, so item(1) is a bare Enter and item(3) is two Downs and an Enter. This
    // holds only while the menu's bar starts on the first entry.
    for (int i = 1; i < number; ++i) steps += "key Down\n";
    return steps + "key Enter\n";
}

// The pixels of frame `frame` as a load onto a cleared screen gives them.
std::vector<std::uint8_t> loadedFrame(const fs::path& directory, char frame) {
    SilentDisplay display;
    // A machine of the test's own, in the test process, reads the files the program left, so the
    // pixels come from what is on disk and not from the program's screen.
    Machine machine(display, directory, {1988, 3, 5}, {14, 7, 0, 0});
    transferFrameImage(machine, frameImageFor(frame).baseName, kFrameGraphicsMode, FrameDirection::load);
    return machine.graphics.pixels();
}

// SetUp fills a working directory, a test adds or redates files in it, then run() plays a key
// script there and row() reads one text row of a named snapshot. Files must be in place before
// run(), since the program starts and ends inside that call.
class ZephoFilesRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a missing program gives a
        // skipped test and not a failed one.
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
        directory.write("ZEPHO.PRM", testing::ParameterFields().file());
        for (const char* name : {"STORM1.DAT", "STORM2.DAT", "zepho40.doc", "README.TXT", "STORMS.TXT"}) {
            fs::copy_file(kSample / name, directory.path() / name);
            // The copies are given a fixed time because the file lists show it, and the tests
            // compare those rows literally.
            testing::setModificationTime(directory.path() / name, 1988, 3, 5, 9, 30);
        }
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }

    ProgramRunResult run(const std::string& script, const std::vector<std::string>& arguments = {}) {
        return testing::runScripted(zepho(), directory.path(), script, arguments);
    }
    static std::string row(const ProgramRunResult& result, const std::string& snapshot, int number) {
        return snapshotRow(result.snapshots, snapshot, number);
    }

    // GoogleTest builds a new fixture for each test, so frames or parameters written by one test
    // never reach another.
    testing::TempDirectory directory;
};

// Frames 2 and 5 saved before; a plot captured over frame 2, a magnified view over
// frame 5, both replayed.
TEST_F(ZephoFilesRun, FramesAreCapturedFromPlotsAndReplayed) {
    // Seven bytes per plane make the frames exist without being real ones; the 28007-byte size
    // checked at the end then proves that all four planes were rewritten.
    for (char frame : {'2', '5'})
        for (int plane = 0; plane < 4; ++plane)
            directory.write(planeFileName(frameImageFor(frame).baseName, plane), std::string(7, '\0'));
    // Only plane 0 of each frame is dated, and the capture menu is expected to show that time for
    // the frame.
    testing::setModificationTime(directory.path() / "2RADAR0.IMG", 2001, 1, 9, 8, 5);
    testing::setModificationTime(directory.path() / "5RADAR0.IMG", 1988, 3, 5, 14, 7);
    const std::string script =
        "key Enter\n"                                    // the options after the first plot
        + item(6) + "snap capture\n" + item(2) +         // Capture Last Frame, frame Two
        "snap magnify\n" + item(2) + "key Enter\n"       // Magnify to 300 Mi. scale, then options
        + item(6) + "snap capture-again\n" + item(5) +   // frame Five
        "key Up\nkey Enter\n"                            // Main Menu
        + item(5) + "snap first\nkey Enter\nkey Down\nkey Enter\n"  // Frame Replay, 2 to 5
        "snap menu\nkey Esc\n";
    // With the data file given as an argument the plot comes first, so the script's opening Enter
    // already leads to the plot's options.
    ProgramRunResult result = run(script, {"STORM1.DAT"});
    ASSERT_EQ(result.status, 0) << result.errors;

    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "capture", "zepho/frame-capture"));
    EXPECT_NE(row(result, "magnify", 8).find("Select Option"), std::string::npos);
    // Frame n stands on row n + 7, so frame 2 is on row 9 and frame 5 on row 12. Here only the old
    // time is ruled out.
    EXPECT_NE(cellsOf(row(result, "capture-again", 9), 52, 22), "saved  01/09/01, 08:05") << "frame 2 is new";
    // The snapshot precedes the second capture, so frame 5 must still show the time set above.
    EXPECT_EQ(cellsOf(row(result, "capture-again", 12), 52, 22), "saved  03/05/88, 14:07");
    EXPECT_NE(row(result, "first", 10).find("Select First Frame"), std::string::npos);
    // The list holds only frames that exist: 2 and 5 stand on neighbouring rows. The second
    // question mark takes the place of the plane digit.
    EXPECT_NE(row(result, "first", 12).find("2RADAR?.IMG"), std::string::npos);
    EXPECT_NE(row(result, "first", 13).find("5RADAR?.IMG"), std::string::npos);
    EXPECT_NE(row(result, "menu", 2).find("NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.0"), std::string::npos);

    for (char frame : {'2', '5'})
        for (int plane = 0; plane < 4; ++plane)
            EXPECT_EQ(fs::file_size(directory.path() / planeFileName(frameImageFor(frame).baseName, plane)), 28007u);
    std::vector<std::uint8_t> full = loadedFrame(directory.path(), '2');
    std::vector<std::uint8_t> magnified = loadedFrame(directory.path(), '5');
    // Pixels lie row after row, so row 200, column 0 is a point on the left edge.
    EXPECT_EQ(full[200 * kGraphicsWidth + 0], 5) << "the full view's magenta frame";
    EXPECT_EQ(magnified[200 * kGraphicsWidth + 0], 0) << "a magnified view has no frame";
    EXPECT_EQ(full[175 * kGraphicsWidth + 383], 3) << "the home dot";
    EXPECT_EQ(magnified[175 * kGraphicsWidth + 320], 3) << "the home dot in the middle";
    // Each plot beeps at its prompt, each capture on the way back to the magnify menu,
    // and the replay at its end.
    EXPECT_EQ(testing::eventCount(result.events, "beep"), 5) << result.events;
}

// The fixture copies no .IMG file, so the replay has nothing to list and must return to the menu
// after its notice.
TEST_F(ZephoFilesRun, ReplayWithoutFramesSaysSo) {
    ProgramRunResult result = run("key Enter\n" + item(5) + "snap notice\nkey Enter\nsnap menu\nkey Esc\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(cellsOf(row(result, "notice", 10), 18, 48), "No saved frames (?RADAR?.IMG) exist at this time");
    EXPECT_NE(row(result, "menu", 2).find("NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.0"), std::string::npos);
}

// A script sees the replay through `snapwaits on`: each frame as its delay begins.
TEST_F(ZephoFilesRun, SnapWaitsShowTheReplayedFrames) {
    {
        // The block ends this machine before the program starts on the same directory.
        SilentDisplay display;
        Machine machine(display, directory.path(), {1988, 3, 5}, {14, 7, 0, 0});
        for (char frame : {'1', '4'}) {
            // The colour steps every 8 columns and every row. The characters count as 49 and 52,
            // so the top left pixel is 1 in frame 1 and 4 in frame 4, and the two frames differ at
            // every pixel: a swapped replay cannot pass.
            for (int y = 0; y < kGraphicsHeight; ++y)
                for (int x = 0; x < kGraphicsWidth; ++x) machine.graphics.setPixel(x, y, (x / 8 + y + frame) % 16);
            ASSERT_TRUE(transferFrameImage(machine, frameImageFor(frame).baseName, kFrameGraphicsMode,
                                           FrameDirection::save));
        }
    }
    // Waits are captured only from the first-frame list to the end of the replay, so wait-1 is the
    // first frame shown. Down and Enter then choose the second listed frame, 4, as the last.
    ProgramRunResult result = run("key Enter\n" + item(5) + "snapwaits on\nkey Enter\nkey Down\nkey Enter\n"
                                  "snapwaits off\nsnap menu\nkey Esc\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    // Two delays for the range 1 to 4 show that the absent frames 2 and 3 are passed over without
    // a wait.
    EXPECT_EQ(testing::eventCount(result.events, "wait 18"), 2) << result.events;  // the delay of ZEPHO.PRM
    for (const auto& [name, frame] : {std::pair{"wait-1", '1'}, std::pair{"wait-2", '4'}}) {
        std::optional<PngImage> picture = readPng((result.snapshots / (std::string(name) + ".png")).string());
        ASSERT_TRUE(picture.has_value()) << name;
        std::vector<std::uint8_t> saved = loadedFrame(directory.path(), frame);
        int differing = 0;
        // The picture holds colours and the loaded frame holds palette indexes, so each index goes
        // through the palette first. Counting the differences gives one failure with a total
        // instead of one per pixel.
        for (int y = 0; y < kGraphicsHeight; ++y)
            for (int x = 0; x < kGraphicsWidth; ++x)
                differing += picture->at(x, y) != kStandardPalette[saved[static_cast<std::size_t>(y * kGraphicsWidth + x)]];
        EXPECT_EQ(differing, 0) << name;
    }
    // Neither a picture nor a text screen may exist under the third name, whichever kind a further
    // wait would have left.
    EXPECT_FALSE(fs::exists(result.snapshots / "wait-3.png"));
    EXPECT_FALSE(fs::exists(result.snapshots / "wait-3.txt"));
    EXPECT_NE(row(result, "menu", 2).find("NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.0"), std::string::npos);
}

// The file chosen on " Select Data File " is the one " Display /L Data " plots; Escape
// on the list forgets the choice, so the list comes again, and Escape on that list leaves
// no file to plot, which the file check reports.
TEST_F(ZephoFilesRun, TheChosenDataFileIsPlotted) {
    testing::setModificationTime(directory.path() / "STORM2.DAT", 2001, 1, 9, 8, 5);
    ProgramRunResult result = run("key Enter\n" + item(2) + "snap files\n" + item(2) + item(1) +
                                  "snap plot\nkey Enter\nkey Esc\n" + item(2) + "key Esc\n" + item(1) +
                                  "snap asked\nkey Esc\nsnap forgotten\nkey Esc\nkey Esc\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(testing::snapshotMatchesGolden(result.snapshots, "files", "zepho/data-file-menu"));
    EXPECT_TRUE(fs::exists(result.snapshots / "plot.png")) << "the plot did not come";
    EXPECT_NE(row(result, "asked", 10).find("Select /L Data File"), std::string::npos);
    // The 13 blanks between the commas are the file name left empty by the forgotten choice.
    EXPECT_EQ(cellsOf(row(result, "forgotten", 12), 15, 52), "THE FILE YOU REQUESTED,             , WAS NOT FOUND!");
}

TEST_F(ZephoFilesRun, TextFilesAndTheHelpDocumentAreShown) {
    ProgramRunResult result = run("key Enter\n" + item(4) + item(2) + "snap files\n" + item(1) + "snap readme\n"
                                  "key Esc\n" + item(10) + "snap help\nkey End\nsnap help-end\nkey Esc\n"
                                  "snap menu\nkey Esc\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    // The date and time are those SetUp gave the copies.
    EXPECT_NE(row(result, "files", 12).find("  README.TXT  03/05/88  09:30 "), std::string::npos);
    EXPECT_NE(row(result, "files", 13).find("  STORMS.TXT  03/05/88  09:30 "), std::string::npos);
    EXPECT_EQ(cellsOf(row(result, "readme", 1), 1, 41), "README.TXT - the sample working directory");
    EXPECT_EQ(cellsOf(row(result, "help", 1), 1, 36), "ZEPHO 4.0 - RADAR/L PLOTTING PROGRAM");
    // The End key must reach the document's closing mark, just above the bottom row that names the
    // file.
    EXPECT_EQ(cellsOf(row(result, "help-end", 24), 34, 7), "- end -");
    EXPECT_NE(row(result, "help-end", 25).find("File:  zepho40.doc"), std::string::npos);
    EXPECT_NE(row(result, "menu", 2).find("NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.0"), std::string::npos);
}

TEST_F(ZephoFilesRun, TheExternalViewerShowsTheHelpDocument) {
    testing::ParameterFields fields;
    fields.method = 'E';
    // This replaces the parameters SetUp wrote, and must come before the run that reads them.
    directory.write("ZEPHO.PRM", fields.file());
    // The script stores its first argument without a newline, so the file can be compared with the
    // bare document name.
    directory.write("SHOW.BAT", "printf '%s' \"$1\" > SHOWN.OUT\n");
    ProgramRunResult result = run("key Enter\n" + item(10) + "snap menu\nkey Esc\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    // The event shows the command was issued once; SHOWN.OUT shows that the script really ran in
    // the working directory and received the name.
    EXPECT_EQ(testing::eventCount(result.events, "run /bin/sh SHOW.BAT zepho40.doc"), 1) << result.events;
    EXPECT_EQ(directory.read("SHOWN.OUT"), "zepho40.doc");
    EXPECT_NE(row(result, "menu", 2).find("NIMBRA <RADAR/L> PLOTTING PROGRAM - ZEPHO 4.0"), std::string::npos);
}

}  // namespace
}  // namespace nimbra
