/*
 * Checks how a batch file name becomes a shell command and how the screen is given up and regained
 * around the run. Both tests put real scripts into the headless machine's directory, so the file
 * lookup and the shell do their actual work.
 */
#include "common/BatchFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileFeatureHelpers.h"
#include "common/ProgramServices.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using Command = std::vector<std::string>;

TEST(BatchFileCommand, RunsTheScriptThroughTheShellUnderItsNameOnDisk) {
    testing::HeadlessMachine headless;
    headless.directory().write("user.bat", "true\n");
    // The name asked for is in capitals but the command carries the spelling found on disk, which
    // the shell needs where file names are case-sensitive.
    EXPECT_EQ(batchFileCommand(headless.machine(), "USER.BAT"), (Command{"/bin/sh", "user.bat"}));
    headless.directory().write("ZEPFETCH.BAT", "true\n");
    EXPECT_EQ(batchFileCommand(headless.machine(), "ZEPFETCH.BAT"), (Command{"/bin/sh", "ZEPFETCH.BAT"}));
}

// The batch file runs; afterwards the screen is clear but for the clock, which is on again.
TEST(RunBatchFileFullScreen, TheScreenIsHandedOverAndTakenBack) {
    testing::HeadlessMachine headless;
    ProgramState state(headless.machine());
    testing::useTestParameters(state);
    Machine& machine = headless.machine();
    switchClockOn(state);
    machine.locate(1, 1);
    machine.print("left on the screen");
    headless.directory().write("dosshell.bat", "echo ran > RAN.TXT\n");
    runBatchFileFullScreen(state, kShellBatchFile);
    // The relative path in the script lands in the headless directory, so the shell ran there.
    EXPECT_EQ(headless.directory().read("RAN.TXT"), "ran\n");
    EXPECT_EQ(headless.events(), std::vector<std::string>{"run /bin/sh dosshell.bat"});
    EXPECT_EQ(headless.textRow(1), std::string(80, ' '));
    EXPECT_TRUE(state.clock.installed);
    EXPECT_EQ(headless.textRow(25).substr(67, 11), "02:07:01 pm");
}

}  // namespace
}  // namespace nimbra
