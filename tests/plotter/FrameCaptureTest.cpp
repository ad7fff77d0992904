/*
 * Tests captureFrame by running it under key scripts in a temporary directory and comparing the
 * text of the menu snapshots, the files left behind and the pixels. saveSolidFrame puts earlier
 * frames in place, expectedCapture draws the wanted picture on a separate machine, and loadedFrame
 * reads the saved planes back on another. Two flags tell the outcomes apart: Escape sets
 * returnToMainMenu, a save sets frameJustSaved, and a failed save sets neither.
 */
#include "plotter/FrameCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "FileFeatureFixture.h"
#include "common/FrameImage.h"
#include "plotter/FullView.h"
#include "plotter/ViewDrawing.h"

namespace nimbra {
namespace {

using testing::cellsOf;
using testing::directoryNames;
using testing::PlotterFixture;
using testing::repeated;

// Paints the whole screen in one colour and saves it as the given frame, through the same
// transferFrameImage that loadedFrame loads with. A failed ASSERT here ends only this helper, not
// the calling test.
void saveSolidFrame(Machine& machine, char frame, int colour) {
    for (int y = 0; y < kGraphicsHeight; ++y)
        for (int x = 0; x < kGraphicsWidth; ++x) machine.graphics.setPixel(x, y, colour);
    ASSERT_TRUE(transferFrameImage(machine, frameImageFor(frame).baseName, kFrameGraphicsMode, FrameDirection::save));
    // The capture run that follows uses the same screen, so the solid colour must not stay on it.
    machine.graphics.clear();
}

// The frame's pixels as a load onto a cleared screen of a fresh machine gives them.
std::vector<std::uint8_t> loadedFrame(const PlotterFixture& saved, char frame) {
    // The second fixture has a directory of its own, so the four planes are copied there before
    // the load looks for them by name.
    PlotterFixture reader;
    for (int plane = 0; plane < 4; ++plane) {
        std::string name = planeFileName(frameImageFor(frame).baseName, plane);
        reader.directory().write(name, saved.directory().read(name));
    }
    transferFrameImage(reader.machine(), frameImageFor(frame).baseName, kFrameGraphicsMode, FrameDirection::load);
    return reader.machine().graphics.pixels();
}

// What a capture of `view` should hold: the view, the title on row 1 and the stamp on
// row 25, both in colour 6.
std::vector<std::uint8_t> expectedCapture(int view, const std::string& title, const std::string& stamp) {
    PlotterFixture drawer;
    drawer.run([view](Plotter& p) { drawView(pictureOf(p), view); });
    GraphicsScreen& graphics = drawer.machine().graphics;
    auto print = [&graphics](int row, int column, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            graphics.drawCharacter(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), 6);
    };
    // Adding 1 before halving makes the column round down: the 11 characters of " MAY12.DAT " give
    // 40 - 12 / 2 = 34, and the 7 of " A.DAT " give 40 - 8 / 2 = 36.
    print(1, 40 - static_cast<int>(title.size() + 1) / 2, title);  // 40 - length / 2, rounded down
    print(25, 29, stamp);
    return graphics.pixels();
}

// The files of the working directory but the script's snapshots.
std::vector<std::string> filesBesideSnapshots(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const std::string& name : directoryNames(directory)) {
        std::string extension = std::filesystem::path(name).extension();
        if (extension != ".txt" && extension != ".attr") names.push_back(name);
    }
    return names;
}

std::string fileDate(const std::filesystem::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%y, %H:%M", &local);
    return text;
}

