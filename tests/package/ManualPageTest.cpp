// The manual pages of the programs: they render without warnings, name every option the
// program's usage names and no other, and carry the package's version.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "Shell.h"
#include "host/CommandLine.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::runShell;
using testing::shellQuoted;

fs::path manualPage(const std::string& program) { return fs::path(NIMBRA_SOURCE_DIR) / "doc/man" / (program + ".1"); }

// Every "--name" in a text, without the lone "--".
std::set<std::string> optionNames(const std::string& text) {
    std::set<std::string> names;
    std::regex option("--([a-z][a-z-]*)");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), option); match != std::sregex_iterator(); ++match)
        names.insert((*match)[1]);
    return names;
}

// Every one-letter option ("-o") in a text.
std::set<std::string> optionLetters(const std::string& text) {
    std::set<std::string> letters;
    std::regex option("(^|[ ,\\[])-([a-zA-Z])(?![a-zA-Z-])");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), option); match != std::sregex_iterator(); ++match)
        letters.insert((*match)[2]);
    return letters;
}

// The part of a text from the line `heading` to the next line that starts a section
// (a capital letter at the start of a line).
std::string section(const std::string& text, const std::string& heading) {
    std::size_t start = text.find("\n" + heading + "\n");
    if (start == std::string::npos) return "";
    std::smatch next;
    std::string rest = text.substr(start + heading.size() + 2);
    return std::regex_search(rest, next, std::regex("\n[A-Z]")) ? rest.substr(0, next.position(0)) : rest;
}

class ManualPage : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!testing::onPath("man")) GTEST_SKIP() << "man is not installed (package man-db)";
        ASSERT_TRUE(fs::exists(manualPage(GetParam()))) << manualPage(GetParam()).string();
    }
    // The page as man shows it, 80 columns wide; its warnings go to `warnings`.
    std::string rendered(std::string& warnings) {
        testing::TempDirectory directory;
        fs::path errors = directory.path() / "warnings";
        testing::ShellOutcome outcome =
            runShell("MANWIDTH=80 man --warnings -l " + shellQuoted(manualPage(GetParam()).string()) + " 2>" +
                     shellQuoted(errors.string()));
        EXPECT_EQ(outcome.status, 0);
        warnings = testing::readFile(errors);
        return outcome.output;
    }
};

TEST_P(ManualPage, RendersWithoutWarnings) {
    std::string warnings;
    std::string text = rendered(warnings);
    EXPECT_EQ(warnings, "");
    EXPECT_TRUE(std::regex_search(text, std::regex("NAME\n +" + GetParam() + " +- "))) << text;
    for (const char* section : {"\nSYNOPSIS\n", "\nOPTIONS\n", "\nFILES\n", "\nEXIT STATUS\n", "\nSEE ALSO\n"})
        EXPECT_NE(text.find(section), std::string::npos) << section;
}

TEST_P(ManualPage, NamesEveryOptionOfTheUsageAndNoOther) {
    fs::path program = testing::builtProgram(GetParam());
    if (!fs::exists(program)) GTEST_SKIP() << GetParam() << " is not built";
    testing::TempDirectory directory;
    testing::ProgramRunResult usage = testing::runPlain(program, directory.path(), {"--help"});
    ASSERT_EQ(usage.status, 0);
    std::set<std::string> fromUsage = optionNames(usage.output);
    ASSERT_TRUE(fromUsage.count("help") == 1 && fromUsage.count("version") == 1) << usage.output;
    std::string warnings;
    std::string page = rendered(warnings);
    EXPECT_EQ(optionNames(page), fromUsage);
    EXPECT_EQ(optionLetters(section(page, "OPTIONS")), optionLetters(section(usage.output, "Options:")));
}

TEST_P(ManualPage, CarriesThePackageVersion) {
    std::string source = testing::readFile(manualPage(GetParam()));
    std::string heading = source.substr(0, source.find('\n'));
    EXPECT_NE(heading.find("\"NIMBRA " + std::string(packageVersion()) + "\""), std::string::npos) << heading;
}

INSTANTIATE_TEST_SUITE_P(Programs, ManualPage, ::testing::Values("zepho", "zepsetup", "zeptol", "zepimport"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace nimbra
