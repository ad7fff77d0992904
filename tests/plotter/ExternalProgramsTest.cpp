/*
 * Follows setupProgramCommand through its choices by adding one thing at a time to two
 * directories: the installation, and the machine's working directory, which wins. The steps build
 * on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "plotter/ExternalPrograms.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using Command = std::vector<std::string>;

TEST(SetupProgramCommand, TheWorkingDirectoryFirstThenTheInstalledProgram) {
    testing::HeadlessMachine headless;
    Plotter plotter(headless.machine());
    testing::TempDirectory installation;
    plotter.programDirectory = installation.path().string();
    EXPECT_FALSE(setupProgramCommand(plotter).has_value());

    fs::path installed = installation.write("zepsetup", "#!/bin/sh\n");
    EXPECT_FALSE(setupProgramCommand(plotter).has_value()) << "not executable";
    fs::permissions(installed, fs::perms::owner_all);
    EXPECT_EQ(setupProgramCommand(plotter), (Command{installed.string(), "--display=headless", "--script=-"}));
    // The setup program gets a subdirectory of its own under the snapshot directory.
    headless.machine().snapshotDirectory = "/tmp/run/snaps";
    EXPECT_EQ(setupProgramCommand(plotter), (Command{installed.string(), "--display=headless",
                                                     "--snapshots=/tmp/run/snaps/zepsetup", "--script=-"}));

    // A local program replaces the installed one and gets none of its options. Without execute
    // permission it is handed to the shell; with it, it is started directly.
    fs::path local = headless.directory().write("zepsetup.exe", "true\n");
    EXPECT_EQ(setupProgramCommand(plotter), (Command{"/bin/sh", "zepsetup.exe"}));
    fs::permissions(local, fs::perms::owner_all);
    EXPECT_EQ(setupProgramCommand(plotter), (Command{"./zepsetup.exe"}));
}

}  // namespace
}  // namespace nimbra
