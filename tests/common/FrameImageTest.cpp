/*
 * Checks that a picture saved as a frame becomes one file per colour bit plane and that loading
 * those files gives the same pixels back. The usual path is to draw on a HeadlessMachine's
 * graphics, save through transferFrameImage, compare names and bytes in the machine's own
 * directory, then clear the screen, load and compare pixels. Clearing before a load matters, since
 * pixels left from the drawing would hide a plane that was never read. Further tests damage,
 * remove, block or protect plane files between those steps to pin down what a load still takes and
 * when a save must change nothing.
 */
#include "common/FrameImage.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FileFeatureHelpers.h"
#include "support/TestSupport.h"
#include "support/Unprivileged.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;
using testing::directoryNames;
using testing::readFile;

void fillScreen(GraphicsScreen& graphics, int colour) {
    for (int y = 0; y < kGraphicsHeight; ++y)
        for (int x = 0; x < kGraphicsWidth; ++x) graphics.setPixel(x, y, colour);
}

// A picture with every colour, edges on odd pixels and shapes, so that a plane mixed
// up or shifted shows.
void drawTestPicture(GraphicsScreen& graphics) {
    // The colour steps every 3 columns and every 7 rows, so edges fall inside the 8-pixel groups
    // that share a plane byte. For example x = 5, y = 14 gives 1 + 2 = colour 3.
    for (int y = 0; y < kGraphicsHeight; ++y)
        for (int x = 0; x < kGraphicsWidth; ++x) graphics.setPixel(x, y, (x / 3 + y / 7) % 16);
    graphics.setWindow(-30, -20, 20, 20);
    graphics.circle(0, 0, 7.5, 5, 0.5);
    graphics.circle(-5, 3, 1, 12);
    // The fill starts at the centre of the circle just drawn and names that circle's colour, 12,
    // so the outline has to be drawn first.
    graphics.paint(-5, 3, 12, 12);
    graphics.line(-30, -20, 20, 20, 15);
    // The shapes above use the window's coordinates, -30 to 20 by -20 to 20. The window is reset
    // so that it does not stay in force for whoever uses the screen next.
    graphics.resetWindow();
    const std::string text = "RADAR 1988";
    for (std::size_t i = 0; i < text.size(); ++i)
        graphics.drawCharacter(1, 30 + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), 14);
}

std::string planeHeader(int planeBytes) {
    // The explicit length 5 keeps the zero bytes, at which a plain C string would end. The byte
    // count follows low byte first: 28000 is 0x6D60, stored as 60 6D, which makes a header of 7
    // bytes.
    return std::string("\xFD\x00\xA0\x00\x00", 5) + static_cast<char>(planeBytes & 0xFF) + static_cast<char>(planeBytes >> 8);
}

TEST(FrameImage, NamesOfAFrameAndItsPlanes) {
    FrameImage frame = frameImageFor('3');
    EXPECT_EQ(frame.frameNumber, '3');
    EXPECT_EQ(frame.baseName, "3RADAR");
    EXPECT_EQ(planeFileName(frame.baseName, 2), "3RADAR2.IMG");
    EXPECT_EQ(framePresenceFile('7'), "7RADAR0.IMG");
    EXPECT_EQ(frameNumberOf("7RADAR0.IMG"), 7);
    // A name that does not start with a digit, and an empty name, both give 0, so 0 stands for no
    // frame.
    EXPECT_EQ(frameNumberOf("XRADAR0.IMG"), 0);
    EXPECT_EQ(frameNumberOf(""), 0);
}

