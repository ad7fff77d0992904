#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "host/CommandLine.h"
#include "host/CommandLineRun.h"
#include "launch/SharedOptions.h"

namespace nimbra {
namespace {

// The 5 and 6 differ from each other and from the 7 and 8 of mainJob, so a result of 5 points to
// the --draw row.
int drawJob(const ProgramDescription&, const CommandLine&) { return 5; }
int printJob(const ProgramDescription&, const CommandLine&) { return 6; }
// Exactly one character passes: "3" does, while "12" and an empty text do not.
bool isDigit(std::string_view text) { return text.size() == 1 && text[0] >= '0' && text[0] <= '9'; }

// An empty value name makes an option that takes no value, as with quiet. The names in "draw
// follow" are separated by spaces, and one of them on the command line is enough. The follow row
// ends in true, which sets it apart: --follow=d is accepted alone, while --size=3 alone is
// refused, though both rows name options they go with.
constexpr std::array<OptionRow, 6> kRows{{
    {"draw", "OUT", "draw into OUT", nullptr, {}, drawJob},
    {"size", "N", "with --draw or --follow: the size", isDigit, "a digit", nullptr, "draw follow"},
    {"quiet", "", "say nothing"},
    {"print", "OUT", "print into OUT", nullptr, {}, printJob},
    {"follow", "DIR", "follow DIR on the screens, or with --draw without them", nullptr, {}, nullptr, "draw", false,
     true},
    {"shape", "S", "with --draw or --print: the shape", nullptr, {}, nullptr, "draw print"},
}};
constexpr std::array<std::string_view, 1> kForms{"--draw=OUT [--size=N] FILE"};
constexpr std::array<UsageLine, 1> kFiles{{{"P.PRM", "the settings"}}};
constexpr std::array<UsageLine, 1> kStatuses{{{"0", "all went well"}}};

// Joins the rows above with the shared ones, which is why the tests can give this program
// --display, --script or --sample although kRows has no such rows.
const ProgramDescription kProgram{
    .name = "prog",
    .purpose = "Does what a test program does.",
    .operands = "[FILE]",
    .otherForms = kForms,
    .options = kRows,
    .files = kFiles,
    .statuses = kStatuses,
    .sharedOptions = kSharedOptions,
    .sharedStatuses = kSharedStatuses,
};
const ProgramDescription kWithoutOperands{
    .name = "bare", .purpose = "Takes no arguments.", .sharedOptions = kSharedOptions, .sharedStatuses = kSharedStatuses};

// A program whose options have letters too, with --help and --version only.
constexpr std::array<OptionRow, 3> kLetteredRows{{
    {.name = "output", .valueName = "FILE", .description = "write FILE", .letter = 'o'},
    {.name = "quiet", .valueName = "", .description = "say nothing", .letter = 'q'},
    {"draw", "OUT", "draw into OUT", nullptr, {}, drawJob},
}};
// Takes the place of the full shared set, so --display is unknown to the lettered program; two
// tests below rely on that.
constexpr std::array<OptionRow, 2> kHelpAndVersion{{kHelpOption, kVersionOption}};
const ProgramDescription kLettered{.name = "lettered",
                                   .purpose = "Takes letters.",
                                   .operands = "[FILE]...",
                                   .options = kLetteredRows,
                                   .sharedOptions = kHelpAndVersion};

// One argument list covers several rules: options and operands may be mixed, a lone "-" is an
// operand, and everything after "--" is an operand too. So --size=3 is not stored here, nor
// refused for lacking the --draw or --follow it would otherwise need.
TEST(CommandLine, TakesOptionsByTheirRowsAndKeepsTheOperands) {
    CommandLine commandLine;
    std::string error;
    ASSERT_TRUE(parseCommandLine(
        kProgram, {"prog", "A.DAT", "--quiet", "--display=window", "-", "--display=headless", "--", "--size=3", "-x"},
        commandLine, error))
        << error;
    EXPECT_TRUE(commandLine.has("quiet"));
    // An option that was not given reads as empty as well, so it takes has() to tell whether a
    // flag is there.
    EXPECT_EQ(commandLine.value("quiet"), "");
    EXPECT_EQ(commandLine.value("display"), "headless") << "the last one counts";
    EXPECT_FALSE(commandLine.has("size"));
    EXPECT_EQ(commandLine.operands, (std::vector<std::string>{"A.DAT", "-", "--size=3", "-x"}));
    EXPECT_EQ(requestedJob(kProgram, commandLine), nullptr);
}

// --size stands before the --draw it depends on, so the check of which options go together cannot
// be made until the later arguments are known.
TEST(CommandLine, AJobTakesTheOptionsThatGoWithIt) {
    CommandLine commandLine;
    std::string error;
    ASSERT_TRUE(parseCommandLine(kProgram, {"prog", "--size=3", "--draw=x.png", "F"}, commandLine, error)) << error;
    const OptionRow* job = requestedJob(kProgram, commandLine);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->name, "draw");
    EXPECT_EQ(job->job(kProgram, commandLine), 5);
    EXPECT_EQ(commandLine.value("size"), "3");
}

// In the third case --follow and --draw are both there; follow has no job of its own, so the job
// is draw, and --size is content with either.
TEST(CommandLine, AnOptionGoesWithAnyOfTheOptionsItNames) {
    struct Case {
        std::vector<std::string> arguments;
        std::string_view job;  // empty for the screen run
    };
    const Case cases[] = {
        {{"prog", "--follow=d"}, ""},
        {{"prog", "--follow=d", "--size=2"}, ""},
        {{"prog", "--follow=d", "--draw=x", "--size=2"}, "draw"},
        {{"prog", "--shape=s", "--draw=x"}, "draw"},
        {{"prog", "--shape=s", "--print=x"}, "print"},
    };
    for (const Case& c : cases) {
        CommandLine commandLine;
        std::string error;
        ASSERT_TRUE(parseCommandLine(kProgram, c.arguments, commandLine, error)) << c.arguments[1] << ": " << error;
        const OptionRow* job = requestedJob(kProgram, commandLine);
        // A null row, meaning no job, becomes an empty view before the name is read, so both
        // outcomes compare with the same column.
        EXPECT_EQ(job == nullptr ? std::string_view{} : job->name, c.job) << c.arguments[1];
    }
}

// --draw=x has a job of its own, and --size=3 without its companions would be refused, yet with
// --help each of these lists parses and gives printUsage.
TEST(CommandLine, HelpAndVersionWinOverEveryOtherOption) {
    for (const char* other : {"--draw=x", "--quiet", "--size=3", "--sample"}) {
        CommandLine help;
        std::string error;
        ASSERT_TRUE(parseCommandLine(kProgram, {"prog", other, "--help", "--version"}, help, error)) << other << error;
        ASSERT_NE(requestedJob(kProgram, help), nullptr) << other;
        EXPECT_EQ(requestedJob(kProgram, help)->job, printUsage) << other;
    }
}

// Whole error texts are compared, so a change of wording has to be made here too. An option that
// lacks its companions "goes with" them; one that clashes with a job "cannot go with" it. With
// --print, --size gets the first text and --follow the second, because --follow may also stand
// alone.
TEST(CommandLine, RefusesWhatItCannotTake) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"prog", "--colour"}, "unknown option '--colour'"},
        {{"prog", "-h"}, "unknown option '-h'"},
        {{"prog", "---quiet"}, "unknown option '---quiet'"},
        {{"prog", "--quiet=yes"}, "unknown option '--quiet=yes'"},
        {{"prog", "--=x"}, "unknown option '--=x'"},
        {{"prog", "--display"}, "option '--display' wants a value: --display=KIND"},
        {{"prog", "--draw="}, "option '--draw' wants a value: --draw=OUT"},
        {{"prog", "--display=paper"}, "option '--display' wants window, terminal or headless, not 'paper'"},
        {{"prog", "--draw=x", "--size=12"}, "option '--size' wants a digit, not '12'"},
        {{"prog", "--size=3", "F"}, "option '--size' goes with --draw or --follow"},
        {{"prog", "--draw=x", "--quiet"}, "option '--quiet' cannot go with --draw"},
        {{"prog", "--draw=x", "--script=s"}, "option '--script' cannot go with --draw"},
        {{"prog", "--shape=s"}, "option '--shape' goes with --draw or --print"},
        {{"prog", "--shape=s", "--follow=d"}, "option '--shape' goes with --draw or --print"},
        {{"prog", "--follow=d", "--print=x"}, "option '--follow' cannot go with --print"},
        {{"prog", "--size=3", "--print=x"}, "option '--size' goes with --draw or --follow"},
        {{"bare", "X"}, "unexpected argument 'X'"},
    };
    for (const Case& c : cases) {
        CommandLine commandLine;
        std::string error;
        const ProgramDescription& program = c.arguments[0] == "bare" ? kWithoutOperands : kProgram;
        // The messages read arguments[1], so a case needs at least two entries, the program's name
        // included.
        EXPECT_FALSE(parseCommandLine(program, c.arguments, commandLine, error)) << c.arguments[1];
        EXPECT_EQ(error, c.error) << c.arguments[1];
    }
}

