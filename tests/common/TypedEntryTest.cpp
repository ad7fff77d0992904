/*
 * Types scripted lines into the prompts for an extension and for a file name, and checks the
 * answer, the refusals and the lock events. A badly formed answer puts a message on row 12 for two
 * seconds and the prompt then reads again, so a script holds one line for each try. EntryFixture
 * gathers those messages by watching the clock ticks, which makes the number of messages the
 * number of refusals. A well-formed name whose file is missing takes another path: its message
 * waits for a key.
 */
#include "common/TypedEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileFeatureHelpers.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;
using testing::snapshotRow;
using testing::useTestParameters;

// A program state on a script, recording what row 12 shows in each two-second wait
// (time passes only there: the refusal messages stand on row 12 meanwhile).
struct EntryFixture {
    // Declared before state, which is built from its machine.
    HeadlessMachine headless;
    ProgramState state{headless.machine()};
    std::vector<std::string> messages;

    explicit EntryFixture(const std::string& script) : headless(script) {
        useTestParameters(state);
        // The handler keeps this, so the fixture has to stay where it was built while the machine
        // runs.
        headless.machine().setTickHandler([this] {
            // A wait is 36 ticks: ticks 1 to 36 give index 0 and tick 37 gives 1. Later ticks of a
            // wait overwrite the row, so its last one is kept.
            std::size_t wait = static_cast<std::size_t>((headless.machine().ticks() - 1) / 36);
            if (messages.size() <= wait) messages.resize(wait + 1);
            messages[wait] = headless.textRow(12);
        });
    }
};

std::string trimmed(const std::string& row) {
    std::size_t first = row.find_first_not_of(' ');
    // A blank row has no first character to cut from, so it is answered before substr.
    if (first == std::string::npos) return "";
    return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

TEST(TypedEntry, AnExtensionMustBeThreeLetters) {
    struct Case {
        const char* script;
        const char* expected;
        int refusals;
    };
    const Case cases[] = {
        {"line dat", "DAT", 0},
        {"line  txt ", "TXT", 0},
        {"line ab\nline ab1\nline doc", "DOC", 2},
        {"line d t\nline abcd\nline\nline bul", "BUL", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EntryFixture f(c.script);
        Machine& machine = f.headless.machine();
        // The entry is made at the cursor, so the accepted text is looked for from column 56 of
        // row 6, index 55.
        machine.locate(6, 56);
        std::string result;
        f.headless.run([&](Machine&) { result = askExtension(f.state); });
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(f.messages.size(), static_cast<std::size_t>(c.refusals));
        for (const std::string& message : f.messages) {
            EXPECT_EQ(message.find("MUST BE 3 LETTERS!"), 29u) << message;
        }
        EXPECT_EQ(machine.ticks(), static_cast<std::uint64_t>(36 * c.refusals));
        // The locks go on once and off once however many tries are refused.
        EXPECT_EQ(f.headless.events(), (std::vector<std::string>{"locks 60", "locks 00"}));
        EXPECT_EQ(trimmed(f.headless.textRow(12)), "");
        EXPECT_EQ(trimmed(f.headless.textRow(6).substr(55)), c.expected);
    }
}

// The plotter takes whatever stands where the period belongs; the delete wants the
// period itself, so that STORM1DAT cannot stand for STORM.DAT.
TEST(TypedEntry, AFileNameMustHaveTheStandardForm) {
    constexpr PeriodRule any = PeriodRule::anyCharacter;
    constexpr PeriodRule period = PeriodRule::required;
    struct Case {
        const char* script;
        PeriodRule rule;
        const char* expected;
        int refusals;
    };
    // The last three characters are the extension and the one before them stands for the period:
    // readmetxt parts into readm, e and txt. With any character allowed the e is replaced by a
    // period; with the period required the name is refused.
    const Case cases[] = {
        {"line readme.txt", any, "README.TXT", 0},
        {"line readmetxt", any, "READM.TXT", 0},  // the sixth character stands where the period goes
        {"line a.b", any, "", 1},                  // three characters
        {"line ab.txt?", any, "", 1},
        {"line my file.txt", any, "", 1},
        {"line abcdefghi.txt", any, "", 1},        // thirteen characters
        {"line x-y.txt\nline readme.txt", any, "README.TXT", 1},
        {"line readme.txt", period, "README.TXT", 0},
        {"line readmetxt\nline readm.txt", period, "READM.TXT", 1},
        {"line storm1dat", period, "", 1},
        {"line storm_dat", period, "", 1},
        {"line .dat\nkey x", period, "", 0},  // an empty name part passes the form; no such file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.rule == period ? ", period required" : ""));
        // The added Enter is an empty answer, which leaves the prompt with "" where the script's
        // own lines were refused or named no file.
        EntryFixture f(std::string(c.script) + "\nkey Enter");
        f.headless.directory().write("README.TXT", "read me\r\n");
        f.headless.directory().write("READM.TXT", "read m\r\n");
        // This file exists so that storm1dat is refused for its form and not for want of a file.
        f.headless.directory().write("STORM.DAT", "1,2\r\n");
        std::string result;
        f.headless.run([&](Machine&) { result = askTextFileName(f.state, c.rule); });
        EXPECT_EQ(result, c.expected);
        ASSERT_EQ(f.messages.size(), static_cast<std::size_t>(c.refusals));
        for (const std::string& message : f.messages)
            EXPECT_EQ(message.find("MUST BE STANDARD FILENAME FORMAT!"), 20u) << message;
        EXPECT_EQ(f.headless.events().back(), "locks 00");
    }
}

TEST(TypedEntry, AFileNameScreenAsksAgainAfterAMissingFile) {
    EntryFixture f("snap asked\nline nothere.txt\nsnap missing\nkey x\nsnap again\nkey Enter");
    // A starting value the prompt cannot return shows that the empty result came from the call.
    std::string result = "not asked";
    f.headless.run([&](Machine&) { result = askTextFileName(f.state, PeriodRule::anyCharacter); });
    EXPECT_EQ(result, "");
    const auto& dir = f.headless.directory().path();
    EXPECT_EQ(snapshotRow(dir, "asked", 6).find("Enter the desired filename (standard filename format,"), 9u);
    EXPECT_EQ(snapshotRow(dir, "asked", 7).find("no wildcards, period included(<ENTER> to escape)) "), 9u);
    EXPECT_EQ(trimmed(snapshotRow(dir, "missing", 12)), "THE FILE YOU REQUESTED,  NOTHERE.TXT, WAS NOT FOUND!");
    EXPECT_EQ(snapshotRow(dir, "again", 6), snapshotRow(dir, "asked", 6));
    // The locks are already off when the beep sounds for the missing file, and go on again for the
    // second try, unlike a refusal for form, which leaves them on.
    EXPECT_EQ(f.headless.events(), (std::vector<std::string>{"locks 60", "locks 00", "beep", "locks 60", "locks 00"}));
}

}  // namespace
}  // namespace nimbra
