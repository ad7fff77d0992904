/*
 * Runs real programs through runAndWait, mostly small shell scripts in a temporary directory, and
 * checks the status it returns together with what the child left on disk. Files are how a child
 * reports back: it writes its arguments, directory or input there, and the test reads them once it
 * has ended. Sleepers that write their process ids show whether processes further down end too.
 * The tests need a POSIX system with /bin/sh, and the ending signals go to a forked copy so that
 * the test process survives.
 */
#include "host/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <optional>

#include "support/ProcessWatch.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

// A fixed script that writes its first argument, byte for byte, into the file "out".
std::vector<std::string> writeArgumentToOut(const std::string& argument) {
    // The argument travels as $1 and not as part of the script text, so the shell does not parse
    // it as commands; the word sh before it fills $0.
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
        // A fresh directory each time keeps the last argument's file from passing for this one. An
        // empty argument still leaves a file, since the redirection creates it.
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
    // A program ended by a signal is reported as 128 plus the signal's number, so SIGTERM, 15,
    // gives 143 and SIGKILL, 9, gives 137.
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
    // The program itself would start and return 0, so 127 here has to come from the directory.
    EXPECT_EQ(runAndWait({"/bin/true"}, (directory.path() / "missing").string(), ChildInput::nothing), 127)
        << "a directory that does not exist";
}

TEST(ChildProcessTest, RunsInTheGivenDirectoryAndFindsProgramsOnPath) {
    TempDirectory directory;
    EXPECT_EQ(runAndWait({"sh", "-c", "pwd > here"}, directory.path(), ChildInput::nothing), 0);
    EXPECT_EQ(directory.read("here"), fs::canonical(directory.path()).string() + "\n");
}

TEST(ChildProcessTest, InputFromNothingIsEmpty) {
    TempDirectory directory;
    // The shell gets past cat only at the end of its input, so a child left reading a terminal
    // would hang here.
    EXPECT_EQ(runAndWait({"/bin/sh", "-c", "cat > got; echo done >> got"}, directory.path(), ChildInput::nothing), 0);
    EXPECT_EQ(directory.read("got"), "done\n");
}

// An ending signal sent to the program while it waits for a child, or SIGKILL, ends
// everything below it, however it was started, and the program itself by that
// signal. The program is a forked copy of this test.
TEST(ChildProcessTest, AnEndingSignalOrSigkillEndsEverythingBelowAndThenTheParent) {
    for (const testing::SleeperStart& start : testing::kSleeperStarts) {
        for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGKILL}) {
            SCOPED_TRACE(std::string(start.what) + ", " + strsignal(signal));
            TempDirectory directory;
            fs::path pidFile = directory.path() / "sleeper.pid";
            directory.write("sleeper.sh", start.script(pidFile));
            pid_t parent = fork();
            ASSERT_GE(parent, 0);
            if (parent == 0) {
                // As a program started from a terminal has them, whoever started this test.
                for (int ending : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) std::signal(ending, SIG_DFL);
                runAndWait({"/bin/sh", "-c", "sh sleeper.sh; echo ended > after"}, directory.path(), ChildInput::nothing);
                // Reached only if runAndWait returns; the parent then exits normally, which fails
                // the WIFSIGNALED check. _exit skips the exit handlers and output buffers that the
                // fork copied from the test.
                _exit(0);
            }
            // The signal must not go out before the sleeper runs, or there would be nothing below
            // the program to end and the checks would prove little.
            ASSERT_TRUE(testing::awaitProcessId(directory.path() / start.readyFile).has_value()) << "the batch never ran";
            kill(parent, signal);
            int status = 0;
            ASSERT_EQ(waitpid(parent, &status, 0), parent);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "the parent did not end by the signal";
            EXPECT_TRUE(testing::processesInEnd(directory.path())) << "a process started below outlived the program";
            EXPECT_FALSE(fs::exists(directory.path() / "after")) << "the child's shell went on after the signal";
        }
    }
}

// What a program leaves running when it ends goes with it.
TEST(ChildProcessTest, WhatTheChildLeftRunningEndsWithIt) {
    TempDirectory directory;
    const fs::path pidFiles[] = {directory.path() / "orphan.pid", directory.path() / "child.pid"};
    // The sleeper in parentheses loses its parent when that subshell ends, while the second stays
    // a child of the script. The loop waits until both ids are written, so that the script cannot
    // end before its sleepers have started.
    directory.write("left.sh", "(" + testing::sleeperCommand(pidFiles[0]) + " &)\n" +
                                   testing::sleeperCommand(pidFiles[1]) + " &\n"
                                   "while [ ! -s orphan.pid ] || [ ! -s child.pid ]; do sleep 0.01; done\nexit 5\n");
    EXPECT_EQ(runAndWait({"/bin/sh", "left.sh"}, directory.path(), ChildInput::nothing), 5);
    for (const fs::path& file : pidFiles) {
        std::optional<pid_t> sleeper = testing::awaitProcessId(file);
        ASSERT_TRUE(sleeper.has_value()) << file;
        EXPECT_TRUE(testing::processEnds(*sleeper)) << "a sleeper left running outlived its batch";
    }
}

TEST(ChildProcessTest, SignalHandlingAndMaskAreBackAfterTheChildEnds) {
    struct sigaction before {};
    // With a null pointer for the new setting, sigaction and sigprocmask only report the current
    // one, so these calls change nothing.
    sigaction(SIGINT, nullptr, &before);
    sigset_t maskBefore;
    sigprocmask(SIG_SETMASK, nullptr, &maskBefore);
    TempDirectory directory;
    EXPECT_EQ(runAndWait({"/bin/sh", "-c", "exit 4"}, directory.path(), ChildInput::nothing), 4);
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "the old handling of SIGINT is back";
    sigset_t maskAfter;
    sigprocmask(SIG_SETMASK, nullptr, &maskAfter);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD, SIGTTOU})
        EXPECT_EQ(sigismember(&maskAfter, signal), sigismember(&maskBefore, signal)) << strsignal(signal);
}

TEST(ChildProcessTest, ChildGetsDefaultInterruptHandling) {
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    // An ignored signal stays ignored across exec, so the shell below could survive its own SIGINT
    // and exit with 0.
    if (before.sa_handler == SIG_IGN) GTEST_SKIP() << "this test process was started with SIGINT ignored";
    TempDirectory directory;
    EXPECT_EQ(runAndWait({"/bin/sh", "-c", "kill -INT $$; exit 0"}, directory.path(), ChildInput::nothing),
              128 + SIGINT);
}

TEST(ChildProcessTest, CommandLineTextJoinsByBlanks) {
    EXPECT_EQ(commandLineText({"SHOW", "NOTES.TXT"}), "SHOW NOTES.TXT");
    EXPECT_EQ(commandLineText({"/bin/sh", "ZEPFETCH.BAT"}), "/bin/sh ZEPFETCH.BAT");
    // Nothing is quoted, so an empty word shows only as two blanks in a row, and the text cannot
    // be split back reliably into the arguments.
    EXPECT_EQ(commandLineText({"A", "", "B"}), "A  B");
    EXPECT_EQ(commandLineText({}), "");
}

}  // namespace
}  // namespace nimbra
