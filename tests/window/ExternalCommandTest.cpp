/*
 * Checks how a command that needs a terminal is run: externalCommand picks terminal window
 * programs from a PATH of temporary folders, and inTerminalWindow puts each one's path and options
 * in front of the command. The surroundings are passed in as a value, so the cases do not depend
 * on the machine's own PATH or TERMINAL. Further tests pin the options of each terminal program
 * and the text of the notice composed when no terminal window could be used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "displays/window/ExternalCommand.h"
#include "displays/window/TerminalEmulators.h"
#include "displays/window/TerminalNotice.h"
#include "launch/ProgramRun.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// Folders of PATH holding the programs named, each an executable that does nothing.
class ProgramFolders {
public:
    // Returns the folder's full path, ready to be joined with ":" into a PATH. An empty list of
    // programs still creates the folder, which gives a PATH entry where nothing can be found.
    std::string folder(const std::string& name, const std::vector<std::string>& programs) {
        fs::path folder = root_.path() / name;
        fs::create_directories(folder);
        for (const std::string& program : programs) {
            // A name with a slash makes a folder of its first part: "xterm/inside" leaves a
            // directory called xterm, which the search must pass over.
            fs::create_directories((folder / program).parent_path());
            fs::path file = root_.write(name + "/" + program, "#!/bin/sh\n");
            // Gives the file its execute permission, which write is not asked for.
            fs::permissions(file, fs::perms::owner_all);
        }
        return folder.string();
    }

private:
    testing::TempDirectory root_;
};

// The argument vectors that run the command in each terminal window program found.
std::vector<Arguments> terminalWindowCommands(const ExternalCommand& command) {
    // Keeps the order of terminalWindows, so that comparing the result also checks which program
    // would be tried first.
    std::vector<Arguments> commands;
    for (const TerminalWindowProgram& program : command.terminalWindows)
        commands.push_back(inTerminalWindow(program, command.argv));
    return commands;
}

TEST(ExternalCommand, AProgramThatNeedsATerminalGetsTheTerminalWindowsFound) {
    ProgramFolders folders;
    // xterm is both here and in the next folder, and each path is spelled out in full in the
    // expected commands, so a match from the wrong folder shows.
    const std::string desktop = folders.folder("desktop", {"x-terminal-emulator", "xterm"});
    const std::string common = folders.folder("common", {"xterm", "kitty"});
    const std::string gnome = folders.folder("gnome", {"gnome-terminal", "konsole"});
    const std::string own = folders.folder("own", {"myterm"});
    const std::string wayland = folders.folder("wayland", {"foot", "urxvt"});
    const std::string empty = folders.folder("empty", {});
    const std::string notAProgram = folders.folder("dir", {"xterm/inside"});
    // The last argument has a space in it and must reach the terminal program as one argument, not
    // two.
    const Arguments show{"/bin/sh", "SHOW.BAT", "my file.txt"};
    // Builds the expected vector: with({common + "/xterm", "-e"}) gives the path, "-e", "/bin/sh",
    // "SHOW.BAT" and "my file.txt", five arguments in all.
    auto with = [&show](std::initializer_list<std::string> front) {
        Arguments argv(front);
        argv.insert(argv.end(), show.begin(), show.end());
        return argv;
    };

    // An expected value that is absent means no command at all; an empty list means a command that
    // runs without a terminal window, on the terminal the test says it was started from.
    struct Case {
        const char* what;
        CommandSurroundings here;
        std::optional<std::vector<Arguments>> expected;  // the terminal windows' commands
        ChildInput input;
    };
    // The surroundings are, in order, the value of TERMINAL, the PATH, whether there is a terminal
    // this was started from, the check for an own window and whether Wayland is in use. The first
    // case has a starting terminal and still expects windows: that terminal is used only when no
    // window program is found. Where kitty comes before xterm, the order is the table's, since the
    // folder was filled with xterm first. In the last case TERMINAL names xterm, but with no PATH
    // to search it gives nothing.
    const Case cases[] = {
        {"the desktop's choice before the common ones", {"", desktop, true},
         std::vector<Arguments>{with({desktop + "/x-terminal-emulator", "-e"}), with({desktop + "/xterm", "-e"})},
         ChildInput::nothing},
        {"TERMINAL first, a program not in the table with -e", {"myterm", own + ":" + desktop, false},
         std::vector<Arguments>{with({own + "/myterm", "-e"}), with({desktop + "/x-terminal-emulator", "-e"}),
                     with({desktop + "/xterm", "-e"})},
         ChildInput::nothing},
        {"TERMINAL as a path", {own + "/myterm", empty, false}, std::vector<Arguments>{with({own + "/myterm", "-e"})},
         ChildInput::nothing},
        {"TERMINAL naming one of the table: its own options, and only once", {"kitty", common, false},
         std::vector<Arguments>{with({common + "/kitty"}), with({common + "/xterm", "-e"})}, ChildInput::nothing},
        {"TERMINAL naming nothing that is there: the table, in its order", {"missing", common, false},
         std::vector<Arguments>{with({common + "/kitty"}), with({common + "/xterm", "-e"})}, ChildInput::nothing},
        {"the table's options", {"", gnome, false},
         std::vector<Arguments>{with({gnome + "/gnome-terminal", "--wait", "--"}), with({gnome + "/konsole", "--nofork", "-e"})},
         ChildInput::nothing},
        {"a Wayland-only program is left out on X", {"", wayland, false}, std::vector<Arguments>{with({wayland + "/urxvt", "-e"})},
         ChildInput::nothing},
        {"and tried on Wayland", {"", wayland, false, nullptr, true},
         std::vector<Arguments>{with({wayland + "/foot"}), with({wayland + "/urxvt", "-e"})}, ChildInput::nothing},
        {"a folder is no program", {"", notAProgram + ":" + common, false},
         std::vector<Arguments>{with({common + "/kitty"}), with({common + "/xterm", "-e"})}, ChildInput::nothing},
        {"no terminal window: the terminal this was started from", {"", empty, true}, std::vector<Arguments>{},
         ChildInput::inherit},
        {"no terminal at all", {"", empty, false}, std::nullopt, ChildInput::nothing},
        {"no PATH", {"xterm", "", false}, std::nullopt, ChildInput::nothing},
    };
    for (const Case& c : cases) {
        std::optional<ExternalCommand> command = externalCommand(show, c.here);
        // Must stop the test on a mismatch, because the lines below read the values of both.
        ASSERT_EQ(command.has_value(), c.expected.has_value()) << c.what;
        if (!command) continue;
        // The command itself stays bare; a terminal program's options are added only by
        // inTerminalWindow, so one command serves every window program in the list.
        EXPECT_EQ(command->argv, show) << c.what;
        EXPECT_EQ(terminalWindowCommands(*command), *c.expected) << c.what;
        EXPECT_EQ(command->input, c.input) << c.what;
    }
}

// Each program's own way of running a command given as its arguments, read in its
// --help: the rest of the arguments after these options is the command with its own.
TEST(TerminalEmulators, RunTheCommandAsTheirOwnHelpSays) {
    struct Case {
        std::string_view name;
        Arguments expected;
    };
    // Options such as --wait, --nofork and --disable-server keep the started process running as
    // long as its window, where the program would otherwise hand the window to another process and
    // return at once. An empty list, as for kitty and foot, means the command follows the
    // program's name directly.
    const Case cases[] = {
        {"x-terminal-emulator", {"-e"}},  // Debian's rule for every program behind the name
        {"gnome-terminal", {"--wait", "--"}},
        {"konsole", {"--nofork", "-e"}},
        {"xfce4-terminal", {"--disable-server", "-x"}},  // -e takes one string
        {"mate-terminal", {"--disable-factory", "-x"}},  // -e takes one string
        {"lxterminal", {"-e"}},
        {"terminator", {"--no-dbus", "-x"}},
        {"alacritty", {"-e"}},
        {"kitty", {}},
        {"foot", {}},
        {"xterm", {"-e"}},
        {"urxvt", {"-e"}},
        {"myterm", {"-e"}},  // a program not in the table
    };
    for (const Case& c : cases) {
        Arguments options;
        for (std::string_view option : runOptionsOf(c.name)) options.emplace_back(option);
        EXPECT_EQ(options, c.expected) << c.name;
    }
    // The order of the table is the order of the search, so its first entry is preferred when
    // TERMINAL names nothing.
    EXPECT_EQ(kTerminalEmulators.front().name, "x-terminal-emulator") << "the desktop's choice comes first";
}

// The configuration program started on the window display makes its own window: no
// terminal window is opened beside it, even when there is one.
TEST(ExternalCommand, AProgramOnTheWindowDisplayRunsAsItIs) {
    ProgramFolders folders;
    const std::string desktop = folders.folder("desktop", {"x-terminal-emulator"});
    const Arguments setup{"/opt/nimbra/zepsetup", "--display=window"};
    // The folder does hold a terminal window program, so the empty list below comes from the check
    // for an own window, whether or not there is a starting terminal.
    for (bool startingTerminal : {false, true}) {
        std::optional<ExternalCommand> command = externalCommand(setup, {"xterm", desktop, startingTerminal, asksForOwnWindow});
        ASSERT_TRUE(command);
        EXPECT_EQ(command->argv, setup);
        EXPECT_TRUE(command->terminalWindows.empty());
        EXPECT_EQ(command->input, ChildInput::nothing);
    }
    // The same program and the same check, but other arguments: now it gets a terminal window, so
    // the choice rests on the arguments and not on the program's name.
    const Arguments onTerminal{"/opt/nimbra/zepsetup", "--display=terminal"};
    std::optional<ExternalCommand> command = externalCommand(onTerminal, {"", desktop, false, asksForOwnWindow});
    ASSERT_TRUE(command);
    EXPECT_EQ(terminalWindowCommands(*command),
              (std::vector<Arguments>{Arguments{desktop + "/x-terminal-emulator", "-e", onTerminal[0], onTerminal[1]}}));
}

// Rows and columns count from 1. Blanks at the end are cut; in a row of nothing but blanks the
// search gives npos, which plus 1 is 0, and the whole text is erased.
std::string noticeRow(const TextScreen& screen, int row) {
    std::string text;
    for (int column = 1; column <= kTextColumns; ++column)
        text += static_cast<char>(cellCharacter(screen.shownCell(row, column)));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(NoTerminalNotice, NamesTheProgramAndTheVariable) {
    TextScreen screen;
    composeNoTerminalNotice(screen, {"/bin/sh", "DOSSHELL.BAT"}, {});
    std::vector<std::string> rows;
    for (int row = 1; row <= kTextRows; ++row) rows.push_back(noticeRow(screen, row));
    // All rows start out empty, so a stray character anywhere on the screen fails the comparison.
    // Index 8 is row 9. Each line is centred with the odd blank on the right: 49 characters in 80
    // columns leave 31, so 15 go in front.
    std::vector<std::string> expected(kTextRows);
    expected[8] = std::string(15, ' ') + "This needs a terminal window, and none was found:";
    expected[10] = std::string(30, ' ') + "/bin/sh DOSSHELL.BAT";
    expected[12] = std::string(14, ' ') + "Set TERMINAL to the terminal window program to use,";
    expected[13] = std::string(18, ' ') + "for example TERMINAL=xterm, or install one.";
    expected[16] = std::string(25, ' ') + "Press a key or click to return";
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(cellAttribute(screen.shownCell(1, 1)), 0x1F);
    // Row 17, column 26 is the "P" of the last line, after its 25 blanks: yellow on blue, where
    // the rest of the screen has white on blue.
    EXPECT_EQ(cellAttribute(screen.shownCell(17, 26)), 0x1E);
}

TEST(NoTerminalNotice, NamesTheProgramsThatDidNotRunIt) {
    TextScreen screen;
    // The programs tried are given as paths but shown by file name, joined with a comma. They take
    // row 10, which is blank in the other notice, so the command stays on row 11 in both.
    composeNoTerminalNotice(screen, {"/bin/sh", "USER.BAT"}, {"/usr/bin/mate-terminal", "/usr/bin/foot"});
    EXPECT_EQ(noticeRow(screen, 9), std::string(12, ' ') + "This needs a terminal window, and none of these ran it:");
    EXPECT_EQ(noticeRow(screen, 10), std::string(30, ' ') + "mate-terminal, foot");
    EXPECT_EQ(noticeRow(screen, 11), std::string(32, ' ') + "/bin/sh USER.BAT");
}

}  // namespace
}  // namespace nimbra
