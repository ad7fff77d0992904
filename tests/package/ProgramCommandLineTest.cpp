// The command lines of the three real programs: --help, --version and wrong options,
// none of them needing a display.
#include <gtest/gtest.h>

#include <filesystem>

#include "Shell.h"
#include "host/CommandLine.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramRunner.h"
#include "support/ScopedVariable.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRunResult;
using testing::ScopedVariable;

class ProgramCommandLine : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!fs::exists(program())) GTEST_SKIP() << GetParam() << " is not built at " << program().string();
    }
    fs::path program() const { return testing::builtProgram(GetParam()); }
    // A run with no display to be had: no graphical display, no terminal.
    ProgramRunResult run(const std::vector<std::string>& arguments) {
        ScopedVariable noX("DISPLAY", std::nullopt);
        ScopedVariable noWayland("WAYLAND_DISPLAY", std::nullopt);
        return testing::runPlain(program(), directory.path(), arguments);
    }

    testing::TempDirectory directory;
};

TEST_P(ProgramCommandLine, HelpPrintsTheUsageOnStandardOutput) {
    ProgramRunResult result = run({"--help"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(result.output.rfind("Usage: " + GetParam() + " [OPTION]...", 0), 0u) << result.output;
    for (const char* part :
         {"\nOptions:\n", "  --display=KIND ", "  --help ", "\nFiles:\n  ZEPHO.PRM ", "\nExit status:\n  0 ", "\n  2 "})
        EXPECT_NE(result.output.find(part), std::string::npos) << part << "\n" << result.output;
}

TEST_P(ProgramCommandLine, VersionPrintsTheNameAndVersion) {
    ProgramRunResult result = run({"--version"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.output, GetParam() + " (NIMBRA) " + std::string(packageVersion()) + "\n");
    EXPECT_EQ(result.errors, "");
}

// Text that cannot be written is a failure with the system's reason, not a silent
// success: standard output on a file too large for the limit (a full disk's stand-in,
// which binds root too), or open for reading only.
TEST_P(ProgramCommandLine, HelpAndVersionThatCannotBeWrittenFailWithTheReason) {
    const std::string name = GetParam();
    ProgramRunResult help;
    {
        testing::FileSizeLimit limit(200);
        help = run({"--help"});
    }
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.errors, name + ": cannot write the usage: File too large\n");

    fs::path readOnly = directory.write("read-only.txt", "");
    fs::path errors = directory.path() / "errors.txt";
    testing::ShellOutcome version =
        testing::runShell(testing::shellQuoted(program().string()) + " --version 1<" + testing::shellQuoted(readOnly.string()) +
                          " 2>" + testing::shellQuoted(errors.string()) + "; echo $?");
    EXPECT_EQ(version.output, "1\n");
    EXPECT_EQ(testing::readFile(errors), name + ": cannot write the version: Bad file descriptor\n");
}

TEST_P(ProgramCommandLine, AWrongOptionIsNamedWithAHintAndStatusTwo) {
    const std::string name = GetParam();
    const std::pair<std::string, std::string> cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"-x", "unknown option '-x'"},
        {"--help=all", "unknown option '--help=all'"},
        {"--display=paper", "option '--display' wants window, terminal or headless, not 'paper'"},
        {"--script", "option '--script' wants a value: --script=FILE"},
    };
    for (const auto& [argument, message] : cases) {
        ProgramRunResult result = run({argument});
        EXPECT_EQ(result.status, 2) << argument;
        EXPECT_EQ(result.errors,
                  name + ": " + message + "\n" + name + ": try '" + name + " --help' for more information\n")
            << argument;
        EXPECT_EQ(result.output, "") << argument;
        EXPECT_TRUE(fs::is_empty(directory.path())) << argument << ": nothing written";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramCommandLine, ::testing::Values("zepho", "zepsetup", "zeptol"),
                         [](const auto& info) { return info.param; });

TEST(ProgramCommandLine, OnlyThePlotterTakesOperands) {
    for (const char* name : {"zepsetup", "zeptol"}) {
        fs::path program = testing::builtProgram(name);
        if (!fs::exists(program)) GTEST_SKIP() << name << " is not built";
        testing::TempDirectory directory;
        ProgramRunResult result = testing::runPlain(program, directory.path(), {"--display=headless", "STORM1.DAT"});
        EXPECT_EQ(result.status, 2) << name;
        EXPECT_EQ(result.errors.rfind(std::string(name) + ": unexpected argument 'STORM1.DAT'\n", 0), 0u)
            << result.errors;
    }
}

// --script=- takes the steps from standard input a line at a time, as the program asks:
// what it did not ask for is still there for whoever reads on, and a line that is no
// step ends the run when it is reached, with its number, as a script that cannot be read.
TEST(ProgramCommandLine, AScriptFromStandardInputIsReadAStepAtATime) {
    fs::path program = testing::builtProgram("zepsetup");
    if (!fs::exists(program)) GTEST_SKIP() << "zepsetup is not built";
    const struct {
        std::string steps;
        std::string output;  // the program's status, then what was left to read
    } cases[] = {
        {"# a comment\nline e\nline left over\n", "0\nline left over\n"},
        {"line x\nfly away\nline e\n", "2\nline e\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        testing::TempDirectory directory;
        fs::path steps = directory.write("steps.txt", c.steps);
        fs::path errors = directory.path() / "errors.txt";
        testing::ShellOutcome outcome = testing::runShell(
            "cd " + testing::shellQuoted(directory.path().string()) + " && { " +
            testing::shellQuoted(program.string()) + " --script=- --snapshots=shots 2>" +
            testing::shellQuoted(errors.string()) + "; echo $?; cat; } <" + testing::shellQuoted(steps.string()));
        EXPECT_EQ(outcome.output, c.output);
        EXPECT_EQ(testing::readFile(errors), c.output[0] == '2' ? "zepsetup: script line 2: unknown step 'fly away'\n" : "");
    }
}

// The importer has no screens: its own options, --help and --version, and none of the
// screen run's.
TEST(ProgramCommandLine, TheImporterTakesItsOwnOptionsOnly) {
    fs::path program = testing::builtProgram("zepimport");
    if (!fs::exists(program)) GTEST_SKIP() << "zepimport is not built";
    testing::TempDirectory directory;
    ProgramRunResult help = testing::runPlain(program, directory.path(), {"--help"});
    EXPECT_EQ(help.status, 0) << help.errors;
    EXPECT_EQ(help.output.rfind("Usage: zepimport [OPTION]... [FILE.csv]...\n", 0), 0u) << help.output;
    for (const char* part : {"\n  --thresholds=T1,T2,T3,T4 ", "\n  -o, --output=OUT.DAT ", "\n  --help ",
                             "\n  --version ", "\nFiles:\n  FILE.csv ", "\nExit status:\n  0 ", "\n  2 "})
        EXPECT_NE(help.output.find(part), std::string::npos) << part << "\n" << help.output;
    EXPECT_EQ(help.output.find("--display"), std::string::npos) << help.output;
    ProgramRunResult version = testing::runPlain(program, directory.path(), {"--version"});
    EXPECT_EQ(version.output, "zepimport (NIMBRA) " + std::string(packageVersion()) + "\n");

    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--display=headless"}, "unknown option '--display=headless'"},
        {{"--script=s"}, "unknown option '--script=s'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-o"}, "option '-o' wants a value: -o OUT.DAT"},
        {{"--output="}, "option '--output' wants a value: --output=OUT.DAT"},
        {{"--thresholds=20,30,40"}, "option '--thresholds' wants four rising numbers such as 20,30,40,50, not '20,30,40'"},
        {{"--thresholds=20,40,30,50", "-o", "X.DAT"},
         "option '--thresholds' wants four rising numbers such as 20,30,40,50, not '20,40,30,50'"},
    };
    for (const auto& [arguments, message] : cases) {
        ProgramRunResult result = testing::runPlain(program, directory.path(), arguments);
        EXPECT_EQ(result.status, 2) << arguments[0];
        EXPECT_EQ(result.errors, "zepimport: " + message + "\nzepimport: try 'zepimport --help' for more information\n")
            << arguments[0];
        EXPECT_EQ(result.output, "") << arguments[0];
        EXPECT_TRUE(fs::is_empty(directory.path())) << arguments[0] << ": nothing written";
    }
}

}  // namespace
}  // namespace nimbra
