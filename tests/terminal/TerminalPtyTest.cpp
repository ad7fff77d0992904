// The terminal display for real: the probe program runs in a pseudo-terminal, keys go
// in as a terminal sends them, and what the probe writes is read back as a screen.
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "PtyProgram.h"
#include "KittyDecoding.h"
#include "SixelDecoding.h"
#include "support/ProcessWatch.h"
#include "support/TestSupport.h"

namespace nimbra::testing {
namespace {

namespace fs = std::filesystem;

// The path comes from a macro the build has to define as a string literal; without it this does
// not compile.
const char* const kProbe = TERMINAL_PROBE;

// Opens a pair just to see whether that works, and closes both ends again so that asking before
// every test leaves no descriptors open.
bool pseudoTerminalsAvailable() {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return false;
    close(master);
    close(slave);
    return true;
}

// Every test here needs pseudo-terminals; a machine without them skips the tests.
template <typename Base>
class WithPseudoTerminals : public Base {
protected:
    // A skip raised in SetUp keeps the test body from running, so the bodies can start the probe
    // without asking again.
    void SetUp() override {
        if (!pseudoTerminalsAvailable()) GTEST_SKIP() << "no pseudo-terminals on this machine";
    }
};

using TerminalPty = WithPseudoTerminals<::testing::Test>;

// One run of the probe with its own directory and log. The order of the members matters: the log's
// path is made from the directory and the program's arguments from the log, so they must be
// initialised in that order. Destruction goes the other way, so the program goes before the
// directory it writes into.
struct ProbeRun {
    explicit ProbeRun(const std::string& mode, PtyProgram::Options options = {})
        : log((directory.path() / "probe.log").string()), program(withProbe(mode, std::move(options))) {}

    // Whatever argv the caller set is replaced; the other options pass through as given. It reads
    // the member log, so it may run in the constructor only once log has been initialised.
    PtyProgram::Options withProbe(const std::string& mode, PtyProgram::Options options) const {
        options.argv = {kProbe, "--display=terminal", mode, log};
        return options;
    }
    // The tests call this after finish(), when the probe has ended and can add no more lines.
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        std::istringstream in(readFile(log));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The whole row must match, which is what makes the key counter a strict check: a stray key
    // turns "keys: 1" into "keys: 2" and the comparison fails. Blanks at the end of a row do not
    // count, so the prompt "Name: " is compared as "Name:".
    bool rowIs(int row, const std::string& text) { return rowOf(program.replica, row) == text; }
    // Output arrives in pieces, so a test waits for a row before it checks anything that was drawn
    // with it.
    bool waitForRow(int row, const std::string& text) {
        return program.readUntil([&] { return rowIs(row, text); });
    }