// The argument after -o is taken as its value even when it looks like an option: "-o", "-q" gives
// "-q". Letters are not combined, so "-qv" is unknown as a whole.
TEST(CommandLine, AnOptionWithALetterTakesItsValueFromTheNextArgumentOrTheSameOne) {
    struct Case {
        std::vector<std::string> arguments;
        std::string output;  // the value taken, or the error
        std::vector<std::string> operands = {};
    };
    const Case cases[] = {
        {{"-o", "A.DAT"}, "A.DAT"},
        {{"-oA.DAT", "B"}, "A.DAT", {"B"}},
        {{"--output=A.DAT"}, "A.DAT"},
        {{"-o", "-q"}, "-q"},
        {{"X", "-o", "A", "-", "-o", "B"}, "B", {"X", "-"}},
        {{"--", "-o", "A"}, "", {"-o", "A"}},
        {{"-o"}, "option '-o' wants a value: -o FILE"},
        {{"-o", ""}, "option '-o' wants a value: -o FILE"},
        {{"--output"}, "option '--output' wants a value: --output=FILE"},
        {{"-qv"}, "unknown option '-qv'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--o=A"}, "unknown option '--o=A'"},
    };
    for (const Case& c : cases) {
        // The cases leave out the program's name, which parseCommandLine expects as the first
        // entry.
        std::vector<std::string> arguments{"lettered"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        CommandLine commandLine;
        std::string error;
        bool parsed = parseCommandLine(kLettered, arguments, commandLine, error);
        // One column serves both outcomes. After "--" the "-o" is an operand, so that case parses
        // and its output value is empty.
        EXPECT_EQ(parsed ? commandLine.value("output") : error, c.output) << c.arguments[0];
        // Compared after a refusal too: the refused cases list no operands, so none may be left in
        // the command line then.
        EXPECT_EQ(commandLine.operands, c.operands) << c.arguments[0];
    }
    CommandLine flag;
    std::string error;
    ASSERT_TRUE(parseCommandLine(kLettered, {"lettered", "-q"}, flag, error)) << error;
    EXPECT_TRUE(flag.has("quiet"));
    std::string usage = usageText(kLettered);
    // The newlines on both sides make these whole lines. "--output=FILE" has 13 characters and
    // "--quiet" 7, so the latter is followed by 8 spaces instead of 2 to keep the descriptions in
    // one column.
    for (std::string_view wanted : {"\n  -o, --output=FILE  write FILE\n", "\n  -q, --quiet        say nothing\n"})
        EXPECT_NE(usage.find(wanted), std::string::npos) << wanted << "\n" << usage;
    EXPECT_EQ(usage.find("--display"), std::string::npos) << usage;
}

