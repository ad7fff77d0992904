// The zsh completions the build installs: what they hand to zsh's _arguments names
// exactly the options of --help, each with values the program takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "CompletionRun.h"
#include "PackagePrograms.h"
#include "Shell.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;

// One option rule: "(- *)--help[...]", "--display=[...]:KIND:(a b c)",
// "(-o --output)-o+[...]:OUT.DAT:_files".
struct OptionRule {
    std::string word;    // as a completion offers it: "--help", "--display=", "-o"
    bool takesValue = false;
    std::string action;  // what completes the value: "(a b c)", "_files", ...; empty for a flag
};

// Splits a rule into its option word and its value action, ignoring the exclusion list and the
// description. Returns false and leaves `rule` untouched when the text has another form.
bool parseOptionRule(const std::string& text, OptionRule& rule) {
    // For "(-o --output)-o+[...]:OUT.DAT:_files" the first group is "-o+" and the second "_files".
    // The description may hold a "]" only behind a backslash.
    static const std::regex form(
        R"((?:\([^)]*\))?(--[a-z][a-z-]*=?|-[a-zA-Z]\+?)\[(?:[^\]\\]|\\.)*\](?::[^:]*:(.*))?)");
    std::smatch match;
    if (!std::regex_match(text, match, form)) return false;
    std::string word = match[1].str();
    // The "+" marks a letter that takes a value but is no part of the word, so "-o+" becomes "-o",
    // as usageOptionWords gives it. The "=" of "--display=" stays for the same reason.
    bool letterWithValue = word.back() == '+';
    if (letterWithValue) word.pop_back();
    // A flag has no value part, so the second group is unmatched and its text is empty.
    rule = {word, letterWithValue || word.back() == '=', match[2].str()};
    return true;
}

class ZshCompletion : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!testing::onPath("zsh")) GTEST_SKIP() << "zsh is not installed (package zsh)";
        if (!fs::exists(testing::builtProgram(GetParam()))) GTEST_SKIP() << GetParam() << " is not built";
        script = fs::path(NIMBRA_BINARY_DIR) / "completions/zsh" / ("_" + GetParam());
        // rfind from position 0 tests for a prefix: the file has to open with the line that ties
        // it to this program.
        ASSERT_EQ(testing::readFile(script).rfind("#compdef " + GetParam() + "\n", 0), 0u) << script;
    }
    testing::ProgramRunResult run(const std::vector<std::string>& arguments) {
        return testing::runPlain(testing::builtProgram(GetParam()), directory.path(), arguments);
    }

    fs::path script;
    testing::TempDirectory directory;
};

TEST_P(ZshCompletion, SpecifiesTheOptionsOfTheUsageWithValuesTheProgramTakes) {
    testing::ProgramRunResult usage = run({"--help"});
    ASSERT_EQ(usage.status, 0);
    std::vector<std::string> listed = testing::usageOptionWords(usage.output);
    std::vector<std::string> optionRules = testing::zshOptionRules(script);
    ASSERT_FALSE(optionRules.empty()) << "zsh could not run " << script;
    EXPECT_EQ(optionRules.front(), "-S") << "a lone -- ends the options";

    std::set<std::string> specified;
    bool operands = false;
    // Starts at 1 because the first entry is the "-S" checked above, which is no option rule.
    for (std::size_t i = 1; i < optionRules.size(); ++i) {
        const std::string& text = optionRules[i];
        // A rule for operands has no option word and would not parse, so it is only noted here and
        // weighed against the usage line at the end.
        if (text.rfind("*:", 0) == 0) {
            operands = true;
            continue;
        }
        OptionRule rule;
        ASSERT_TRUE(parseOptionRule(text, rule)) << text;
        specified.insert(rule.word);
        // Holds both ways: a value without an action would complete nothing, and an action on a
        // flag would never be used.
        EXPECT_EQ(rule.takesValue, !rule.action.empty()) << text;
        std::smatch choices;
        std::string action = rule.action;
        // Only a list in parentheses spells out its values; an action such as "_files" has none to
        // try.
        if (!std::regex_match(action, choices, std::regex(R"(\((.+)\))"))) continue;
        std::istringstream values(choices[1].str());
        for (std::string value; values >> value;) {
            // With --help added the program takes the value and ends without opening a screen, as
            // in "--display=headless --help". A refused value shows in the status.
            testing::ProgramRunResult taken = run({rule.word + value, "--help"});
            EXPECT_EQ(taken.status, 0) << rule.word << value << "\n" << taken.errors;
        }
    }
    // Compared as sets, since the order of the rules need not be that of the usage.
    EXPECT_EQ(specified, std::set<std::string>(listed.begin(), listed.end()));
    // The first line alone tells whether operands are taken: "Usage: zepimport [OPTION]...
    // [FILE.csv]..." goes on after the options, so that completion needs a "*:" rule.
    std::string synopsis = usage.output.substr(0, usage.output.find('\n'));
    EXPECT_EQ(operands, synopsis != "Usage: " + GetParam() + " [OPTION]...") << "operands just when it takes some";
}

// The values come from the build's own list, so a program added there is tested without a change
// here.
INSTANTIATE_TEST_SUITE_P(Programs, ZshCompletion, ::testing::ValuesIn(testing::packagePrograms()),
                         [](const auto& info) { return info.param; });

TEST(ZshCompletion, ThePlotterCompletesDataFilesInAnyCaseAndTheDisplays) {
    if (!testing::onPath("zsh")) GTEST_SKIP() << "zsh is not installed (package zsh)";
    fs::path script = fs::path(NIMBRA_BINARY_DIR) / "completions/zsh/_zepho";
    // This test has no fixture, so it does its own skipping, judged by the completion file and not
    // by the program.
    if (!fs::exists(script)) GTEST_SKIP() << "zepho is not built";
    std::vector<std::string> optionRules = testing::zshOptionRules(script);
    // Compares whole rules, so a change of wording in a description also fails here.
    auto has = [&](const std::string& text) {
        return std::find(optionRules.begin(), optionRules.end(), text) != optionRules.end();
    };
    // The (#i) makes the pattern ignore case, so STORM1.DAT and storm1.dat are both offered.
    EXPECT_TRUE(has("*:DATAFILE:_files -g \"(#i)*.dat\""));
    EXPECT_TRUE(has("--display=[show the screens in a window, on the terminal, or nowhere (headless)]:KIND:(headless "
                    "terminal window)"));
    // With -/ zsh offers directories only.
    EXPECT_TRUE(has("--snapshots=[where the snapshots of a headless run and its events.log go]:DIRECTORY:_files -/"));
    EXPECT_TRUE(has("(- *)--help[show this help and exit]")) << "nothing else after --help";
}

}  // namespace
}  // namespace nimbra
