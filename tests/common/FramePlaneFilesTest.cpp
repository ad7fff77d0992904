#include "common/FramePlaneFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;

std::string frontOf(FramePlaneFiles& planeFiles, std::string_view name, std::size_t limit = 100) {
    std::optional<std::string> bytes = planeFiles.readFront(name, limit);
    return bytes ? *bytes : "(none)";
}

// Looked up one by one or taken from one listing, a plane file is found in any case on
// disk, the spelling saves use preferred where both are there, as DosFiles::find does.
TEST(FramePlaneFiles, FindsTheFilesFindFinds) {
    testing::TempDirectory directory;
    directory.write("1radar0.img", "lower only");
    directory.write("2RADAR0.IMG", "upper");
    directory.write("2radar0.img", "lower");
    directory.write("3Radar0.img", "mixed");
    directory.write("3rADAR0.IMG", "other mix");
    fs::create_directory(directory.path() / "4RADAR0.IMG");
    directory.write("5RADAR0.IMG", "0123456789");
    DosFiles files(directory.path());
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "from one listing" : "one by one");
        FramePlaneFiles planeFiles(files);
        if (listed) planeFiles.listFrames();
        for (const char* name : {"1RADAR0.IMG", "2RADAR0.IMG", "3RADAR0.IMG", "4RADAR0.IMG", "6RADAR0.IMG"}) {
            std::optional<fs::path> found = files.find(name);
            EXPECT_EQ(frontOf(planeFiles, name), found ? testing::readFile(*found) : "(none)") << name;
        }
        EXPECT_EQ(frontOf(planeFiles, "5RADAR0.IMG", 4), "0123") << "at most the limit";
    }
}

// A listing is the frames there were when the run began; a file listed that has gone
// since is looked up again, so a frame saved over it under another spelling still shows.
TEST(FramePlaneFiles, AListedNameIsLookedUpAgainWhenItsFileHasGone) {
    testing::TempDirectory directory;
    directory.write("1radar0.img", "old");
    DosFiles files(directory.path());
    FramePlaneFiles planeFiles(files);
    planeFiles.listFrames();
    fs::remove(directory.path() / "1radar0.img");
    directory.write("1RADAR0.IMG", "new");
    directory.write("2RADAR0.IMG", "saved after the listing");
    EXPECT_EQ(frontOf(planeFiles, "1RADAR0.IMG"), "new");
    EXPECT_EQ(frontOf(planeFiles, "2RADAR0.IMG"), "(none)");
}

}  // namespace
}  // namespace nimbra
