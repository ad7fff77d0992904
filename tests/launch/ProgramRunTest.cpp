/*
 * Runs small program bodies through runProgram and checks the exit status, both output streams and
 * the files left behind. Most tests write a script into a temporary directory and pass a command
 * line and a body to runIn; the body drives the Machine while the script supplies its keys. The
 * option tests call parseCommandLine directly, and programOptions needs the CommandLine which that
 * call fills. A run refused before its start ends with status 2, one whose script runs out with 3,
 * and one whose body throws with 70. Working directory and environment belong to the whole
 * process, so these tests cannot share it with parallel threads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "host/PackageFiles.h"
#include "launch/ProgramRun.h"
#include "launch/SharedOptions.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedVariable.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using testing::ScopedVariable;
using testing::TempDirectory;
using ::testing::internal::CaptureStderr;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStderr;
using ::testing::internal::GetCapturedStdout;

// The expected messages begin with the name p, and the shared option table is what makes --script,
// --clock and the others known to the parser.
const ProgramDescription kTestProgram{.name = "p",
                                      .purpose = "A program for the tests.",
                                      .operands = "[FILE]",
                                      .sharedOptions = kSharedOptions,
                                      .sharedStatuses = kSharedStatuses};

// Runs `body` through runProgram with the working directory set to `directory`, and
// keeps what the run wrote on standard output and standard error.
struct RunOutcome {
    int status = -1;
    std::string output, errors;
};

// The directory is changed first, because names such as steps.txt are looked up from there, and
// changed back before the caller's TempDirectory goes away. Both captures are collected after the
// run, which also gives the two streams back to the test.
RunOutcome runIn(const TempDirectory& directory, const std::vector<std::string>& commandLine, const ProgramBody& body) {
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(directory.path());
    CaptureStdout();
    CaptureStderr();
    RunOutcome run;
    run.status = runProgram(kTestProgram, commandLine, body);
    run.output = GetCapturedStdout();
    run.errors = GetCapturedStderr();
    std::filesystem::current_path(before);
    return run;
}

// Takes the place of the body where a run must be refused or answered without it. FAIL marks the
// test as failed and returns, which is possible because the function returns void.
void mustNotStart(Machine&, const CommandLine&) { FAIL() << "the program must not start"; }

// The operand stands between options and is still found. No --display is given, and the display
// comes out as headless, which a script needs.
TEST(ProgramOptions, TakesTheSharedOptionsAndLeavesTheOperands) {
    CommandLine commandLine;
    std::string error;
    ASSERT_TRUE(parseCommandLine(kTestProgram,
                                 {"p", "--script=s.txt", "MAY12.DAT", "--snapshots=out", "--clock=1988-03-05 14:07:00"},
                                 commandLine, error))
        << error;
    ProgramOptions options;
    ASSERT_TRUE(programOptions(commandLine, options, error)) << error;
    EXPECT_EQ(options.display, DisplayKind::headless);
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.snapshots, "out");
    EXPECT_EQ(options.clock, "1988-03-05 14:07:00");
    EXPECT_FALSE(options.sampleCopy);
    EXPECT_EQ(options.arguments, (std::vector<std::string>{"MAY12.DAT"}));
}

TEST(ProgramOptions, AScriptRunsOnlyHeadless) {
    CommandLine commandLine;
    std::string error;
    ASSERT_TRUE(parseCommandLine(kTestProgram, {"p", "--display=window", "--script=s"}, commandLine, error));
    ProgramOptions options;
    // Both options parse, since each is valid by itself; the conflict shows only when
    // programOptions looks at them together.
    EXPECT_FALSE(programOptions(commandLine, options, error));
    EXPECT_EQ(error, "--script runs on the headless display only");
}

// A clock is a day the calendar has: February 29th only in a leap year, no April 31st.
TEST(ProgramOptions, TheClockTakesOnlyDaysThatExist) {
    // The parser itself refuses these days, before programOptions is called. Of the century years,
    // 2000 is divisible by 400 and so a leap year, while 2100 is not.
    const struct {
        const char* clock;
        bool taken;
    } cases[] = {{"2024-02-29 23:59:59", true}, {"2023-02-29 12:00:00", false}, {"2024-02-30 23:59:59", false},
                 {"2024-04-31 00:00:00", false}, {"2024-12-31 23:59:59", true}, {"2000-02-29 08:00:00", true},
                 {"2100-02-29 08:00:00", false}, {"2024-13-01 00:00:00", false}};
    for (const auto& c : cases) {
        CommandLine commandLine;
        std::string error;
        EXPECT_EQ(parseCommandLine(kTestProgram, {"p", std::string("--clock=") + c.clock}, commandLine, error), c.taken)
            << c.clock << ": " << error;
    }
}

// The body prints and then stops in waitKey, where the script's steps reach it and q lets it go
// on. The snapshot therefore holds the text, and the time in it is the one the option gave,
// because it was read before the script's wait. The 14 characters compared are HELLO, a blank and
// 14:07:00.
TEST(ProgramRun, AScriptedRunSnapsTheScreenAndLogsItsEnd) {
    TempDirectory directory;
    directory.write("steps.txt", "wait 18\nsnap hello\nkey q\n");
    RunOutcome run =
        runIn(directory, {"p", "--script=steps.txt", "--clock=1988-03-05 14:07:00"}, [](Machine& m, auto&) {
            m.clearScreen();
            m.print("HELLO " + m.timeText());
            m.waitKey();
            m.beep();
            m.endProgram(4);
        });
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(directory.read("hello.txt").substr(0, 14), "HELLO 14:07:00");
    EXPECT_EQ(directory.read("hello.attr").substr(0, 4), "0707");
    // The beep comes after the key and endProgram comes last, so the log has them in that order;
    // taking the snapshot adds no line.
    EXPECT_EQ(directory.read("events.log"), "beep\nexit 4\n");
    EXPECT_EQ(run.errors, "");
}

// A script is checked whole before the program starts: the bad second line gives status 2 although
// the first is fine, and started stays false. A script that is merely too short shows only during
// the run: the first waitKey gets the key, the second finds nothing left and ends the run with
// status 3.
TEST(ProgramRun, ScriptProblemsEndTheRunAtOnce) {
    struct Case {
        const char* script;
        int status;
        const char* errors;
    };
    const Case cases[] = {{"key a\nfly away\n", 2, "p: script line 2: unknown step 'fly away'\n"},
                          {"key a\n", 3, "p: script ended while waiting for input\n"}};
    for (const Case& c : cases) {
        TempDirectory directory;
        directory.write("steps.txt", c.script);
        bool started = false;
        RunOutcome run = runIn(directory, {"p", "--script=steps.txt"}, [&](Machine& m, auto&) {
            started = true;
            for (;;) m.waitKey();
        });
        EXPECT_EQ(run.status, c.status) << c.script;
        EXPECT_EQ(started, c.status == 3) << c.script;
        EXPECT_EQ(run.errors, c.errors) << c.script;
    }
}

TEST(ProgramRun, AScriptThatCannotBeReadIsStatusTwoWithTheReason) {
    TempDirectory directory;
    std::filesystem::create_directory(directory.path() / "steps");
    const std::array<std::pair<std::string, std::string>, 2> cases{{
        {"--script=none.txt", "p: cannot read script none.txt: No such file or directory\n"},
        {"--script=steps", "p: cannot read script steps: Is a directory\n"},
    }};
    for (const auto& [option, errors] : cases) {
        // These messages carry no hint to --help, unlike those for a wrong command line.
        RunOutcome run = runIn(directory, {"p", option}, mustNotStart);
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_EQ(run.errors, errors) << option;
    }
}

// Snapshots that could never be written are refused before the run starts, with the
// system's reason; a snapshot that cannot be written during the run is named with it.
// The file size limit stands in for a full disk, and binds root too.
TEST(ProgramRun, SnapshotsThatCannotBeWrittenSayWhy) {
    TempDirectory directory;
    directory.write("steps.txt", "snap hello\nkey a\n");
    directory.write("afile", "in the way");
    RunOutcome refused = runIn(directory, {"p", "--script=steps.txt", "--snapshots=afile"}, mustNotStart);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.errors, "p: cannot keep snapshots in " + (directory.path() / "afile").string() + ": Not a directory\n");

    // Declared outside the block, so that the limit covers the run alone and is gone before the
    // results are checked.
    RunOutcome full;
    {
        testing::FileSizeLimit limit(1000);
        full = runIn(directory, {"p", "--script=steps.txt", "--snapshots=shots"}, [](Machine& m, auto&) {
            m.clearScreen();
            m.waitKey();
        });
    }
    // A lost snapshot is reported but leaves the status at 0, which is what a body gets that
    // returns without calling endProgram.
    EXPECT_EQ(full.status, 0);
    EXPECT_EQ(full.errors, "p: cannot write snapshot hello in " + (directory.path() / "shots").string() +
                               ": File too large\n");
}

TEST(ProgramRun, AWrongCommandLineIsNamedWithAHintAndStatusTwo) {
    TempDirectory directory;
    directory.write("steps.txt", "key a\n");
    const std::array<std::pair<std::vector<std::string>, std::string>, 4> cases{{
        {{"p", "--colour=red"}, "p: unknown option '--colour=red'\n"},
        {{"p", "--script=steps.txt", "--clock=yesterday"},
         "p: option '--clock' wants a time written \"YYYY-MM-DD HH:MM:SS\", not 'yesterday'\n"},
        {{"p", "--script=steps.txt", "--clock=2024-02-30 23:59:59"},
         "p: option '--clock' wants a time written \"YYYY-MM-DD HH:MM:SS\", not '2024-02-30 23:59:59'\n"},
        {{"p", "--display=terminal", "--script=steps.txt"}, "p: --script runs on the headless display only\n"},
    }};
    // A clock of the wrong shape and a day that does not exist get the same message. The word
    // after the program name, commandLine[1], labels a failure.
    for (const auto& [commandLine, message] : cases) {
        RunOutcome run = runIn(directory, commandLine, mustNotStart);
        EXPECT_EQ(run.status, 2) << commandLine[1];
        EXPECT_EQ(run.errors, message + "p: try 'p --help' for more information\n") << commandLine[1];
        EXPECT_EQ(run.output, "") << commandLine[1];
    }
}

TEST(ProgramRun, HelpAndVersionPrintOnStandardOutputWithoutADisplay) {
    TempDirectory directory;
    // With DISPLAY unset no X display can be found, so help and version have to be answered
    // without opening one.
    ScopedVariable noDisplay("DISPLAY", std::nullopt);
    RunOutcome help = runIn(directory, {"p", "--help"}, mustNotStart);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output, usageText(kTestProgram));
    EXPECT_EQ(help.errors, "");
    RunOutcome version = runIn(directory, {"p", "--version"}, mustNotStart);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "p (NIMBRA) " + std::string(packageVersion()) + "\n");
    EXPECT_EQ(version.errors, "");
}

TEST(ProgramRun, ReportsOfTheRunAndInternalErrorsFollowItsEndWithTheProgramName) {
    TempDirectory directory;
    directory.write("steps.txt", "key a\n");
    // The report is held until the program has ended and then printed under the program's name; it
    // does not change the status the body chose.
    RunOutcome reported = runIn(directory, {"p", "--script=steps.txt"}, [](Machine& m, auto&) {
        m.reportOnExit("FILE.PRM not found");
        m.endProgram(1);
    });
    EXPECT_EQ(reported.status, 1);
    EXPECT_EQ(reported.errors, "p: FILE.PRM not found\n");
    EXPECT_EQ(directory.read("events.log"), "exit 1\n");

    // An exception that leaves the body is caught by runProgram and turned into a message and
    // status 70, so it does not reach the test.
    RunOutcome failed =
        runIn(directory, {"p", "--script=steps.txt"}, [](Machine&, auto&) { throw std::runtime_error("boom"); });
    EXPECT_EQ(failed.status, 70);
    EXPECT_EQ(failed.errors, "p: internal error: boom\n");
}

TEST(ProgramRun, SampleWorksInTheUsersCopyMadeOnFirstUse) {
    std::filesystem::path sample = packagedSampleDirectory();
    if (!std::filesystem::exists(sample / "ZEPHO.PRM")) GTEST_SKIP() << "no sample directory at " << sample;
    TempDirectory directory;
    directory.write("steps.txt", "snap start\nkey a\n");
    // Neither work nor copy exists yet, so both levels have to be made.
    std::filesystem::path copy = directory.path() / "work" / "copy";
    ScopedVariable work("NIMBRA_WORK", copy.string());
    std::filesystem::path workedIn;
    auto body = [&](Machine& m, auto&) {
        workedIn = std::filesystem::current_path();
        m.files.writeBytes("ZEPHO.PRM", "changed");
        m.waitKey();
    };
    // The script and the snapshot directory count from where the program was started.
    const std::vector<std::string> commandLine{"p", "--sample", "--script=steps.txt", "--snapshots=snaps"};
    RunOutcome first = runIn(directory, commandLine, body);
    EXPECT_EQ(first.status, 0);
    // The working directory is reported with symbolic links resolved, and the temporary directory
    // may be reached through one, so the expected path is resolved too.
    EXPECT_EQ(workedIn, std::filesystem::canonical(copy));
    EXPECT_EQ(first.errors, "p: made your working directory " + copy.string() + " from the sample directory\n");
    EXPECT_TRUE(std::filesystem::exists(copy / "STORM1.DAT"));
    EXPECT_TRUE(std::filesystem::exists(directory.path() / "snaps" / "start.txt"));
    // The body wrote the seven bytes of "changed" to ZEPHO.PRM, so a size still at 126 shows that
    // the write went to the copy.
    EXPECT_EQ(testing::readFile(sample / "ZEPHO.PRM").size(), 126u) << "the sample itself is never written";

    RunOutcome again = runIn(directory, commandLine, body);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.errors, "") << "made only once";
    EXPECT_EQ(testing::readFile(copy / "ZEPHO.PRM"), "changed") << "the user's copy is kept";
}

// Where the copy goes and what stands there: an empty directory made ready for it gets
// the copy; a directory of other files is refused and left as it is; a directory that
// holds a ZEPHO.PRM (in any case) is the copy already; a relative XDG_DATA_HOME is
// ignored, so the copy goes under HOME and nothing is made where the program started.
TEST(ProgramRun, SampleCopiesIntoAnEmptyPlaceAndRefusesOneOfOtherFiles) {
    std::filesystem::path sample = packagedSampleDirectory();
    if (!std::filesystem::exists(sample / "ZEPHO.PRM")) GTEST_SKIP() << "no sample directory at " << sample;
    // In the third case zepho.prm is the only file there, and STORM1.DAT stays absent: a directory
    // taken for the copy is not filled up.
    const struct {
        std::string name;
        std::vector<std::string> filesThere;  // empty names a directory made empty
        bool viaDataHome;
        int status;
        bool copied;
    } cases[] = {
        {"an empty directory", {""}, false, 0, true},
        {"other files", {"notes.txt"}, false, 2, false},
        {"a copy already", {"zepho.prm"}, false, 0, false},
        {"a relative XDG_DATA_HOME", {}, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        directory.write("steps.txt", "key a\n");
        std::filesystem::path copy = c.viaDataHome ? directory.path() / "home/.local/share/nimbra/sample"
                                                   : directory.path() / "work";
        // An empty list makes no directory at all, an empty name makes the directory alone, and
        // another name also puts a file in it.
        for (const std::string& file : c.filesThere) {
            std::filesystem::create_directories(copy);
            if (!file.empty()) std::ofstream(copy / file) << "the user's\n";
        }
        // NIMBRA_WORK comes before the data home, so it must be unset for the last case to get as
        // far as XDG_DATA_HOME and HOME.
        ScopedVariable work("NIMBRA_WORK", c.viaDataHome ? std::nullopt : std::optional<std::string>(copy.string()));
        ScopedVariable dataHome("XDG_DATA_HOME", std::string("data"));
        ScopedVariable home("HOME", (directory.path() / "home").string());
        RunOutcome run = runIn(directory, {"p", "--sample", "--script=steps.txt"}, [](Machine& m, auto&) { m.waitKey(); });
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_EQ(std::filesystem::exists(copy / "STORM1.DAT"), c.copied);
        EXPECT_FALSE(std::filesystem::exists(directory.path() / "data"));
        for (const std::string& file : c.filesThere) {
            if (!file.empty()) {
                EXPECT_EQ(testing::readFile(copy / file), "the user's\n");
            }
        }
        // Stays empty for the directory that is the copy already, as nothing is made or refused
        // there.
        std::string errors;
        if (c.copied) errors = "p: made your working directory " + copy.string() + " from the sample directory\n";
        if (c.status == 2)
            errors = "p: " + copy.string() +
                     " holds files but no ZEPHO.PRM, so it is no copy of the sample directory: name an empty or a new "
                     "directory for the copy\n";
        EXPECT_EQ(run.errors, errors);
    }
}

TEST(ProgramRun, ASampleCopyThatCannotBeMadeIsStatusTwo) {
    TempDirectory directory;
    directory.write("file", "in the way");
    // The parent of the copy is a plain file, which keeps even root from making a directory below
    // it.
    ScopedVariable work("NIMBRA_WORK", (directory.path() / "file" / "copy").string());
    RunOutcome run = runIn(directory, {"p", "--sample", "--display=headless"}, mustNotStart);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors.rfind("p: cannot make " + (directory.path() / "file" / "copy").string(), 0), 0u) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "file" / ".copy.new"));
}

}  // namespace
}  // namespace nimbra
