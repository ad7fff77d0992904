// zepho --render=DIR/ on a terminal: one progress line, rewritten in place, that the
// report of a file that cannot be drawn never breaks.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PtyProgram.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra::testing {
namespace {

namespace fs = std::filesystem;

// Runs zepho on a pseudo-terminal over two files that exist and one that does not, then judges the
// screen as it stands at the end rather than the raw bytes.
TEST(BatchProgressPty, OneProgressLineAndEachProblemOnARowOfItsOwn) {
    fs::path zepho = builtProgram("zepho");
    if (!fs::exists(zepho)) GTEST_SKIP() << "zepho is not built at " << zepho.string();
    // This pair only finds out whether the machine offers pseudo-terminals; it is closed again
    // before the program starts.
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminals on this machine";
    close(master);
    close(slave);

    TempDirectory directory;
    directory.write("ZEPHO.PRM", ParameterFields().file());
    directory.write("one.dat", "030588\r\n3803304\r\n");
    directory.write("two.dat", "030588\r\n3853453\r\n");
    PtyProgram::Options options;
    // After the command text, "sh" becomes $0, the directory $1 and the program $2. exec puts
    // zepho in the shell's place, so the status checked below is its own.
    options.argv = {"/bin/sh", "-c", "cd \"$1\" && exec \"$2\" --render=out/ one.dat nothere.dat two.dat", "sh",
                    directory.path().string(), zepho.string()};
    PtyProgram program(options);
    EXPECT_EQ(program.finish(), 1);

    int progressRows = 0, problemRows = 0;
    std::string lastRow;
    // A line rewritten in place leaves one row with "rendered"; progress printed on new lines
    // would leave several.
    for (int row = 0; row < 25; ++row) {
        std::string text = rowOf(program.replica, row);
        if (text.find("rendered") != std::string::npos) ++progressRows;
        if (text.rfind("zepho: nothere.dat: ", 0) == 0) ++problemRows;
        if (!text.empty()) lastRow = text;
    }
    // The message is evaluated only on failure, when unknown has a front element.
    EXPECT_TRUE(program.replica.unknown.empty()) << program.replica.unknown.front();
    EXPECT_EQ(progressRows, 1) << program.output;
    EXPECT_EQ(problemRows, 1) << program.output;
    // The missing file counts as dealt with, hence 3 of 3.
    EXPECT_EQ(lastRow.rfind("rendered 3 / 3 files, ", 0), 0u) << program.output;
    EXPECT_NE(lastRow.find(" files/s"), std::string::npos) << lastRow;
    EXPECT_TRUE(fs::exists(directory.path() / "out/one.png"));
    EXPECT_TRUE(fs::exists(directory.path() / "out/two.png"));
}

}  // namespace
}  // namespace nimbra::testing