// The result depends on a parsed value, so a 7 shows that the command line reached the job with
// "A" in it.
int mainJob(const ProgramDescription&, const CommandLine& commandLine) {
    return commandLine.value("output") == "A" ? 7 : 8;
}

// A row's job comes before the main one: --draw gives 5, while -o has no job and leaves mainJob to
// give 7. The last call fails to parse, as this program does not know --display.
TEST(CommandLine, AProgramWithoutScreensRunsTheJobAskedForOrItsMainOne) {
    EXPECT_EQ(runCommandLineJobs(kLettered, {"lettered", "-o", "A", "F"}, mainJob), 7);
    EXPECT_EQ(runCommandLineJobs(kLettered, {"lettered", "--draw=x"}, mainJob), 5);
    EXPECT_EQ(runCommandLineJobs(kLettered, {"lettered", "--display=headless"}, mainJob), kCommandLineStatus);
}

TEST(CommandLine, TheUsageNamesEveryOptionFileAndStatusInLinesOf79) {
    std::string usage = usageText(kProgram);
    // rfind from position 0 can match only at the very start, so a result of 0 means that the text
    // begins with these lines.
    EXPECT_EQ(usage.rfind("Usage: prog [OPTION]... [FILE]\n  or:  prog --draw=OUT [--size=N] FILE\n", 0), 0u) << usage;
    // The space after a name matters: "--size=N " does not match the "--size=N]" in the usage form
    // at the top, so the option's own entry has to be there.
    for (std::string_view wanted : {"--draw=OUT ", "--size=N ", "--quiet ", "--display=KIND ", "--script=FILE ",
                                    "--snapshots=DIRECTORY ", "--clock=TIME ", "--sample ", "--help ", "--version ",
                                    "P.PRM ", "the settings", "all went well", "an internal error", "man prog"})
        EXPECT_NE(usage.find(wanted), std::string::npos) << wanted << "\n" << usage;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    // Wrapping keeps every word of every description, in order.
    std::string words;
    // Runs of spaces and newlines shrink to one space, so a description wrapped over two lines can
    // be found as its row has it. This works only for descriptions with single spaces between
    // words.
    for (char c : usage)
        if (c != ' ' && c != '\n')
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    // The entries of a braced list in a range-for must have one type, so kRows is wrapped in a
    // span by hand.
    for (std::span<const OptionRow> rows : {std::span<const OptionRow>(kRows), kSharedOptions})
        for (const OptionRow& row : rows)
            EXPECT_NE(words.find(std::string(row.description)), std::string::npos) << row.name << "\n" << usage;
}

// This program adds no statuses of its own, so the first line under the heading is the shared
// status 2.
TEST(CommandLine, AProgramWithoutOperandsShowsNoneAndStillTheSharedStatuses) {
    std::string usage = usageText(kWithoutOperands);
    EXPECT_EQ(usage.rfind("Usage: bare [OPTION]...\nTakes no arguments.\n", 0), 0u) << usage;
    EXPECT_EQ(usage.find("Files:"), std::string::npos);
    EXPECT_NE(usage.find("\nExit status:\n  2 "), std::string::npos) << usage;
}

}  // namespace
}  // namespace nimbra
