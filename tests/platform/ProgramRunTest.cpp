/*
 * Checks how a command line becomes options and how runProgram then runs a body on a Machine fed
 * by a script. The run tests write the script into a temporary directory, enter it through runIn,
 * and read back the status, the snapshots and the event log. Status 2 is a run refused before the
 * body starts, 3 a script that ran out while the body still wanted a key; otherwise the status is
 * the one the body passed to endProgram.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "ProgramRun.h"
#include "TestSupport.h"

namespace nimbra {
namespace {

using testing::TempDirectory;

// Runs `body` through runProgram with the working directory set to `directory`.
int runIn(const TempDirectory& directory, std::vector<std::string> commandLine, const ProgramBody& body) {
    // The working directory belongs to the whole process, so it is put back before the caller's
    // TempDirectory goes and before another test uses relative names.
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(directory.path());
    int status = runProgram(commandLine, body);
    std::filesystem::current_path(before);
    return status;
}

TEST(ProgramOptions, TakesThePackageOptionsAndLeavesTheRest) {
    ProgramOptions options;
    std::string error;
    ASSERT_TRUE(parseProgramOptions({"zepho", "--script=s.txt", "MAY12.DAT", "--snapshots=out",
                                     "--clock=1988-03-05 14:07:00", "--render=x.png"},
                                    options, error));
    EXPECT_EQ(options.display, "headless");
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.snapshots, "out");
    EXPECT_EQ(options.clock, "1988-03-05 14:07:00");
    // The program's own name is dropped, and an option that is not known here stays among the
    // arguments, in the order given.
    EXPECT_EQ(options.arguments, (std::vector<std::string>{"MAY12.DAT", "--render=x.png"}));
}

TEST(ProgramOptions, RefusesWhatCannotWork) {
    // An unknown display is refused, and so is a window together with a script.
    const std::vector<std::vector<std::string>> bad = {{"p", "--display=paper"},
                                                       {"p", "--display=window", "--script=s"}};
    for (const auto& commandLine : bad) {
        ProgramOptions options;
        std::string error;
        EXPECT_FALSE(parseProgramOptions(commandLine, options, error)) << commandLine[1];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ProgramRun, AScriptedRunSnapsTheScreenAndLogsItsEnd) {
    TempDirectory directory;
    directory.write("steps.txt", "wait 18\nsnap hello\nkey q\n");
    // The body prints and then blocks in waitKey. The snapshot is taken there, before "key q" lets
    // the body go on to beep and end, so hello.txt holds the printed line.
    int status = runIn(directory, {"p", "--script=steps.txt", "--clock=1988-03-05 14:07:00"}, [](Machine& m, auto&) {
        m.clearScreen();
        m.print("HELLO " + m.timeText());
        m.waitKey();
        m.beep();
        m.endProgram(4);
    });
    EXPECT_EQ(status, 4);
    EXPECT_EQ(directory.read("hello.txt").substr(0, 14), "HELLO 14:07:00");
    EXPECT_EQ(directory.read("hello.attr").substr(0, 4), "0707");
    EXPECT_EQ(directory.read("events.log"), "beep\nexit 4\n");
}

TEST(ProgramRun, ScriptProblemsEndTheRunAtOnce) {
    struct Case {
        const char* script;
        int status;
    };
    // The bad step comes second in the first script, yet the body never starts: the script is
    // checked as a whole beforehand. The second script is valid but holds one key, so the second
    // waitKey ends the run with 3.
    const Case cases[] = {{"key a\nfly away\n", 2}, {"key a\n", 3}};
    for (const Case& c : cases) {
        TempDirectory directory;
        directory.write("steps.txt", c.script);
        bool started = false;
        int status = runIn(directory, {"p", "--script=steps.txt"}, [&](Machine& m, auto&) {
            started = true;
            // This loop has no end of its own, so the run can only be left from inside waitKey.
            for (;;) m.waitKey();
        });
        EXPECT_EQ(status, c.status) << c.script;
        EXPECT_EQ(started, c.status == 3) << c.script;
    }
}

TEST(ProgramRun, MissingScriptOrBadClockIsStatusTwo) {
    TempDirectory directory;
    auto body = [](Machine&, auto&) { FAIL() << "the program must not start"; };
    EXPECT_EQ(runIn(directory, {"p", "--script=none.txt"}, body), 2);
    directory.write("steps.txt", "key a\n");
    EXPECT_EQ(runIn(directory, {"p", "--script=steps.txt", "--clock=yesterday"}, body), 2);
}

}  // namespace
}  // namespace nimbra
