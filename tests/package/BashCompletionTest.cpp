// The bash completions the build installs, run in bash as a completion runs them: they
// offer exactly the options of --help, values each program takes, and the right names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <set>

#include "CompletionRun.h"
#include "PackagePrograms.h"
#include "host/BashCompletion.h"
#include "launch/SharedOptions.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::completeWithBash;
using testing::WordBreaks;
using Words = std::set<std::string>;

// Empty files of these names and one folder, for the names a completion offers.
void fill(const testing::TempDirectory& directory, std::initializer_list<const char*> files, const char* folder) {
    for (const char* name : files) directory.write(name, "");
    fs::create_directory(directory.path() / folder);
}

// The file bears the bare name of the program, without an extension.
fs::path completionFile(const std::string& program) {
    return fs::path(NIMBRA_BINARY_DIR) / "completions/bash" / program;
}

// Runs each of its tests once for each packaged program, whose name is GetParam(). complete asks
// bash what it would offer and run starts the program itself, both in the same temporary
// directory, so files a test puts there are the ones a completion can find.
class BashCompletion : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // The order matters: a program that was not built skips the test, but one that was built
        // must have its completion file.
        if (!fs::exists(testing::builtProgram(GetParam()))) GTEST_SKIP() << GetParam() << " is not built";
        ASSERT_TRUE(fs::exists(completionFile(GetParam()))) << completionFile(GetParam());
    }
    // The options of --help; the tests of the screen run's options skip a program without them.
    std::vector<std::string> listedOptions() {
        testing::ProgramRunResult usage = run({"--help"});
        EXPECT_EQ(usage.status, 0);
        return testing::usageOptionWords(usage.output);
    }
    bool takesScreenOptions() {
        std::vector<std::string> listed = listedOptions();
        // The listed words keep the '=' of an option that takes a value. This one option stands
        // for the group: a program that lists it is expected to have the others used below.
        return std::find(listed.begin(), listed.end(), "--display=") != listed.end();
    }
    testing::BashCompletionResult complete(const std::string& arguments) {
        // The line starts with the command name, as typed at a prompt. A test that needs other
        // word breaks calls completeWithBash itself.
        return completeWithBash(completionFile(GetParam()), GetParam() + " " + arguments, directory.path());
    }
    testing::ProgramRunResult run(const std::vector<std::string>& arguments) {
        return testing::runPlain(testing::builtProgram(GetParam()), directory.path(), arguments);
    }

    // Googletest makes a new fixture for each test, so each starts with a directory of its own.
    testing::TempDirectory directory;
};

TEST_P(BashCompletion, OffersTheOptionsOfTheUsageAndNoOther) {
    std::vector<std::string> listed = listedOptions();
    // Without this, a usage text that yields no options would agree with a completion that offers
    // none.
    ASSERT_NE(std::find(listed.begin(), listed.end(), "--help"), listed.end());
    testing::BashCompletionResult offered = complete("-");
    EXPECT_EQ(offered.status, 0);
    // Comparing sets leaves order and repetition aside but finds an option missing on either side.
    EXPECT_EQ(offered.words, Words(listed.begin(), listed.end()));
}

TEST_P(BashCompletion, EveryValueOfferedIsOneTheProgramTakes) {
    // In an empty directory only the choices of an option are offered, no file names.
    int offeredValues = 0;
    for (const std::string& option : listedOptions()) {
        // An option without '=' is a flag and has no value to offer.
        if (option.back() != '=') continue;
        // Under the default word breaks the offers are bare values, such as window for --display=,
        // so the option is put back in front before the program is run.
        for (const std::string& value : complete(option).words) {
            ++offeredValues;
            // With --help added the program is expected to print its usage and end; a refused
            // value shows as a status other than 0.
            testing::ProgramRunResult taken = run({option + value, "--help"});
            EXPECT_EQ(taken.status, 0) << option << value << "\n" << taken.errors;
        }
    }
    if (takesScreenOptions()) {
        // Guards against a loop that found nothing to try and so passed.
        EXPECT_GE(offeredValues, 3) << "the displays at least";
    }
}

