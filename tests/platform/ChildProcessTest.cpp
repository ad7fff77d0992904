/*
 * Runs short real programs through runAndWait and judges them by the status it returns and by the
 * files they write into a temporary directory. The expected statuses follow the shell's
 * convention: the exit code itself, 128 plus the signal number for a killed program, and 127 for
 * one that could not be started. Two tests send signals to see how the parent and the child handle
 * interrupts. commandLineText is checked by itself at the end, without a process.
 */
#include "ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

// A fixed script that writes its first argument, byte for byte, into the file "out".
std::vector<std::string> writeArgumentToOut(const std::string& argument) {
    // The word after the script becomes $0, so the argument lands in $1, and the quotes around $1
    // keep this shell from splitting or expanding it. printf %s adds no newline, so the file can
    // be compared with the argument itself.
    return {"/bin/sh", "-c", "printf %s \"$1\" > out", "sh", argument};
}

TEST(ChildProcessTest, ArgumentsReachTheProgramUnchanged) {
    const std::string arguments[] = {
        "a; rm -rf nothing",
        "$HOME and `echo x` and $(echo y)",
        "  two  blanks  ",
        "'single' \"double\" \\back",
        "*.DAT",
        "",
    };
    for (const std::string& argument : arguments) {
        // A fresh directory for each argument, so that "out" from an earlier round cannot pass for
        // this one.
        TempDirectory directory;
        EXPECT_EQ(runAndWait(writeArgumentToOut(argument), directory.path(), ChildInput::nothing), 0) << argument;
        EXPECT_EQ(directory.read("out"), argument);
    }
}

TEST(ChildProcessTest, ExitStatusPassesThrough) {
    struct Case {
        std::string script;
        int status;
    };
    // With $$ the shell signals itself: SIGTERM is 15 and must give 143, SIGKILL is 9 and must
    // give 137.
    const Case cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"exit 255", 255},
        {"kill -TERM $$", 128 + SIGTERM},
        {"kill -KILL $$", 128 + SIGKILL},
    };
    TempDirectory directory;
    for (const Case& c : cases) {
        EXPECT_EQ(runAndWait({"/bin/sh", "-c", c.script}, directory.path(), ChildInput::nothing), c.status) << c.script;
    }
}

TEST(ChildProcessTest, ProgramThatCannotStartGives127) {
    TempDirectory directory;
    const std::vector<std::string> cases[] = {
        {"/nonexistent/program"},
        {"nimbra-no-such-program-on-path"},
        {},
        {""},
    };
    for (const std::vector<std::string>& argv : cases) {
        EXPECT_EQ(runAndWait(argv, directory.path(), ChildInput::nothing), 127) << commandLineText(argv);
    }
    // The program exists here, so 127 can only come from the directory.
    EXPECT_EQ(runAndWait({"/bin/true"}, (directory.path() / "missing").string(), ChildInput::nothing), 127)
        << "a directory that does not exist";
}

TEST(ChildProcessTest, RunsInTheGivenDirectoryAndFindsProgramsOnPath) {
    TempDirectory directory;
    EXPECT_EQ(runAndWait({"sh", "-c", "pwd > here"}, directory.path(), ChildInput::nothing), 0);
    // The temporary path may lead through a symbolic link, so it is resolved before the
    // comparison.
    EXPECT_EQ(directory.read("here"), fs::canonical(directory.path()).string() + "\n");
}

TEST(ChildProcessTest, InputFromNothingIsEmpty) {
    TempDirectory directory;
    // cat returns only at the end of its input, so "done" alone in the file shows that the input
    // ended at once.
    EXPECT_EQ(runAndWait({"/bin/sh", "-c", "cat > got; echo done >> got"}, directory.path(), ChildInput::nothing), 0);
    EXPECT_EQ(directory.read("got"), "done\n");
}

TEST(ChildProcessTest, ParentIgnoresInterruptsWhileTheChildRuns) {
    struct sigaction before {};
    // A null new action changes nothing and only reads the handling in force.
    sigaction(SIGINT, nullptr, &before);
    TempDirectory directory;
    // The child interrupts and quits its parent, which must live on and get the status.
    EXPECT_EQ(runAndWait({"/bin/sh", "-c", "kill -INT $PPID; kill -QUIT $PPID; exit 4"}, directory.path(),
                         ChildInput::nothing),
              4);
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "the old handling of SIGINT is back";
}

TEST(ChildProcessTest, ChildGetsDefaultInterruptHandling) {
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    // An ignored signal stays ignored across exec, so the shell below might outlive its own
    // SIGINT.
    if (before.sa_handler == SIG_IGN) GTEST_SKIP() << "this test process was started with SIGINT ignored";
    TempDirectory directory;
    // The shell reaches exit 0 only if SIGINT did not kill it; a status of 0 instead of 130 would
    // mean that the parent's ignoring had leaked into the child.
    EXPECT_EQ(runAndWait({"/bin/sh", "-c", "kill -INT $$; exit 0"}, directory.path(), ChildInput::nothing),
              128 + SIGINT);
}

TEST(ChildProcessTest, CommandLineTextJoinsByBlanks) {
    EXPECT_EQ(commandLineText({"SHOW", "NOTES.TXT"}), "SHOW NOTES.TXT");
    EXPECT_EQ(commandLineText({"/bin/sh", "ZEPFETCH.BAT"}), "/bin/sh ZEPFETCH.BAT");
    // The empty word still gets its separators, which leaves two blanks between A and B.
    EXPECT_EQ(commandLineText({"A", "", "B"}), "A  B");
    EXPECT_EQ(commandLineText({}), "");
}

}  // namespace
}  // namespace nimbra