// A one-colour screen: each plane is all ones or all zeros by the colour's bits.
TEST(FrameImage, SaveOfAOneColourScreenWritesItsBitsPlaneByPlane) {
    struct Case {
        int colour;
        std::array<char, 4> planeByte;
    };
    // Plane p holds bit p of the colour. Colour 5 is binary 0101, so planes 0 and 2 are all ones
    // and planes 1 and 3 all zeros; colour 10 is the exact opposite, which shows swapped planes.
    const Case cases[] = {
        {5, {'\xFF', '\x00', '\xFF', '\x00'}},
        {10, {'\x00', '\xFF', '\x00', '\xFF'}},
        {15, {'\xFF', '\xFF', '\xFF', '\xFF'}},
        {0, {'\x00', '\x00', '\x00', '\x00'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("colour " + std::to_string(c.colour));
        HeadlessMachine headless;
        fillScreen(headless.machine().graphics, c.colour);
        ASSERT_TRUE(transferFrameImage(headless.machine(), "3RADAR", kFrameGraphicsMode, FrameDirection::save));
        // The whole directory is compared, not just the planes, so a staging file or journal left
        // behind by a successful save would fail here too.
        EXPECT_EQ(directoryNames(headless.directory().path()),
                  (std::vector<std::string>{"3RADAR0.IMG", "3RADAR1.IMG", "3RADAR2.IMG", "3RADAR3.IMG", "events.log"}));
        for (int plane = 0; plane < 4; ++plane) {
            std::string bytes = headless.directory().read("3RADAR" + std::to_string(plane) + ".IMG");
            // One bit for each of 640 by 350 pixels is 224000 bits or 28000 bytes, and the header
            // adds 7.
            ASSERT_EQ(bytes.size(), 28007u) << "plane " << plane;
            EXPECT_EQ(bytes.substr(0, 7), std::string("\xFD\x00\xA0\x00\x00\x60\x6D", 7)) << "plane " << plane;
            EXPECT_EQ(bytes.substr(7), std::string(28000, c.planeByte[static_cast<std::size_t>(plane)]))
                << "plane " << plane;
        }
    }
}

TEST(FrameImage, LoadReproducesEveryPixelOfTheSavedScreen) {
    HeadlessMachine headless;
    Machine& machine = headless.machine();
    drawTestPicture(machine.graphics);
    const std::vector<std::uint8_t> saved = machine.graphics.pixels();
    ASSERT_TRUE(transferFrameImage(machine, "4RADAR", kFrameGraphicsMode, FrameDirection::save));

    machine.graphics.clear();
    ASSERT_TRUE(transferFrameImage(machine, "4RADAR", kFrameGraphicsMode, FrameDirection::load));
    EXPECT_EQ(machine.graphics.pixels(), saved);
}

TEST(FrameImage, ModesDecidePlaneCountAndSize) {
    struct Case {
        int mode;
        int planes;
        int planeBytes;
    };
    // The mode passed in, not the screen, decides how much is saved: the same picture gives four
    // files of 8000 bytes in mode 7 but two of 28000 in mode 10.
    const Case cases[] = {{7, 4, 8000}, {8, 4, 16000}, {9, 4, 28000}, {10, 2, 28000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        HeadlessMachine headless;
        drawTestPicture(headless.machine().graphics);
        // The buffer has the size of the mode's plane, so readPlane supplies just as many bytes as
        // the file should hold after its header.
        std::vector<std::uint8_t> plane(static_cast<std::size_t>(c.planeBytes));
        ASSERT_TRUE(transferFrameImage(headless.machine(), "2RADAR", c.mode, FrameDirection::save));
        std::vector<std::string> expected;
        for (int p = 0; p < c.planes; ++p) expected.push_back("2RADAR" + std::to_string(p) + ".IMG");
        expected.push_back("events.log");
        EXPECT_EQ(directoryNames(headless.directory().path()), expected);
        for (int p = 0; p < c.planes; ++p) {
            headless.machine().graphics.readPlane(p, plane);
            std::string bytes = headless.directory().read("2RADAR" + std::to_string(p) + ".IMG");
            EXPECT_EQ(bytes, planeHeader(c.planeBytes) + std::string(plane.begin(), plane.end())) << "plane " << p;
        }
    }
}

// All four plane files exist, because the save uses the ordinary frame mode. Loading them in mode
// 10 brings back only bits 0 and 1, so colour 15 returns as 1 + 2 = 3, checked at the first and
// last pixel.
TEST(FrameImage, Mode10LoadsOnlyPlanesZeroAndOne) {
    HeadlessMachine headless;
    Machine& machine = headless.machine();
    fillScreen(machine.graphics, 15);
    ASSERT_TRUE(transferFrameImage(machine, "5RADAR", kFrameGraphicsMode, FrameDirection::save));
    machine.graphics.clear();
    ASSERT_TRUE(transferFrameImage(machine, "5RADAR", 10, FrameDirection::load));
    EXPECT_EQ(machine.graphics.pixel(0, 0), 3);
    EXPECT_EQ(machine.graphics.pixel(639, 349), 3);
}

TEST(FrameImage, AModeWithoutPlanesPrintsTheErrorAndTouchesNothing) {
    for (FrameDirection direction : {FrameDirection::save, FrameDirection::load}) {
        HeadlessMachine headless;
        Machine& machine = headless.machine();
        // This plane is all ones so that a load that went ahead would light pixel (0, 0), while a
        // save that went ahead would add more plane files to the directory.
        headless.directory().write("6RADAR0.IMG", planeHeader(28000) + std::string(28000, '\xFF'));
        machine.locate(4, 1);
        EXPECT_FALSE(transferFrameImage(machine, "6RADAR", 12, direction));
        EXPECT_EQ(headless.textRow(4).substr(0, 29), "ERROR: NonEGA Graphics Mode! ");
        // The message ends its line: printed from row 4, it leaves the cursor at the start of row
        // 5.
        EXPECT_EQ(machine.cursorRow(), 5);
        EXPECT_EQ(machine.cursorColumn(), 1);
        EXPECT_EQ(directoryNames(headless.directory().path()), (std::vector<std::string>{"6RADAR0.IMG", "events.log"}));
        EXPECT_EQ(machine.graphics.pixel(0, 0), 0);
    }
}

// Plane files that are not what a save writes: each plane takes what it can and the
// others load as usual.
TEST(FrameImage, LoadTakesWhatIsUsableOfEachPlaneFile) {
    struct Case {
        const char* what;
        std::string plane1File;  // empty: no file
        std::size_t onesExpected;  // bytes of plane 1 set from the start
    };
    // The bytes taken are the least of the header's count, the bytes after the header and the
    // plane's 28000. A claim of 65535 with 40000 bytes present gives 28000, and a claim of 28000
    // with 100 present gives 100. A header that is cut short or lacks its first marker byte gives
    // nothing.
    const Case cases[] = {
        {"a header claiming more than the plane", planeHeader(0xFFFF) + std::string(40000, '\xFF'), 28000},
        {"a header claiming less", planeHeader(1000) + std::string(28000, '\xFF'), 1000},
        {"a short file", planeHeader(28000) + std::string(100, '\xFF'), 100},
        {"a header and nothing more", planeHeader(28000), 0},
        {"a cut header", std::string("\xFD\x00\xA0", 3), 0},
        {"an empty file", std::string(), 0},
        {"no marker", std::string("\x00\x00\xA0\x00\x00\x60\x6D", 7) + std::string(28000, '\xFF'), 0},
        {"a text file", std::string("hello, world\r\n"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessMachine headless;
        Machine& machine = headless.machine();
        // Colour 13 sets every bit but that of plane 1, so ones found in plane 1 after the load
        // can come only from the file put in its place below.
        fillScreen(machine.graphics, 1 | 4 | 8);
        ASSERT_TRUE(transferFrameImage(machine, "7RADAR", kFrameGraphicsMode, FrameDirection::save));
        headless.directory().write("7RADAR1.IMG", c.plane1File);
        machine.graphics.clear();
        // The load still answers true when plane 1 is unusable; a bad plane file is not a failure
        // of the whole frame.
        ASSERT_TRUE(transferFrameImage(machine, "7RADAR", kFrameGraphicsMode, FrameDirection::load));

        std::vector<std::uint8_t> plane(kPlaneBytes);
        machine.graphics.readPlane(1, plane);
        std::vector<std::uint8_t> expected(kPlaneBytes, 0);
        // Usable bytes fill the plane from its start, and the rest stays zero from the clear.
        std::fill_n(expected.begin(), c.onesExpected, 0xFF);
        EXPECT_EQ(plane, expected);
        for (int other : {0, 2, 3}) {
            machine.graphics.readPlane(other, plane);
            EXPECT_EQ(plane, std::vector<std::uint8_t>(kPlaneBytes, 0xFF)) << "plane " << other;
        }
    }
}

TEST(FrameImage, AMissingPlaneFileLeavesThatPlaneBlack) {
    HeadlessMachine headless;
    Machine& machine = headless.machine();
    fillScreen(machine.graphics, 15);
    ASSERT_TRUE(transferFrameImage(machine, "8RADAR", kFrameGraphicsMode, FrameDirection::save));
    std::filesystem::remove(headless.directory().path() / "8RADAR2.IMG");
    machine.graphics.clear();
    ASSERT_TRUE(transferFrameImage(machine, "8RADAR", kFrameGraphicsMode, FrameDirection::load));
    // Plane 2 carries the bit worth 4, so white comes back as colour 11, and the load still
    // succeeds.
    EXPECT_EQ(machine.graphics.pixel(0, 0), 15 - 4);
    EXPECT_EQ(machine.graphics.pixel(639, 349), 15 - 4);
}

// A save that cannot put every plane in place changes nothing: the old frame stays
// whole and no new, staged or backup file is left. A directory in the way stops a
// save even for root.
TEST(FrameImage, AFailedSaveKeepsTheOldFrameAndLeavesNoFiles) {
    struct Case {
        const char* blocker;
        bool oldFrame;
    };
    // The first blocker is tried only without an old frame, since an old frame would already have
    // a file of that name. The others stop the save at successive stages: staging a plane, writing
    // the journal, and renaming it to its final name.
    const Case cases[] = {
        {"3RADAR2.IMG", false},       // the place of a plane file
        {".3RADAR2.IMG.new", true},   // where plane 2 is staged
        {".3RADAR2.IMG.new", false},
        {".3RADAR.commit.tmp", true},  // where the journal is written
        {".3RADAR.commit", true},      // the journal's own name, taken by the rename that decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.blocker) + (c.oldFrame ? " over an old frame" : " with no frame before"));
        HeadlessMachine headless;
        Machine& machine = headless.machine();
        const std::filesystem::path& directory = headless.directory().path();
        std::vector<std::string> oldFiles;
        if (c.oldFrame) {
            fillScreen(machine.graphics, 5);
            ASSERT_TRUE(transferFrameImage(machine, "3RADAR", kFrameGraphicsMode, FrameDirection::save));
            for (int p = 0; p < 4; ++p) oldFiles.push_back(headless.directory().read("3RADAR" + std::to_string(p) + ".IMG"));
        }
        std::filesystem::create_directory(directory / c.blocker);
        // Listed after the blocker is made, so the comparison expects the blocker itself to
        // survive and nothing else to appear.
        std::vector<std::string> namesBefore = directoryNames(directory);

        // The new picture differs from the plain colour 5 in every plane, so any old plane that
        // was overwritten would show.
        drawTestPicture(machine.graphics);
        EXPECT_FALSE(transferFrameImage(machine, "3RADAR", kFrameGraphicsMode, FrameDirection::save));

        EXPECT_EQ(directoryNames(directory), namesBefore);
        // Without an old frame this loop has nothing to compare, and the list of names alone
        // proves that no plane was left.
        for (std::size_t p = 0; p < oldFiles.size(); ++p)
            EXPECT_EQ(headless.directory().read("3RADAR" + std::to_string(p) + ".IMG"), oldFiles[p]) << "plane " << p;
    }
}

// A save over a frame whose plane 1 has no write bits: false, with the old frame and
// the directory as they were. Made to run as another user, so it checks and answers.
bool protectedPlaneStopsTheSave() {
    HeadlessMachine headless;
    Machine& machine = headless.machine();
    fillScreen(machine.graphics, 5);
    // A failed first save also answers false, so true means that the setup worked and the second
    // save was refused.
    if (!transferFrameImage(machine, "3RADAR", kFrameGraphicsMode, FrameDirection::save)) return false;
    std::string old = headless.directory().read("3RADAR1.IMG");
    std::filesystem::permissions(headless.directory().path() / "3RADAR1.IMG",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    std::vector<std::string> namesBefore = directoryNames(headless.directory().path());
    // Plane 1 is all zeros for colour 5 and all ones for colour 10, so a replaced file cannot pass
    // for the old one.
    fillScreen(machine.graphics, 10);
    bool saved = transferFrameImage(machine, "3RADAR", kFrameGraphicsMode, FrameDirection::save);
    return !saved && headless.directory().read("3RADAR1.IMG") == old &&
           directoryNames(headless.directory().path()) == namesBefore;
}

// One rule for a protected file in every program: a plane file without write bits
// stops the save before anything is written, for root as for an ordinary user.
TEST(FrameImage, AProtectedPlaneFileStopsTheSave) {
    // Permission bits do not stop root from writing, and a rename over a file depends on the
    // directory's permissions, not the file's. The save therefore has to look at the write bits
    // itself.
    EXPECT_TRUE(protectedPlaneStopsTheSave()) << (geteuid() == 0 ? "as root" : "as this user");
    // An ordinary user has just made the only check needed; root repeats it under another user.
    if (geteuid() != 0) return;
    std::optional<bool> asUser = testing::runUnprivileged(protectedPlaneStopsTheSave);
    ASSERT_TRUE(asUser.has_value()) << "no ordinary user could be had";
    EXPECT_TRUE(*asUser) << "as an ordinary user";
}

TEST(FrameImage, ASaveReplacesAnOlderFrameWhole) {
    HeadlessMachine headless;
    Machine& machine = headless.machine();
    // The plane's name is matched without regard to case, so the save must write over this file
    // and keep its spelling. A 3RADAR1.IMG beside it would give the frame two files for one plane.
    headless.directory().write("3radar1.img", "an old plane file in lower case");
    fillScreen(machine.graphics, 6);
    ASSERT_TRUE(transferFrameImage(machine, "3RADAR", kFrameGraphicsMode, FrameDirection::save));
    EXPECT_EQ(directoryNames(headless.directory().path()),
              (std::vector<std::string>{"3RADAR0.IMG", "3RADAR2.IMG", "3RADAR3.IMG", "3radar1.img", "events.log"}));
    // Colour 6 is binary 0110, so plane 1 is all ones, and the exact comparison shows that none of
    // the old text remains.
    EXPECT_EQ(headless.directory().read("3radar1.img"), planeHeader(28000) + std::string(28000, '\xFF'));
}

}  // namespace
}  // namespace nimbra