TEST_P(BashCompletion, OffersTheChoicesOfAnOptionAsTyped) {
    if (!takesScreenOptions()) GTEST_SKIP() << GetParam() << " takes none of the screen run's options";
    struct Case {
        std::string arguments;
        Words words;
    };
    // Values are offered without the option in front, since bash has split the word at the '='.
    // The last word alone is completed, so an earlier --display=headless does not matter, and a
    // beginning that fits no choice offers nothing.
    const Case cases[] = {
        {"--display=", {"window", "terminal", "headless"}},
        {"--display=w", {"window"}},
        {"--display=headless --display=t", {"terminal"}},
        {"--disp", {"--display="}},
        {"--sa", {"--sample"}},
        {"--display=paper", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(complete(c.arguments).words, c.words) << c.arguments;
    // The harness replaces compopt by a function that prints its arguments, which is how the call
    // itself can be compared.
    EXPECT_EQ(complete("--disp").compopt, std::vector<std::string>{"-o nospace"}) << "the value follows the '='";
    EXPECT_EQ(complete("--sa").compopt, std::vector<std::string>{}) << "a blank follows a flag";
    // Where '=' breaks no word, bash replaces the whole of --display=te, so the offer has to
    // repeat the option or it would be lost from the line.
    testing::BashCompletionResult unsplit =
        completeWithBash(completionFile(GetParam()), GetParam() + " --display=te", directory.path(), WordBreaks::blanksOnly);
    EXPECT_EQ(unsplit.words, Words{"--display=terminal"}) << "COMP_WORDBREAKS without '='";
}

TEST_P(BashCompletion, OffersFileNamesAndDirectoriesWhereTheyGo) {
    if (!takesScreenOptions()) GTEST_SKIP() << GetParam() << " takes none of the screen run's options";
    // Two spellings of one extension, another extension and a folder, to tell apart which kinds of
    // name an option offers.
    fill(directory, {"STORM1.DAT", "storm2.dat", "NOTES.TXT"}, "frames");
    EXPECT_EQ(complete("--script=").words, (Words{"STORM1.DAT", "storm2.dat", "NOTES.TXT", "frames"}));
    // This option takes a directory, so the three files are left out.
    EXPECT_EQ(complete("--snapshots=").words, Words{"frames"});
    // This setting has bash treat the offers as file names, for instance by ending a directory
    // with a slash.
    EXPECT_EQ(complete("--snapshots=").compopt, std::vector<std::string>{"-o filenames"});
    EXPECT_EQ(complete("--clock=").words, Words{}) << "a time is typed";
}

// Names each run after its program instead of a number. Googletest takes only letters, digits and
// underscores there, so a program name with a hyphen would need converting first.
INSTANTIATE_TEST_SUITE_P(Programs, BashCompletion, ::testing::ValuesIn(testing::packagePrograms()),
                         [](const auto& info) { return info.param; });

// A plain test about one program. It can share the name of the fixture because the parameterised
// tests run under Programs/BashCompletion.
TEST(BashCompletion, ThePlotterOffersDataFilesInAnyCaseAndItsOwnChoices) {
    fs::path script = completionFile("zepho");
    if (!fs::exists(script)) GTEST_SKIP() << "zepho is not built";
    testing::TempDirectory directory;
    fill(directory, {"STORM1.DAT", "storm2.dat", "NOTES.TXT"}, "frames");
    // An operand may be a data file with its extension in either case, or a folder that may lead
    // to one.
    EXPECT_EQ(completeWithBash(script, "zepho ", directory.path()).words, (Words{"STORM1.DAT", "storm2.dat", "frames"}));
    // The typed beginning does keep its case: s finds storm2.dat and not STORM1.DAT.
    EXPECT_EQ(completeWithBash(script, "zepho s", directory.path()).words, Words{"storm2.dat"});
    EXPECT_EQ(completeWithBash(script, "zepho -- --", directory.path()).words, Words{}) << "operands after --";
    EXPECT_EQ(completeWithBash(script, "zepho --render=x.png --view=", directory.path()).words,
              (Words{"0", "1", "2", "3", "4"}));
    // Just the number is checked; words is a set, so these are ten different offers.
    EXPECT_EQ(completeWithBash(script, "zepho --gif=x.gif --last=", directory.path()).words.size(), 10u);
    // The other programs take no operands.
    fs::path utility = completionFile("zeptol");
    // A plain condition, since GTEST_SKIP here would report the whole test as skipped after its
    // main part has run.
    if (fs::exists(utility)) {
        EXPECT_EQ(completeWithBash(utility, "zeptol ", directory.path()).words, Words{});
    }
}

TEST(BashCompletion, TheImporterOffersPointFilesAndTheOutputAfterItsLetter) {
    fs::path script = completionFile("zepimport");
    if (!fs::exists(script)) GTEST_SKIP() << "zepimport is not built";
    testing::TempDirectory directory;
    fill(directory, {"RAIN.CSV", "hail.csv", "NOTES.TXT"}, "radar");
    EXPECT_EQ(completeWithBash(script, "zepimport ", directory.path()).words, (Words{"RAIN.CSV", "hail.csv", "radar"}));
    // An output may have any name, so NOTES.TXT is offered here though it is not as an operand.
    EXPECT_EQ(completeWithBash(script, "zepimport -o ", directory.path()).words,
              (Words{"RAIN.CSV", "hail.csv", "NOTES.TXT", "radar"}));
    EXPECT_EQ(completeWithBash(script, "zepimport -o N", directory.path()).words, Words{"NOTES.TXT"});
    // The long form gives the same bare name, as the '=' splits it from the option.
    EXPECT_EQ(completeWithBash(script, "zepimport --output=N", directory.path()).words, Words{"NOTES.TXT"});
}

// Choices with a ":" in them, which bash's word breaks split as well as the "=".
const std::array<std::string_view, 2> kShapes{"4:3", "16:9"};
const std::array<OptionRow, 1> kShapeRows{
    {{.name = "shape", .valueName = "W:H", .description = "the shape", .choices = kShapes}}};
const ProgramDescription kShapeProgram{
    .name = "shaper", .purpose = "Shapes.", .options = kShapeRows, .sharedOptions = kSharedOptions};

TEST(BashCompletion, ChoicesWithColonsCompleteWhereverBashBreaksTheWord) {
    testing::TempDirectory directory;
    // The script is generated here from the made-up description above, so this test needs no built
    // program.
    fs::path script = directory.write("shaper", bashCompletion(kShapeProgram));
    struct Case {
        std::string line;
        WordBreaks breaks;
        Words words;
    };
    // Bash replaces just the piece after the last break. Once 4: is typed that piece is empty and
    // the offer is 3, not 4:3, which would make 4:4:3 of the line. With blanks as the only breaks
    // the piece is the entire argument, option name included.
    const Case cases[] = {
        {"shaper --shape=", WordBreaks::bashDefault, {"4:3", "16:9"}},
        {"shaper --shape=1", WordBreaks::bashDefault, {"16:9"}},
        {"shaper --shape=4:", WordBreaks::bashDefault, {"3"}},
        {"shaper --shape=16:", WordBreaks::bashDefault, {"9"}},
        {"shaper --shape=4:", WordBreaks::blanksOnly, {"--shape=4:3"}},
        {"shaper --shape=", WordBreaks::blanksOnly, {"--shape=4:3", "--shape=16:9"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(completeWithBash(script, c.line, directory.path(), c.breaks).words, c.words)
            << c.line << (c.breaks == WordBreaks::blanksOnly ? " (blanks only)" : "");
}

}  // namespace
}  // namespace nimbra