// Frames 2 and 5 are on disk with fixed dates. The item of frame n stands on row n + 7, so only
// rows 9 and 12 may carry stars and a date.
TEST(FrameCapture, TakenNumbersAreMarkedBesideTheirItems) {
    PlotterFixture f("snap capture\nkey Esc");
    saveSolidFrame(f.machine(), '2', 5);
    saveSolidFrame(f.machine(), '5', 9);
    testing::setModificationTime(f.directory().path() / "2RADAR0.IMG", 2001, 1, 9, 8, 5);
    testing::setModificationTime(f.directory().path() / "5RADAR0.IMG", 1988, 3, 5, 14, 7);
    std::vector<std::string> before = directoryNames(f.directory().path());
    ASSERT_EQ(f.run(captureFrame), 0);

    EXPECT_EQ(f.row("capture", 2), "                      ***'ed frame(s) exist at this time." + std::string(23, ' '));
    EXPECT_EQ(f.row("capture", 3).substr(0, 69),
              "             If you select an existing frame, it will be overwritten.");
    // Row 2: the blanks and stars in red, the rest in bright white, on the menu background.
    EXPECT_EQ(f.directory().read("capture.attr").substr(161, 60), repeated("14", 25) + repeated("1F", 5));
    for (int row = 8; row <= 16; ++row) {
        bool taken = row == 9 || row == 12;
        std::string text = f.row("capture", row);
        EXPECT_EQ(cellsOf(text, 27, 3), taken ? "***" : "   ") << "row " << row;
        std::string date = row == 9 ? "01/09/01, 08:05" : "03/05/88, 14:07";
        // The entry fills 22 cells: 7 for "saved" and its two blanks, 15 for the date and time.
        EXPECT_EQ(cellsOf(text, 52, 22), taken ? "saved  " + date : std::string(22, ' ')) << "row " << row;
    }
    EXPECT_NE(f.row("capture", 8).find("One"), std::string::npos);
    EXPECT_NE(f.row("capture", 16).find("Nine"), std::string::npos);

    // Escape writes nothing and leads to the main menu.
    EXPECT_TRUE(f.plotter.returnToMainMenu);
    EXPECT_FALSE(f.plotter.frameJustSaved);
    EXPECT_EQ(filesBesideSnapshots(f.directory().path()), before);
}

TEST(FrameCapture, SavesTheLastViewWithTitleAndStamp) {
    struct Case {
        int view;
        const char* keys;  // on the frame menu
        char frame;
    };
    // The highlight starts on item One and wraps at the top. Two steps down reach Three; three
    // steps up pass the last item and Help and reach Nine.
    const Case cases[] = {{0, "key Down\nkey Down\nkey Enter", '3'}, {3, "key Up\nkey Up\nkey Up\nkey Enter", '9'}};
    for (const Case& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.view));
        PlotterFixture f(c.keys);
        f.plotter.lastPlotTitle = " MAY12.DAT ";
        f.plotter.currentView = c.view;
        ASSERT_EQ(f.run(captureFrame), 0);
        EXPECT_TRUE(f.plotter.frameJustSaved);
        EXPECT_FALSE(f.plotter.returnToMainMenu);
        EXPECT_EQ(f.plotter.currentView, c.view);
        EXPECT_EQ(f.machine().screenMode(), ScreenMode::graphics);
        std::string base = frameImageFor(c.frame).baseName;
        // The exact list shows that a finished save leaves its four planes and no working files
        // beside them.
        EXPECT_EQ(directoryNames(f.directory().path()),
                  (std::vector<std::string>{base + "0.IMG", base + "1.IMG", base + "2.IMG", base + "3.IMG", "events.log"}));
        std::vector<std::uint8_t> expected = expectedCapture(c.view, " MAY12.DAT ", " 03-05-1988  14:07:00 ");
        EXPECT_TRUE(loadedFrame(f, c.frame) == expected) << "the frame is the view with its title and stamp";
        EXPECT_TRUE(f.machine().graphics.pixels() == expected);
    }
    // If views 0 and 3 looked alike, the cases above could not show that currentView decides what
    // is drawn.
    EXPECT_FALSE(expectedCapture(0, "", "") == expectedCapture(3, "", ""));
}

