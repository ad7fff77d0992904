// `snapwaits on|off`: the screens a program holds for a time without looking at a key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/PngReader.h"
#include "machine/StandardColours.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessMachine;

// The first row of a text snapshot.
std::string firstRow(const testing::TempDirectory& directory, const std::string& name) {
    std::string text = directory.read(name + ".txt");
    return text.substr(0, text.find('\n'));
}

TEST(SnapWaits, EveryTimedWaitWhileOnIsSnapshotAtItsStartAndLogged) {
    HeadlessMachine run("snapwaits on\nkey a\nsnapwaits off\nkey b\n");
    Machine& m = run.machine();
    m.print("NOT YET ON");
    m.waitTicks(4);  // no key looked for yet: the script's first step is not taken
    // This wait for a key is what takes the "snapwaits on" step, on the way to key a, so the waits
    // from here on are snapshot.
    m.waitKey();

    m.clearScreen();
    m.print("DELAY");
    m.waitTicks(7);
    m.clearScreen();
    m.print("PAUSE");
    m.pause(320);  // 320 ms are about 5.8 ticks
    m.clearScreen();
    m.print("LOADING");
    m.showWhileBusy();
    m.setScreenMode(ScreenMode::graphics);
    m.graphics.setPixel(10, 20, 12);
    m.waitTicks(0);

    m.waitKey();
    m.waitTicks(3);

    // The 320 ms pause is logged as a whole number, 6. The two zeros are showWhileBusy and
    // waitTicks(0), which are snapshot though they take no time; the last wait, of 3, has no
    // entry.
    EXPECT_EQ(run.events(), (std::vector<std::string>{"wait 7", "wait 6", "wait 0", "wait 0"}));
    EXPECT_EQ(firstRow(run.directory(), "wait-1").substr(0, 5), "DELAY");
    EXPECT_EQ(firstRow(run.directory(), "wait-2").substr(0, 5), "PAUSE");
    EXPECT_EQ(firstRow(run.directory(), "wait-3").substr(0, 7), "LOADING");
    std::optional<PngImage> picture = readPng((run.directory().path() / "wait-4.png").string());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->at(10, 20), kStandardPalette[12]);
    EXPECT_FALSE(fs::exists(run.directory().path() / "wait-5.txt"));
    EXPECT_FALSE(fs::exists(run.directory().path() / "wait-5.png"));
    // The count is 4 + 7 + 0 + 3 = 14: waits made while snapwaits is off count as well, but the
    // pause adds no ticks.
    EXPECT_EQ(m.ticks(), 14u) << "snapshots cost no time";
}

TEST(SnapWaits, CountingGoesOnAcrossOffAndOnAgain) {
    HeadlessMachine run("snapwaits on\nkey a\nsnapwaits off\nkey b\nsnapwaits on\nkey c\n");
    Machine& m = run.machine();
    // Each waitKey takes the switch that stands before its key: on, off, on. The rounds therefore
    // give wait-1, nothing and wait-2, so the number follows the snapshots taken and not the
    // rounds.
    for (int key = 0; key < 3; ++key) {
        m.waitKey();
        m.waitTicks(2);
    }
    EXPECT_EQ(run.events(), (std::vector<std::string>{"wait 2", "wait 2"}));
    EXPECT_TRUE(fs::exists(run.directory().path() / "wait-1.txt"));
    EXPECT_TRUE(fs::exists(run.directory().path() / "wait-2.txt"));
    EXPECT_FALSE(fs::exists(run.directory().path() / "wait-3.txt"));
}

}  // namespace
}  // namespace nimbra