    TempDirectory directory;
    std::string log;
    PtyProgram program;
};

// The terminal is as it was before the program: normal screen, cursor shown, no mouse
// reports, line editing and echo back on.
void expectRestored(PtyProgram& program) {
    // These are the private mode numbers of xterm: 1049 is the alternate screen, 25 the visible
    // cursor, 1003 the reporting of every mouse motion and 1006 the SGR form of those reports.
    EXPECT_FALSE(program.replica.modeSet(1049)) << "still on the alternate screen";
    EXPECT_TRUE(program.replica.modeSet(25)) << "cursor still hidden";
    EXPECT_FALSE(program.replica.modeSet(1003)) << "mouse motion still reported";
    EXPECT_FALSE(program.replica.modeSet(1006));
    // The replica knows only what was written to the terminal. Line editing and echo are settings
    // of the pseudo-terminal itself, so they are asked for separately.
    termios settings = program.settings();
    EXPECT_TRUE(settings.c_lflag & ICANON) << "line editing not restored";
    EXPECT_TRUE(settings.c_lflag & ECHO) << "echo not restored";
}

struct KeyCase {
    const char* name;
    std::string bytes;
    // Compared as a prefix, so a case names just the part it is about; "key 97 mouse" leaves the
    // mouse position after it open.
    std::string logged;  // the start of the probe's log line
};

// Mouse reports count cells from 1 and the log gives pixels in cells of 8 x 8: column 11, row 6 is
// (11 - 1) * 8 = 80 and (6 - 1) * 8 = 40. In these cases the first m ends the release report and
// the second is a typed letter, 109, which makes the probe log the mouse state. The box character
// U+2500 arrives as its code page 437 number, 196.
TEST_F(TerminalPty, KeysArriveAsTheOldCodes) {
    const std::vector<KeyCase> cases = {
        {"letter", "a", "key 97 mouse"},
        {"Enter", "\r", "key 13 mouse"},
        {"Backspace", "\x7f", "key 8 mouse"},
        {"Tab", "\t", "key 9 mouse"},
        {"Ctrl-C", "\x03", "key 3 mouse"},
        {"xterm Up", "\x1b[A", "key 72 extended"},
        {"application Left", "\x1bOD", "key 75 extended"},
        {"xterm F1", "\x1bOP", "key 59 extended"},
        {"VT220 F5", "\x1b[15~", "key 63 extended"},
        {"Linux console F2", "\x1b[[B", "key 60 extended"},
        {"Page Down", "\x1b[6~", "key 81 extended"},
        {"rxvt End", "\x1b[8~", "key 79 extended"},
        {"box character", "\xe2\x94\x80", "key 196 mouse"},
        {"lone Escape", "\x1b", "key 27 mouse"},
        {"unknown sequence dropped whole", "\x1b[99~z", "key 122 mouse"},
        {"click, then a key", "\x1b[<0;11;6M\x1b[<0;11;6mm", "key 109 mouse 80 40 presses 1 0"},
        {"right click at the corner", "\x1b[<2;80;25M\x1b[<2;80;25mm", "key 109 mouse 632 192 presses 0 1"},
    };
    ProbeRun run("keys");
    ASSERT_TRUE(run.waitForRow(4, "keys: 0")) << run.program.output;
    // The next key goes out only once the counter shows the last one. Sent together, a lone Escape
    // and the bytes after it would read as one sequence. The exact count also catches an unknown
    // sequence that leaks through as several keys.
    for (std::size_t index = 0; index < cases.size(); ++index) {
        run.program.send(cases[index].bytes);
        ASSERT_TRUE(run.waitForRow(4, "keys: " + std::to_string(index + 1))) << cases[index].name;
    }
    run.program.send("q");
    EXPECT_EQ(run.program.finish(), 0);
    std::vector<std::string> lines = run.logLines();
    // The extra line is the closing q. This has to be an ASSERT, because the loop below indexes
    // lines by case.
    ASSERT_EQ(lines.size(), cases.size() + 1);
    for (std::size_t index = 0; index < cases.size(); ++index) {
        EXPECT_EQ(lines[index].substr(0, cases[index].logged.size()), cases[index].logged)
            << cases[index].name << ": " << lines[index];
    }
}

struct ColourCase {
    const char* name;
    std::vector<std::string> environment;
    // Yellow on blue is 14 on 1: as ANSI numbers 93 and 44, as true colour 255;255;85 on 0;0;170.
    const char* expectedOnTheWire;  // a piece of the yellow-on-blue rendition
};

// Lets the test framework print a failing case by its name instead of by the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ColourCase& testCase) { return out << testCase.name; }

using TerminalPtyColours = WithPseudoTerminals<::testing::TestWithParam<ColourCase>>;

// The replica turns both forms of colour back into the standard numbers, so the same cell checks
// serve both depths. Which form was really sent shows only in the raw output.
TEST_P(TerminalPtyColours, ShowsTheScreenAndGivesTheTerminalBack) {
    PtyProgram::Options options;
    options.environment = GetParam().environment;
    ProbeRun run("keys", options);
    ASSERT_TRUE(run.waitForRow(4, "keys: 0")) << run.program.output;
    const TerminalReplica& screen = run.program.replica;
    EXPECT_TRUE(screen.modeSet(1049)) << "not on the alternate screen";
    EXPECT_FALSE(screen.modeSet(25)) << "cursor shown while no line is typed";
    EXPECT_TRUE(screen.modeSet(1003) && screen.modeSet(1006)) << "mouse motion not reported in the SGR form";
    EXPECT_EQ(rowOf(screen, 0), "NIMBRA terminal probe");
    EXPECT_EQ(rowOf(screen, 1), "\u2554\u2550\u2557 \u2022 \u2192");
    EXPECT_EQ(rowOf(screen, 2), "blink");
    EXPECT_EQ(screen.at(0, 3).foreground, 14);
    EXPECT_EQ(screen.at(0, 3).background, 1);
    EXPECT_EQ(screen.at(1, 0).foreground, 15);
    EXPECT_EQ(screen.at(1, 0).background, 4);
    EXPECT_EQ(screen.at(2, 0).foreground, 6);
    EXPECT_EQ(screen.at(2, 0).background, 3);
    EXPECT_TRUE(screen.at(2, 0).blink);
    EXPECT_FALSE(screen.at(0, 0).blink);
    // A cell without text must be painted black as well, not left as the terminal had it.
    EXPECT_EQ(screen.at(20, 40).background, 0);
    EXPECT_NE(run.program.output.find(GetParam().expectedOnTheWire), std::string::npos);
    // The message is evaluated only when the check fails, that is when the list has an entry, so
    // front() is not reached on an empty list.
    EXPECT_TRUE(screen.unknown.empty()) << screen.unknown.front();

    run.program.send("q");
    EXPECT_EQ(run.program.finish(), 0);
    // Must come after finish(), since the probe gives the terminal back on its way out.
    expectRestored(run.program);
}

// The names become part of the test names, where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Depths, TerminalPtyColours,
                         ::testing::Values(ColourCase{"ansi", {}, "\x1b[0;93;44m"},
                                           ColourCase{"truecolour", {"COLORTERM=truecolor"},
                                                      "38;2;255;255;85;48;2;0;0;170m"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalPty, ShowsTheCursorOnlyWhileALineIsTyped) {
    ProbeRun run("keys");
    ASSERT_TRUE(run.waitForRow(4, "keys: 0"));
    TerminalReplica& screen = run.program.replica;
    run.program.send("l");
    // Text and cursor mode are separate pieces of output, so both are awaited in one condition
    // before the position is read. The prompt "Name: " is six characters long, which puts the
    // cursor in column 6, counted from 0.
    ASSERT_TRUE(run.program.readUntil([&] { return run.rowIs(6, "Name:") && screen.modeSet(25); }));
    EXPECT_EQ(screen.cursorRow, 6);
    EXPECT_EQ(screen.cursorColumn, 6);
    run.program.send("Bob");
    ASSERT_TRUE(run.waitForRow(6, "Name: Bob"));
    // The cursor may be moved after the letters have been drawn, so its new column, 6 + 3 = 9, is
    // waited for rather than read at once.
    ASSERT_TRUE(run.program.readUntil([&] { return screen.cursorColumn == 9; }));
    run.program.send("\r");
    // Waiting for the cursor to be hidden again makes sure the line is finished before q is sent;
    // q then counts as a key and not as part of the name.
    ASSERT_TRUE(run.program.readUntil([&] { return !screen.modeSet(25); }));
    run.program.send("q");
    EXPECT_EQ(run.program.finish(), 0);
    EXPECT_EQ(run.logLines().at(1), "line Bob");
}

struct EndingCase {
    const char* name;
    int signal;        // sent from outside, or 0
    std::string keys;  // typed, when no signal is sent
    // An ending by a signal is expected as 128 plus its number, the way shells report it: SIGTERM
    // is 15, so 143.
    int status;
};

std::ostream& operator<<(std::ostream& out, const EndingCase& testCase) { return out << testCase.name; }

using TerminalPtyEndings = WithPseudoTerminals<::testing::TestWithParam<EndingCase>>;

// The probe must have the terminal before it is ended, or the restoring would have nothing to
// undo; hence the wait for its first screen. In the cases with a signal keys is empty, so the send
// adds nothing.
TEST_P(TerminalPtyEndings, RestoresTheTerminal) {
    ProbeRun run("keys");
    ASSERT_TRUE(run.waitForRow(4, "keys: 0"));
    if (GetParam().signal != 0) run.program.signal(GetParam().signal);
    run.program.send(GetParam().keys);
    EXPECT_EQ(run.program.finish(), GetParam().status);
    expectRestored(run.program);
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalPtyEndings,
                         ::testing::Values(EndingCase{"quit", 0, "q", 0},
                                           EndingCase{"terminated", SIGTERM, "", 128 + SIGTERM},
                                           EndingCase{"interrupted", SIGINT, "", 128 + SIGINT},
                                           EndingCase{"hung_up", SIGHUP, "", 128 + SIGHUP},
                                           EndingCase{"crashed", 0, "c", 128 + SIGABRT}),
                         [](const auto& info) { return std::string(info.param.name); });

// The notice is centred as two lines: in 20 rows it starts at row (20 - 2) / 2 = 9, and its
// 27-character second line is set in by (60 - 27) / 2 = 16 columns.
TEST_F(TerminalPty, AsksForALargerTerminalUntilResizedAndPassesNoInputMeanwhile) {
    PtyProgram::Options options;
    options.columns = 60;
    options.rows = 20;
    ProbeRun run("keys", options);
    ASSERT_TRUE(run.waitForRow(9, "  NIMBRA needs a terminal of at least 80 x 25; this one is")) << run.program.output;
    EXPECT_TRUE(run.rowIs(10, "                60 x 20. Please enlarge it."));
    // One key and one full click, press and release, so that both kinds of input are tried while
    // the notice shows.
    run.program.send("a\x1b[<0;11;6M\x1b[<0;11;6m");
    // A resize that still leaves it too small shows the program has read what came before.
    run.program.resize(70, 20);
    // Searched for in the raw output, so it does not matter in which row the redrawn notice puts
    // the new size.
    ASSERT_TRUE(run.program.readUntil([&] { return run.program.output.find("70 x 20.") != std::string::npos; }));
    run.program.resize(80, 25);
    ASSERT_TRUE(run.waitForRow(0, "NIMBRA terminal probe"));
    EXPECT_TRUE(run.rowIs(9, "")) << "the message is gone";
    EXPECT_TRUE(run.rowIs(4, "keys: 0"));
    run.program.send("q");
    EXPECT_EQ(run.program.finish(), 0);
    std::vector<std::string> lines = run.logLines();
    ASSERT_EQ(lines.size(), 1u) << "a key typed while the message showed reached the program: " << lines.front();
    // With no report taken the mouse still stands at 320, 100. Had the click come through, this
    // line would show 80 40 and a press.
    EXPECT_EQ(lines[0], "key 113 mouse 320 100 presses 0 0") << "the click reached the program";
}

TEST_F(TerminalPty, CentresTheScreenInALargerTerminal) {
    PtyProgram::Options options;
    options.columns = 100;
    options.rows = 31;  // ten columns and three rows to each side
    ProbeRun run("keys", options);
    // The screen is 80 x 25, so it starts at column (100 - 80) / 2 = 10 and row (31 - 25) / 2 = 3.
    // Row 0 of the probe is row 3 here and its counter moves from row 4 to row 7.
    ASSERT_TRUE(run.waitForRow(3, std::string(10, ' ') + "NIMBRA terminal probe")) << run.program.output;
    const TerminalReplica& screen = run.program.replica;
    EXPECT_TRUE(run.rowIs(7, std::string(10, ' ') + "keys: 0"));
    // The blue behind the title begins in row 3. One row higher the same column is already border,
    // which shows that the title's colour does not spill out of the screen.
    EXPECT_EQ(screen.at(3, 13).background, 1);
    EXPECT_EQ(screen.at(2, 13).background, 0) << "the border colour is black";
    // A click on the screen's row 6, column 11 counts from the screen's corner.
    run.program.send("\x1b[<0;21;9M\x1b[<0;21;9mm");
    ASSERT_TRUE(run.waitForRow(7, std::string(10, ' ') + "keys: 1"));
    run.program.send("l");
    ASSERT_TRUE(run.program.readUntil([&] { return screen.modeSet(25); }));
    // The prompt's position 6, 6 is shifted by the same margins: row 6 + 3 and column 6 + 10.
    EXPECT_EQ(screen.cursorRow, 9);
    EXPECT_EQ(screen.cursorColumn, 16);
    run.program.send("\rq");
    EXPECT_EQ(run.program.finish(), 0);
    EXPECT_EQ(run.logLines().at(0), "key 109 mouse 80 40 presses 1 0");
}

std::size_t countOf(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    // The search goes on one character after a match, so overlapping matches would count too. The
    // sequences counted here begin with an escape and hold no second one, so they cannot overlap.
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

// The counter reaches 1 only after the terminal has been taken back, so the whole exchange is in
// the output by then. One switch away from the alternate screen and two to it, the first at the
// start, mean exactly one hand-over.
TEST_F(TerminalPty, GivesTheTerminalToAProgramAndTakesItBack) {
    ProbeRun run("keys");
    ASSERT_TRUE(run.waitForRow(4, "keys: 0"));
    run.program.send("r");
    ASSERT_TRUE(run.waitForRow(4, "keys: 1"));
    EXPECT_EQ(countOf(run.program.output, "\x1b[?1049l"), 1u) << "not given back for the program";
    EXPECT_EQ(countOf(run.program.output, "\x1b[?1049h"), 2u) << "not taken again";
    EXPECT_TRUE(run.program.replica.modeSet(1049));
    EXPECT_TRUE(run.rowIs(0, "NIMBRA terminal probe")) << "not drawn again";
    // The program's output starts at the top of a clear screen, not under what the
    // terminal showed before.
    const std::string& output = run.program.output;
    std::size_t released = output.find("\x1b[?1049l");
    // The search starts at the release, so only text printed after it counts. If there was no
    // release, find starts at npos and finds nothing, and the ASSERT below stops the test before
    // substr is called with a bad position.
    std::size_t childOutput = output.find("child output", released);
    ASSERT_NE(childOutput, std::string::npos) << "the program printed nothing";
    // Cursor home, then clear, must stand between giving the terminal up and the program's first
    // words.
    EXPECT_NE(output.substr(released, childOutput - released).find("\x1b[H\x1b[2J"), std::string::npos)
        << "the screen was not cleared for the program";
    run.program.send("q");
    EXPECT_EQ(run.program.finish(), 0);
    EXPECT_EQ(run.logLines().at(1), "run 7");
}

// The script beside the probe's log reads a line into a file beside it and ends.
constexpr const char* kLineReader = "printf 'Name? '; read -r line; echo \"$line\" > \"$0.got\"\n";

// A program started from the terminal has it to itself: what is typed reaches it. Ctrl-Z
// while it runs stops it and the probe as one job; going on, it has the terminal again.
TEST_F(TerminalPty, AProgramStartedGetsWhatIsTypedAlsoAfterCtrlZ) {
    // Both rounds start a fresh probe in a fresh directory, so a result file from the first round
    // cannot satisfy the second.
    for (bool stopFirst : {false, true}) {
        SCOPED_TRACE(stopFirst ? "after Ctrl-Z" : "at once");
        PtyProgram::Options options;
        // Stopping needs something that notices the stop and continues the job, so job control is
        // set up just for that round.
        options.underJobControl = stopFirst;
        ProbeRun run("keys", options);
        std::string script = run.log + ".sh";
        // The name has to be the log's name with .sh added, because the probe looks for its script
        // there, and the file must exist before s is sent.
        run.directory.write("probe.log.sh", kLineReader);
        ASSERT_TRUE(run.waitForRow(4, "keys: 0"));
        run.program.send("s");
        // The prompt proves that the script is running and has the terminal; text typed sooner
        // would test something else.
        ASSERT_TRUE(run.program.readUntil([&] { return run.program.output.find("Name? ") != std::string::npos; }));
        if (stopFirst) {
            run.program.send("\x1a");
            // Waiting for the stop to be reported keeps hello from being typed before the job has
            // stopped, which would turn this into the plain round.
            ASSERT_TRUE(run.program.readUntil([&] { return run.program.output.find("[stopped]") != std::string::npos; }));
        }
        run.program.send("hello\r");
        ASSERT_TRUE(run.waitForRow(4, "keys: 1")) << "not taken back after the program";
        // The counter shows again only after the script has ended, so its file is complete. The
        // carriage return typed must reach it as the end of the line and leave no trace in the
        // text.
        EXPECT_EQ(readFile(script + ".got"), "hello\n");
        run.program.send("q");
        EXPECT_EQ(run.program.finish(), 0);
        EXPECT_EQ(run.logLines().at(1), "script 0");
    }
}

// Input meant for the probe never reaches the program it starts, and what the program
// left unread never reaches the probe: keys typed with the one that started it, a
// mouse report cut in half, and a report the terminal sent before it read that the
// reports are to stop; then a line left over after the one the program read.
TEST_F(TerminalPty, InputIsDroppedOnBothSidesOfTheHandOver) {
    PtyProgram::Options options;
    options.deviceAttributes = "\x1b[?62;22c";
    options.afterMouseReportsOff = "late\x1b[<0;35;14m";
    ProbeRun run("keys", options);
    run.directory.write("probe.log.sh", kLineReader);
    ASSERT_TRUE(run.waitForRow(4, "keys: 0"));
    // One write holds the key that starts the script, four more letters and a mouse report without
    // its end. The bytes after s are thus already waiting when the hand-over begins.
    run.program.send("sjunk\x1b[<0;35;1");
    ASSERT_TRUE(run.program.readUntil([&] { return run.program.output.find("Name? ") != std::string::npos; }));
    // The script reads one line and ends; the nine characters after the carriage return stay
    // unread in the terminal.
    run.program.send("hello\rleft over");
    // The count must be exactly 1, for the s. Had junk been taken as keys, the row would show a
    // higher number and this wait would fail.
    ASSERT_TRUE(run.waitForRow(4, "keys: 1")) << "not taken back after the program, or keys reached the probe";
    EXPECT_EQ(readFile(run.log + ".sh.got"), "hello\n");
    // A key sent on purpose must make the count exactly 2. This catches leftovers that show up
    // only with the next read, and proves that input still works after the hand-over.
    run.program.send("x");
    EXPECT_TRUE(run.waitForRow(4, "keys: 2")) << "keys from before or during the program reached the probe";
    run.program.send("q");
    EXPECT_EQ(run.program.finish(), 0);
}

using TerminalPtyEndingsWhileAProgramRuns = WithPseudoTerminals<::testing::TestWithParam<int>>;

// Ended while a program it started runs, the probe ends that program (and what it
// started) too, and the terminal is as it was.
TEST_P(TerminalPtyEndingsWhileAProgramRuns, EndTheProgramAndRestoreTheTerminal) {
    ProbeRun run("keys");
    fs::path pidFile = run.directory.path() / "sleeper.pid";
    run.directory.write("probe.log.sh", sleeperCommand(pidFile) + "\n");
    ASSERT_TRUE(run.waitForRow(4, "keys: 0"));
    run.program.send("s");
    // The process id appears only once the script runs, so the signal cannot come too early, while
    // the probe still has the terminal to itself.
    std::optional<pid_t> sleeper = awaitProcessId(pidFile);
    ASSERT_TRUE(sleeper.has_value()) << "the script never ran";
    run.program.signal(GetParam());
    EXPECT_EQ(run.program.finish(), 128 + GetParam());
    expectRestored(run.program);
    // Checked by process id, since the end of the probe alone does not show that what it started
    // has ended too.
    EXPECT_TRUE(processEnds(*sleeper)) << "the program outlived the probe";
}

// sigabbrev_np gives the name without its prefix, such as TERM, which fits into a test name.
INSTANTIATE_TEST_SUITE_P(Signals, TerminalPtyEndingsWhileAProgramRuns, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(TerminalPty, CtrlZStopsWithTheTerminalGivenBackAndResumes) {
    PtyProgram::Options options;
    options.underJobControl = true;
    ProbeRun run("keys", options);
    ASSERT_TRUE(run.waitForRow(4, "keys: 0"));
    // The start already switched to the alternate screen once. Searching from this point on finds
    // only the switch made after Ctrl-Z.
    std::size_t before = run.program.output.size();
    run.program.send("\x1a");
    ASSERT_TRUE(run.program.readUntil([&] { return run.program.output.find("\x1b[?1049h", before) != std::string::npos; }))
        << "not taken again after going on";
    std::string afterCtrlZ = run.program.output.substr(before);
    std::size_t released = afterCtrlZ.find("\x1b[?1049l");
    std::size_t stopped = afterCtrlZ.find("[stopped]");
    ASSERT_NE(stopped, std::string::npos) << "never stopped";
    // The three positions must rise: released, stopped, taken again. A missing release is npos,
    // the largest value, so it fails this check as well.
    EXPECT_LT(released, stopped) << "not given back before stopping";
    EXPECT_LT(stopped, afterCtrlZ.find("\x1b[?1049h")) << "taken again while stopped";
    ASSERT_TRUE(run.waitForRow(0, "NIMBRA terminal probe")) << "not drawn again";
    run.program.send("q");
    EXPECT_EQ(run.program.finish(), 0);
    // The one line is the closing q.
    EXPECT_EQ(run.logLines().size(), 1u) << "Ctrl-Z arrived as a key";
}

// The sixel answer of a terminal, and where a terminal of that size in pixels is to
// show the picture: its size and its top-left pixel in the terminal.
struct SixelCase {
    const char* name;
    int columns, rows, pixelWidth, pixelHeight;
    // Empty when the terminal gives no answer. Otherwise the middle of the reply, such as
    // "2;0;1200;1200": the item, the status, then the largest width and height.
    std::optional<std::string> geometry;  // the answer to the sixel geometry query
    int pictureWidth, pictureHeight, left, top;
};

std::ostream& operator<<(std::ostream& out, const SixelCase& testCase) { return out << testCase.name; }

using TerminalPtySixel = WithPseudoTerminals<::testing::TestWithParam<SixelCase>>;

// The cell the cursor was put in just before the last image, 0-based.
std::pair<int, int> cellBeforeLastImage(const std::string& output, const char* imageStart = "\x1bPq") {
    // Searches backwards from the last image to the control sequence nearest before it, which must
    // be the one that sets the cursor. Terminals count from 1, so "\x1b[3;5H" gives {2, 4}. If it
    // is of another kind nothing is read and the result is {-1, -1}, which the position checks
    // refuse.
    std::size_t image = output.rfind(imageStart);
    std::size_t position = output.rfind("\x1b[", image);
    int row = 0, column = 0;
    std::sscanf(output.c_str() + position, "\x1b[%d;%dH", &row, &column);
    return {row - 1, column - 1};
}

// The bounds of the probe's picture in an image: what lies inside its light magenta
// outline; none when there is no outline.
struct PictureBounds {
    int left, top, width, height;
};
std::optional<PictureBounds> pictureBounds(const DecodedImage& image) {
    // The bounds start inside out, so the first outline pixel sets all four. If right is still -1
    // at the end, there was none.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) != 13) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    // Both ends belong to the picture, hence the + 1.
    return PictureBounds{left, top, right - left + 1, bottom - top + 1};
}

// The probe's picture as it must show at any size: the 4:3 shape, the one-pixel outline
// whole on every side, the red disc below the middle and black above it.
void expectTheProbesPicture(const DecodedImage& image, const PictureBounds& picture) {
    // Whole pixels seldom give exactly 4:3, and one row more or less moves this difference by 4.
    // For 773 x 579 it is 2319 - 2316 = 3, which passes.
    EXPECT_LE(std::abs(3 * picture.width - 4 * picture.height), 4)
        << "not the 4:3 shape: " << picture.width << " x " << picture.height;
    int right = picture.left + picture.width - 1, bottom = picture.top + picture.height - 1;
    // Lost pixels are added up to give one failure instead of hundreds. The corners count twice,
    // which does not matter where zero is expected.
    int gaps = 0;
    for (int x = picture.left; x <= right; ++x) gaps += (image.at(x, picture.top) != 13) + (image.at(x, bottom) != 13);
    for (int y = picture.top; y <= bottom; ++y) gaps += (image.at(picture.left, y) != 13) + (image.at(right, y) != 13);
    EXPECT_EQ(gaps, 0) << "pixels of the outline lost";
    EXPECT_EQ(image.at(picture.left + picture.width / 2, picture.top + picture.height * 240 / 350), 4) << "the red disc";
    EXPECT_EQ(image.at(picture.left + picture.width / 2, picture.top + picture.height * 5 / 350), 0);
}

TEST_P(TerminalPtySixel, ShowsTheLargestMonitorShapedPictureWithinTheLimitCentred) {
    const SixelCase& terminal = GetParam();
    // Without the decoder nothing could be checked, so this is asked before the probe is started.
    if (!programOnPath("sixel2png")) GTEST_SKIP() << "sixel2png (Debian's libsixel-bin) is not installed";
    PtyProgram::Options options;
    // The 4 among the attributes is what tells a program that the terminal shows sixel images.
    options.deviceAttributes = "\x1b[?62;4;22c";
    if (terminal.geometry) options.sixelGeometry = "\x1b[?" + *terminal.geometry + "S";
    options.columns = terminal.columns;
    options.rows = terminal.rows;
    options.pixelWidth = terminal.pixelWidth;
    options.pixelHeight = terminal.pixelHeight;
    ProbeRun run("graphics", options);
    ASSERT_TRUE(run.program.readUntil([&] { return !run.program.replica.sixelImages.empty(); }))
        << "no sixel image came";
    EXPECT_EQ(run.program.output.find("\u2580"), std::string::npos) << "blocks drawn as well";
    EXPECT_EQ(run.program.replica.sixelGeometryQueries, 1) << "the graphics limit was not asked";
    // Image and position are taken while the picture still shows, before x makes the probe write
    // its farewell.
    std::string sixel = run.program.replica.sixelImages.back();
    auto [cellRow, cellColumn] = cellBeforeLastImage(run.program.output);
    run.program.send("x");
    EXPECT_EQ(run.program.finish(), 0);

    std::optional<DecodedImage> image = decodeSixelImage(sixel);
    ASSERT_TRUE(image.has_value()) << "sixel2png could not decode the image";
    std::optional<PictureBounds> picture = pictureBounds(*image);
    ASSERT_TRUE(picture) << "no outline in the image";
    // In large_cells the cells are 10 x 20. The image starts at a whole cell, so up to 9 of its
    // 1000 pixels may go to padding: 1000 - 9 = 991 remain for the picture, and 991 * 3 / 4 gives
    // 743.
    EXPECT_EQ(picture->width, terminal.pictureWidth);
    EXPECT_EQ(picture->height, terminal.pictureHeight);
    // The one case that tells a geometry names 1200 x 1200. The limit holds for the whole image,
    // padding included.
    int limit = terminal.geometry ? 1200 : 1000;
    EXPECT_LE(image->width, limit) << "wider than the terminal draws";
    EXPECT_LE(image->height, limit) << "taller than the terminal draws";
    // Integer division leaves out pixels that belong to no cell: 484 / 80 is 6, and 4 pixels are
    // left over.
    int cellWidth = terminal.pixelWidth / terminal.columns, cellHeight = terminal.pixelHeight / terminal.rows;
    // The cursor can only go to a cell, so the rest of the way is padding inside the image. In
    // xterm_default the cells span 480 pixels and (480 - 416) / 2 = 32: cell column 5 gives 30 and
    // padding the other 2.
    EXPECT_EQ(cellColumn * cellWidth + picture->left, terminal.left) << "not centred across";
    EXPECT_EQ(cellRow * cellHeight + picture->top, terminal.top) << "not centred down";
    // The last row stays free, because a sixel image that reaches it can make the terminal scroll.
    // That is why 25 rows of 13 pixels offer just 24 * 13 = 312 for the picture.
    EXPECT_LE(cellRow * cellHeight + image->height, cellHeight * (terminal.rows - 1)) << "reaches the bottom row";
    expectTheProbesPicture(*image, *picture);
    // Around the picture, the blue border colour.
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < picture->left; ++x) ASSERT_EQ(image->at(x, y), 1) << "padding at " << x << ", " << y;
    }
    for (int y = 0; y < picture->top; ++y) ASSERT_EQ(image->at(picture->left, y), 1) << "padding at " << picture->left << ", " << y;
}

// Where no geometry is told, 1000 x 1000 is the limit: the picture with its padding
// stays within it in the wide terminals where it would otherwise show nothing.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TerminalPtySixel,
    ::testing::Values(SixelCase{"xterm_default", 80, 25, 484, 329, std::nullopt, 416, 312, 32, 0},
                      SixelCase{"large_cells", 120, 40, 1200, 800, std::nullopt, 991, 743, 104, 18},
                      SixelCase{"xterm_200_by_75", 200, 75, 1200, 975, std::nullopt, 995, 746, 102, 108},
                      SixelCase{"a_limit_told", 120, 40, 1200, 800, "2;0;1200;1200", 1040, 780, 80, 0},
                      SixelCase{"wide", 200, 30, 1600, 600, std::nullopt, 773, 579, 413, 0},
                      SixelCase{"tall", 100, 60, 800, 1200, std::nullopt, 800, 600, 0, 290}),
    [](const auto& info) { return std::string(info.param.name); });

// A resize while the picture shows draws it again at the new size, within the limit.
TEST_F(TerminalPty, ASixelPictureFollowsAResizeWithinTheLimit) {
    if (!programOnPath("sixel2png")) GTEST_SKIP() << "sixel2png (Debian's libsixel-bin) is not installed";
    PtyProgram::Options options;
    // The cells are 6 x 13 pixels before and after the resize, so only the number of cells
    // changes.
    options.deviceAttributes = "\x1b[?62;4;22c";
    options.columns = 120;
    options.rows = 40;
    options.pixelWidth = 720;
    options.pixelHeight = 520;
    ProbeRun run("graphics", options);
    TerminalReplica& screen = run.program.replica;
    ASSERT_TRUE(run.program.readUntil([&] { return !screen.sixelImages.empty(); })) << "no sixel image came";
    // Images pile up in the replica, so the new one is recognised by the list growing past this
    // size.
    std::size_t before = screen.sixelImages.size();
    run.program.resize(200, 75, 1200, 975);
    ASSERT_TRUE(run.program.readUntil([&] { return screen.sixelImages.size() > before; })) << "no image after the resize";
    std::string sixel = screen.sixelImages.back();
    run.program.send("x");
    EXPECT_EQ(run.program.finish(), 0);
    std::optional<DecodedImage> image = decodeSixelImage(sixel);
    ASSERT_TRUE(image.has_value());
    std::optional<PictureBounds> picture = pictureBounds(*image);
    ASSERT_TRUE(picture);
    // The same numbers as for a terminal that starts at this size: 1000 less up to 5 pixels of
    // padding is 995, and 995 * 3 / 4 gives 746.
    EXPECT_EQ(picture->width, 995);
    EXPECT_EQ(picture->height, 746);
    EXPECT_LE(image->width, 1000);
    EXPECT_LE(image->height, 1000);
}

TEST_F(TerminalPty, ShowsGraphicsInBlocksWhenTheLimitLeavesTooFewPixels) {
    PtyProgram::Options options;
    options.deviceAttributes = "\x1b[?62;4;22c";
    // The terminal does show sixel images and tells its size in pixels; only the 120 x 90 limit
    // stands against a sixel picture here.
    options.sixelGeometry = "\x1b[?2;0;120;90S";
    options.pixelWidth = 800;
    options.pixelHeight = 500;
    ProbeRun run("graphics", options);
    ASSERT_TRUE(run.program.readUntil([&] { return run.program.replica.at(16, 40).background == 4; }))
        << "no red disc in blocks";
    // Means something only after the wait above: by then the picture has come in blocks, so an
    // image is not just late.
    EXPECT_TRUE(run.program.replica.sixelImages.empty());
    run.program.send("x");
    EXPECT_EQ(run.program.finish(), 0);
}

// The attributes promise sixel, but no pixel size is set in the options. Without it the size of a
// cell is unknown and an image could not be placed.
TEST_F(TerminalPty, ShowsGraphicsInBlocksWhenASixelTerminalDoesNotTellItsPixelSize) {
    PtyProgram::Options options;
    options.deviceAttributes = "\x1b[?62;4;22c";
    ProbeRun run("graphics", options);
    ASSERT_TRUE(run.program.readUntil([&] { return run.program.replica.at(16, 40).background == 4; }));
    EXPECT_TRUE(run.program.replica.sixelImages.empty());
    run.program.send("x");
    EXPECT_EQ(run.program.finish(), 0);
}

TEST_F(TerminalPty, ShowsGraphicsInBlocksWhenTheTerminalAnswersNothing) {
    ProbeRun run("graphics");
    // Below the middle of the picture is the red disc.
    ASSERT_TRUE(run.program.readUntil([&] { return run.program.replica.at(16, 40).background == 4; }));
    EXPECT_TRUE(run.program.replica.sixelImages.empty());
    EXPECT_TRUE(run.program.replica.kittyCommands.empty());
    run.program.send("x");
    EXPECT_EQ(run.program.finish(), 0);
}

// A terminal that answers the kitty graphics query gets the picture as one kitty image,
// replaced when it changes, and deleted when the program ends.
TEST_F(TerminalPty, ShowsGraphicsAsOneKittyImageReplacedOnChange) {
    PtyProgram::Options options;
    options.deviceAttributes = "\x1b[?62;c";
    // The answer to a kitty graphics query repeats the query's image number, 31, and says OK. The
    // attributes above hold no 4, so sixel is not on offer.
    options.kittyGraphics = "\x1b_Gi=31;OK\x1b\\";
    options.columns = 100;
    options.rows = 40;
    options.pixelWidth = 1000;  // 10 x 20 cells: 1000 x 780 above the bottom row
    options.pixelHeight = 800;
    ProbeRun run("graphics", options);
    TerminalReplica& screen = run.program.replica;
    // Decodes everything received so far whenever it is asked. Commands that do not decode count
    // as no image, so a wait simply goes on.
    auto images = [&] {
        std::optional<KittyDecoding> decoding = decodeKittyCommands(screen.kittyCommands);
        return decoding ? decoding->images.size() : 0;
    };
    ASSERT_TRUE(run.program.readUntil([&] { return images() == 1; })) << "no kitty image came";
    EXPECT_EQ(screen.kittyGraphicsQueries, 1);
    EXPECT_TRUE(screen.sixelImages.empty());
    EXPECT_EQ(run.program.output.find("\u2580"), std::string::npos) << "blocks drawn as well";
    // This key makes the probe change its picture, the box checked at the end.
    run.program.send("n");
    ASSERT_TRUE(run.program.readUntil([&] { return images() == 2; })) << "no image after the change";
    run.program.send("x");
    EXPECT_EQ(run.program.finish(), 0);

    // Decoded again after the end, because the command that deletes the image comes only when the
    // probe leaves.
    std::optional<KittyDecoding> decoding = decodeKittyCommands(screen.kittyCommands);
    ASSERT_TRUE(decoding) << "the commands do not decode";
    EXPECT_EQ(decoding->mostShownAtOnce, 1) << "images stacked";
    EXPECT_EQ(decoding->shownAtEnd, 0) << "the image stayed after the program";
    for (const KittyImage& image : decoding->images) {
        // The largest 4:3 picture in 1000 x 780 is 1000 x 750, from pixel row 15: cell row 0.
        EXPECT_EQ(image.picture.width, 1000);
        EXPECT_EQ(image.picture.height, 750);
        // The 780 pixels above the bottom row leave 30 beside a height of 750, so 15 go above the
        // picture: cell row 0 and an offset of 15.
        EXPECT_EQ(image.row * 20 + image.offsetY, 15) << "not centred down";
        EXPECT_EQ(image.column * 10 + image.offsetX, 0) << "not centred across";
        // An offset must stay within its cell; a larger one would mean that the wrong cell was
        // chosen.
        EXPECT_LT(image.offsetX, 10);
        EXPECT_LT(image.offsetY, 20);
        std::optional<PictureBounds> bounds = pictureBounds(image.picture);
        ASSERT_TRUE(bounds);
        EXPECT_EQ(bounds->width, 1000);
        EXPECT_EQ(bounds->height, 750);
        expectTheProbesPicture(image.picture, *bounds);
    }
    const DecodedImage& changed = decoding->images.back().picture;
    EXPECT_EQ(changed.at(500, 750 * 170 / 350), 2) << "the green box of the change";
    EXPECT_EQ(decoding->images.front().picture.at(500, 750 * 170 / 350), 4);
}

// The colours a block character shows in its quadrants: upper left, upper right, lower
// left, lower right.
std::array<int, 4> quadrantColours(const ReplicaCell& cell) {
    // The place of a character in this string is its pattern in bits: 1 upper left, 2 upper right,
    // 4 lower left, 8 lower right. The upper half block stands at place 3, so the upper two
    // quadrants show the foreground and the lower two the background. The order must not be
    // changed.
    static const std::u32string kBlocks = U" \u2598\u259D\u2580\u2596\u258C\u259E\u259B\u2597\u259A\u2590\u259C\u2584\u2599\u259F\u2588";
    std::size_t mask = kBlocks.find(cell.character);
    // Any other character, such as a letter, counts as a blank, and its background fills all four
    // quadrants.
    if (mask == std::u32string::npos) mask = 0;
    std::array<int, 4> colours{};
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        colours[quadrant] = (mask >> quadrant & 1) != 0 ? cell.foreground : cell.background;
    return colours;
}

struct BlockCase {
    const char* name;
    int columns, rows;
    // Cells of the terminal for one text cell of the picture, in each direction.
    int scale;
};

std::ostream& operator<<(std::ostream& out, const BlockCase& testCase) { return out << testCase.name; }

using TerminalPtyBlocks = WithPseudoTerminals<::testing::TestWithParam<BlockCase>>;

TEST_P(TerminalPtyBlocks, KeepThePicturesLinesAndItsTextAsCharacters) {
    const BlockCase& c = GetParam();
    PtyProgram::Options options;
    options.columns = c.columns;
    options.rows = c.rows;
    ProbeRun run("graphics", options);
    const TerminalReplica& screen = run.program.replica;
    // The 80s x 25s cells of the picture, centred in the terminal.
    int rows = 25 * c.scale, columns = 80 * c.scale;
    // In a terminal of 170 x 53 at scale 2 the picture takes 160 x 50 cells, so it starts at row 1
    // and column 5.
    int top = (c.rows - rows) / 2, left = (c.columns - columns) / 2;
    // Counts from the picture's corner, so -1 reaches into the border, provided there is one.
    auto cell = [&](int row, int column) { return screen.at(top + row, left + column); };
    // The whole frame has come when its last cell has.
    auto shown = [&] { return screen.at(c.rows - 1, c.columns - 1).background != -1 && cell(rows / 2, columns / 2).background != -1; };
    // A background of -1 marks a cell nothing has been written to yet. Without this wait the edges
    // could be checked on half a frame.
    ASSERT_TRUE(run.program.readUntil(shown)) << run.program.output;
    // The caption in characters, one to each text cell's cells, the first of their
    // middle row.
    int captionRow = 21 * c.scale + (c.scale - 1) / 2;
    // At scale 2 the letters stand two columns apart: the caption starts in column 8, its second
    // letter is in column 10, and the row is 21 * 2 + 0 = 42.
    for (int letter = 0; letter < 6; ++letter) {
        const ReplicaCell& shown = cell(captionRow, (4 + letter) * c.scale);
        EXPECT_EQ(shown.character, U"NIMBRA"[letter]) << "caption letter " << letter;
        EXPECT_EQ(shown.foreground, 6) << "caption letter " << letter;
        EXPECT_EQ(shown.background, 0) << "caption letter " << letter;
    }
    EXPECT_EQ(cell(11 * c.scale + (c.scale - 1) / 2, 60 * c.scale).character, U'B');
    EXPECT_EQ(cell(11 * c.scale + (c.scale - 1) / 2, 60 * c.scale).foreground, 11);
    // The letter at column 59 was painted over in the picture, so it must not come back as text,
    // while its neighbour in column 60 is still whole and does.
    EXPECT_NE(cell(11 * c.scale + (c.scale - 1) / 2, 59 * c.scale).character, U'A')
        << "a character drawn over is shown as the picture";
    EXPECT_EQ(quadrantColours(cell(16 * c.scale, 40 * c.scale))[0], 4) << "the red disc";

    // The one-pixel outline along all four edges of the picture, in the quadrants of
    // each cell next to the edge.
    for (int row = 0; row < rows; ++row) {
        // Cells at the left edge touch it with their left quadrants, 0 and 2, those at the right
        // edge with 1 and 3. Looking at quadrants leaves open which block character and which pair
        // of colours draws the line.
        std::array<int, 4> first = quadrantColours(cell(row, 0)), last = quadrantColours(cell(row, columns - 1));
        EXPECT_EQ(first[0], 13) << "left edge, row " << row;
        EXPECT_EQ(first[2], 13) << "left edge, row " << row;
        EXPECT_EQ(last[1], 13) << "right edge, row " << row;
        EXPECT_EQ(last[3], 13) << "right edge, row " << row;
    }
    for (int column = 0; column < columns; ++column) {
        // The same for the upper quadrants, 0 and 1, and the lower ones, 2 and 3. The corner cells
        // are covered by both loops.
        std::array<int, 4> first = quadrantColours(cell(0, column)), last = quadrantColours(cell(rows - 1, column));
        EXPECT_EQ(first[0], 13) << "top edge, column " << column;
        EXPECT_EQ(first[1], 13) << "top edge, column " << column;
        EXPECT_EQ(last[2], 13) << "bottom edge, column " << column;
        EXPECT_EQ(last[3], 13) << "bottom edge, column " << column;
    }
    // Around the picture, the blue border colour.
    if (top > 0) {
        // Asked only where there is a margin; with an exact fit, as in 80 x 25, the row above
        // would lie outside the terminal.
        EXPECT_EQ(cell(-1, 10).background, 1);
    }
    if (left > 0) {
        EXPECT_EQ(cell(10, -1).background, 1);
    }
    run.program.send("x");
    EXPECT_EQ(run.program.finish(), 0);
}

// Two sizes fit the picture exactly and two leave room around it, so both scales are tried with
// and without a border.
INSTANTIATE_TEST_SUITE_P(Sizes, TerminalPtyBlocks,
                         ::testing::Values(BlockCase{"smallest", 80, 25, 1}, BlockCase{"larger", 100, 31, 1},
                                           BlockCase{"twice", 160, 50, 2}, BlockCase{"twice_with_room", 170, 53, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nimbra::testing