TEST(FrameCapture, ChoosingATakenNumberReplacesThatFrame) {
    PlotterFixture f("key Down\nkey Enter");
    saveSolidFrame(f.machine(), '2', 5);
    testing::setModificationTime(f.directory().path() / "2RADAR0.IMG", 2001, 1, 9, 8, 5);
    f.plotter.lastPlotTitle = " A.DAT ";
    ASSERT_EQ(f.run(captureFrame), 0);
    EXPECT_TRUE(loadedFrame(f, '2') == expectedCapture(0, " A.DAT ", " 03-05-1988  14:07:00 "));

    PlotterFixture next("snap capture\nkey Esc");
    for (int plane = 0; plane < 4; ++plane) {
        std::string name = "2RADAR" + std::to_string(plane) + ".IMG";
        std::filesystem::copy_file(f.directory().path() / name, next.directory().path() / name);
    }
    ASSERT_EQ(next.run(captureFrame), 0);
    // The expected date is read from the copy itself, since the test does not fix the time of the
    // new file.
    EXPECT_EQ(cellsOf(next.row("capture", 9), 52, 22), "saved  " + fileDate(next.directory().path() / "2RADAR0.IMG"));
}

TEST(FrameCapture, HelpShowsItsTextAndThenTheCaptureScreenAgain) {
    PlotterFixture f("key Up\nkey Up\nsnap menu\nkey Enter\nsnap help\nkey x\nsnap again\nkey Esc");
    saveSolidFrame(f.machine(), '2', 5);
    ASSERT_EQ(f.run(captureFrame), 0);
    const char* help[] = {"Saving multiple frames in sequence while adjusting the playback",
                          "timing in config will allow you to enjoy placing the radar maps",
                          "in motion.",
                          "",
                          "Selecting this option will save the screen last reviewed.",
                          "", "", "", "",
                          "PRESS A KEY TO RETURN"};
    for (int row = 1; row <= 10; ++row) {
        std::string text = f.row("help", row);
        // Cuts the blanks at the end of the row. On a blank row find_last_not_of gives npos, and
        // npos + 1 wraps to 0, which leaves the empty string.
        EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), help[row - 1]) << "row " << row;
    }
    EXPECT_EQ(f.row("again", 9), f.row("menu", 9));
    EXPECT_EQ(cellsOf(f.row("again", 9), 27, 3), "***");
    EXPECT_TRUE(f.plotter.returnToMainMenu);
}

// A save that cannot be made says so, leaves the files as they were and brings back
// the plot for the options prompt.
TEST(FrameCapture, AFailedSaveSaysSoAndWritesNothing) {
    PlotterFixture f("key Down\nkey Enter\nsnap failed\nkey x");
    // A directory under the name of plane 2 keeps that plane from being put in place. Nothing
    // blocks planes 0, 1 and 3, so any of them left behind would show in the list compared below.
    std::filesystem::create_directory(f.directory().path() / "2RADAR2.IMG");
    f.plotter.lastPlotTitle = " A.DAT ";
    std::vector<std::string> before = directoryNames(f.directory().path());
    ASSERT_EQ(f.run(captureFrame), 0);
    EXPECT_NE(f.row("failed", 10).find("Frame 2 could not be saved: the disk may be full"), std::string::npos);
    EXPECT_NE(f.row("failed", 12).find("Nothing was changed."), std::string::npos);
    EXPECT_NE(f.row("failed", 23).find("Press a key or click to return"), std::string::npos);
    EXPECT_FALSE(f.plotter.frameJustSaved);
    EXPECT_FALSE(f.plotter.returnToMainMenu);
    EXPECT_EQ(filesBesideSnapshots(f.directory().path()), before);
    EXPECT_EQ(f.machine().screenMode(), ScreenMode::graphics);
    PlotterFixture drawer;
    drawer.run([](Plotter& p) { drawFullView(pictureOf(p)); });
    // The expected picture is the full view alone, so the title and stamp of the failed capture
    // must be gone from the screen.
    EXPECT_TRUE(f.machine().graphics.pixels() == drawer.machine().graphics.pixels());
}

}  // namespace
}  // namespace nimbra
