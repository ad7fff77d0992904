// The ready working directory the package ships: its files load as they should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/ParameterRecord.h"
#include "plotter/DataFileLoading.h"
#include "plotter/SilentDisplay.h"
#include "support/ParameterFixture.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;

fs::path sampleDirectory() { return fs::path(NIMBRA_SOURCE_DIR) / "sample"; }

TEST(SampleDirectory, TheParameterFileIsAFullRecord) {
    std::string file = testing::readFile(sampleDirectory() / "ZEPHO.PRM");
    // The length is checked apart from the contents, so a missing or extra byte shows as a number
    // and the comparison still runs.
    EXPECT_EQ(file.size(), 126u);
    EXPECT_EQ(file, testing::ParameterFields().file());
}

TEST(SampleDirectory, EveryDataFileHoldsAStormAfterItsDateHeader) {
    SilentDisplay display;
    Machine machine(display, sampleDirectory(), {1988, 3, 5}, {14, 7, 0, 0});
    std::vector<DirectoryEntry> files = machine.files.search("*.DAT", 0);
    // Without this lower bound an empty search result would pass, since the loop would check
    // nothing.
    ASSERT_GE(files.size(), 2u);
    for (const DirectoryEntry& entry : files) {
        EchoList echoes;
        ASSERT_EQ(readEchoFile(machine, entry.name, echoes), EchoFileStatus::ready) << entry.name;
        // Stops before the read of sample 0 below when too little was loaded.
        ASSERT_GE(echoes.count, 100u) << entry.name;
        EXPECT_EQ(echoes.samples[0].level, 8.0f) << entry.name;
        int levels[10] = {};
        // Starts at 1 because sample 0 is the date header, at level 8. The cast drops any
        // fraction, so 3.0 raises levels[3]; the array has room for whole levels 0 to 9.
        for (std::size_t i = 1; i < echoes.count; ++i) ++levels[static_cast<int>(echoes.samples[i].level)];
        for (int level = 1; level <= 4; ++level) EXPECT_GT(levels[level], 0) << entry.name << " level " << level;
        EXPECT_GT(levels[1], levels[4]) << entry.name << ": heavy cores inside lighter rain";
    }
}

TEST(SampleDirectory, TheBatchFilesAreShellScripts) {
    for (const char* name : {"ZEPFETCH.BAT", "DOSSHELL.BAT", "USER.BAT"}) {
        fs::path file = sampleDirectory() / name;
        ASSERT_TRUE(fs::exists(file)) << name;
        // With -n the shell only parses the script, so a syntax error fails the test without the
        // script's commands being run.
        std::string check = "/bin/sh -n '" + file.string() + "'";
        EXPECT_EQ(std::system(check.c_str()), 0) << name;
    }
}

}  // namespace
}  // namespace nimbra
