/*
 * Drives the built-in text viewer, the external one and the help screen through scripted sessions,
 * and checks the loader and the page arithmetic on their own. The direct tests call
 * `loadTextLines`, `nextTopLine` and `wheelTopLine` with tables of values. The others write files
 * into the fixture's directory, run a script of keys and snapshots, and then read rows back from
 * the snapshots by name. One numbering runs through it all: rows of text count from 1, and
 * `lineCount` is one more than the number of rows.
 */
#include "plotter/TextViewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FileFeatureFixture.h"
#include "support/ExactBuffer.h"
#include "support/Unprivileged.h"

namespace nimbra {
namespace {

using testing::PlotterFixture;
using testing::repeated;

// `text` must not be longer than 80 bytes: the subtraction is unsigned, so 81 would wrap to a huge
// count and the string could not be built.
std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }


// Loaded from a block of the bytes' exact size, as the viewer reads its files.
std::vector<std::string> loaded(const std::string& bytes) {
    TextLineStore store;
    testing::ExactBuffer exact(bytes);
    loadTextLines(store, exact.text());
    // Entry 0 is not text, the rows are entries 1 to `lineCount` - 1, and the blank ones follow.
    // Three rows give a `lineCount` of 4 and 30 entries. A page of 24 rows starting at row 1
    // therefore stays inside the vector even when the file is empty.
    EXPECT_EQ(store.lines.size(), static_cast<std::size_t>(store.lineCount + 26)) << "26 empty lines after the text";
    for (int i = store.lineCount; i < store.lineCount + 26; ++i) EXPECT_EQ(store.lines[static_cast<std::size_t>(i)], "");
    // Leaves out entry 0 and the blank tail. With no text `lineCount` is 1, both ends meet, and
    // the result is an empty vector.
    return {store.lines.begin() + 1, store.lines.begin() + store.lineCount};
}

TEST(TextViewer, LinesAreLoadedByTheViewersRules) {
    const std::string x76(76, 'x'), x80(80, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        // The rows expected, without entry 0. A row closed by a line end is filled to 80 with
        // spaces, while the last row of a file without one keeps its own length.
        std::vector<std::string> lines;
    };
    // A tab gives five spaces but never starts a new row: after 76 characters only four fit and
    // the fifth is lost, and after 80 the whole tab goes. A wrapped row starts only when another
    // character needs it, so 80 characters and a line end make one row, not a blank second one.
    // The literals with byte escapes are split because a hex escape would take in a following
    // letter such as B or C as another digit.
    const Case cases[] = {
        {"three lines ended by CR LF", "A\r\nBC\r\n\r\n", {padded("A"), padded("BC"), padded("")}},
        {"a tab at the start", "\tX\r\n", {padded("     X")}},
        {"a tab after 76 characters", x76 + "\t\r\n", {x76 + "    "}},
        {"a tab in the middle", "ab\tcd\r\n", {padded("ab     cd")}},
        {"dropped bytes", "A\x1a\xc4\xb3" "B\x01\x7f" "C\r\n", {padded("ABC")}},
        {"exactly 80 characters", x80 + "\r\n", {x80}},
        {"a long line", std::string(200, 'y') + "\r\n",
         {std::string(80, 'y'), std::string(80, 'y'), padded(std::string(40, 'y'))}},
        {"81 characters", x80 + "Z\r\nN\r\n", {x80, padded("Z"), padded("N")}},
        {"a long last line", x80 + "Z", {x80, "Z"}},
        {"a long line ended by a line feed", x80 + x80 + "Z\nN", {x80, x80, padded("Z"), "N"}},
        {"a tab after 80 characters", x80 + "\tZ\r\n", {x80, padded("Z")}},
        {"no line end at the end", "A\r\nBC", {padded("A"), "BC"}},
        {"line feeds alone", "A\nB\n\nC", {padded("A"), padded("B"), padded(""), "C"}},
        {"an 80-character line ended by a line feed", x80 + "\nZ\n", {x80, padded("Z")}},
        {"an empty file", "", {}},
        {"a tab at the very end", "A\t", {"A     "}},
        {"a carriage return at the very end", "A\r", {padded("A")}},
        {"a dropped byte at the very end", "A\x1a", {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loaded(c.bytes), c.lines);
    }
}

TEST(TextViewer, TheStoreHoldsWholeFiles) {
    std::string bytes;
    for (int i = 1; i <= 3000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    TextLineStore store;
    loadTextLines(store, bytes);
    // 3000 rows and the unused entry 0, so the last row is entry 3000.
    EXPECT_EQ(store.lineCount, 3001);
    EXPECT_EQ(store.lines[3000], padded("line 3000"));
}

TEST(TextViewer, KeysMoveThePageWithinTheText) {
    struct Case {
        // One above the number of rows: 101 stands for 100 rows, 4 for three.
        int lineCount;
        int topLine;
        ConsoleKey key;
        int expected;
    };
    // The second value belongs to the key: the table below has End with a 1 in its place, and that
    // must leave the page where it is.
    const ConsoleKey home{Key::kHome, 2}, end{Key::kEnd, 2}, up{Key::kUp, 2}, down{Key::kDown, 2},
        pageUp{Key::kPageUp, 2}, pageDown{Key::kPageDown, 2};
    // A page is 24 rows, so the last top row is `lineCount` - 24, here 101 - 24 = 77, and never
    // below 1. PgDn adds 24: 1, 25, 49, 73, and then 97 is held to 77. PgUp takes 24 away, so 77
    // gives 53 and 10 gives 1. With a `lineCount` of 4 each of these keys stays at 1.
    const Case cases[] = {
        {101, 1, end, 77},        {101, 1, pageDown, 25}, {101, 25, pageDown, 49}, {101, 49, pageDown, 73},
        {101, 73, pageDown, 77},  {101, 77, pageUp, 53},  {101, 53, home, 1},      {101, 1, up, 1},
        {101, 77, down, 77},      {101, 76, down, 77},    {101, 10, up, 9},        {101, 10, pageUp, 1},
        {4, 1, end, 1},           {4, 1, pageDown, 1},    {4, 1, down, 1},         {101, 30, {'a', 1}, 30},
        {101, 30, {Key::kF1, 2}, 30}, {101, 30, {Key::kEnd, 1}, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextTopLine(c.topLine, c.lineCount, c.key), c.expected)
            << "lineCount " << c.lineCount << ", top " << c.topLine << ", key " << c.key.key << "/" << c.key.count;
    }
}

// Three digits keep the text of each row the same width up to 999, and the number in a row tells
// which row of the file a snapshot shows.
std::string numberedLines(int count) {
    std::string bytes;
    char line[32];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(line, sizeof line, "Line %03d\r\n", i);
        bytes += line;
    }
    return bytes;
}

TEST(TextViewer, PagesThroughAHundredLines) {
    // Each snapshot shows the page as the keys before it left it. The fourth PgDn comes four rows
    // short of a full page, so PgUp lands on 53 and not back on 49.
    PlotterFixture f("snap top\nkey PgDn\nsnap p2\nkey PgDn\nsnap p3\nkey PgDn\nsnap p4\nkey PgDn\nsnap p5\n"
                     "key PgUp\nsnap back\nkey End\nsnap end\nkey Esc");
    f.directory().write("HUNDRED.DOC", numberedLines(100));
    ASSERT_EQ(f.run([](Plotter& p) { viewTextFile(p, "HUNDRED.DOC"); }), 0);
    // The snapshot's name and the number of the file's row that is expected in its row 1.
    const std::pair<const char*, int> pages[] = {{"top", 1}, {"p2", 25}, {"p3", 49}, {"p4", 73},
                                                 {"p5", 77}, {"back", 53}, {"end", 77}};
    for (const auto& [snapshot, first] : pages) {
        for (int row = 1; row <= 24; ++row) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "Line %03d", first + row - 1);
            EXPECT_EQ(f.row(snapshot, row), padded(expected)) << snapshot << " row " << row;
        }
        // The name is set to the right in 12 columns after a space, hence two spaces before these
        // 11 letters. The arrows take several bytes each, so this string is longer than 80 bytes
        // though it fills 80 cells, and `padded` could not build it.
        EXPECT_EQ(f.row(snapshot, 25),
                  "          File:  HUNDRED.DOC  Use: Home, End, ↑, ↓, PgUp, PgDn, Esc             ");
    }
    std::string attributes = f.directory().read("top.attr");
    // Two hex digits stand for one cell, so these are the first two cells of row 1.
    EXPECT_EQ(attributes.substr(0, 4), "1A1A");  // the text colour on the menu background
    // The search starts before the final newline and so finds the one that ends row 24. What
    // follows it is row 25, the line with the keys.
    EXPECT_EQ(attributes.substr(attributes.rfind('\n', attributes.size() - 2) + 1), repeated("1F", 80) + "\n");  // bright white on blue
    // One beep for the whole visit: neither paging nor being held at the last page adds another.
    EXPECT_EQ(f.headless.events(), std::vector<std::string>{"beep"});
}

// A notch of the wheel is a line, as far as Up and Down go.
TEST(TextViewer, TheWheelScrollsALineANotch) {
    PlotterFixture f("wheel down\nsnap one\nwheel down 5\nsnap six\nwheel up 2\nsnap four\nwheel down 200\nsnap end\n"
                     "wheel up 500\nsnap top\nkey Esc");
    f.directory().write("HUNDRED.DOC", numberedLines(100));
    ASSERT_EQ(f.run([](Plotter& p) { viewTextFile(p, "HUNDRED.DOC"); }), 0);
    // The top row after each turn: 1 + 1 = 2, 2 + 5 = 7, 7 - 2 = 5, then 205 held to 77 and -423
    // held to 1.
    const std::pair<const char*, int> pages[] = {{"one", 2}, {"six", 7}, {"four", 5}, {"end", 77}, {"top", 1}};
    for (const auto& [snapshot, first] : pages) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "Line %03d", first);
        EXPECT_EQ(f.row(snapshot, 1), padded(expected)) << snapshot;
    }
    struct Turn {
        int topLine, notches, expected;
    };
    // Positive notches go down the text and negative ones up. The sum is held between 1 and 77: 70
    // + 50 gives 77, and 2 - 5 gives 1.
    const Turn turns[] = {{1, 0, 1}, {1, -1, 1}, {76, 1, 77}, {77, 1, 77}, {10, -3, 7}, {2, -5, 1}, {70, 50, 77}};
    for (const Turn& turn : turns)
        EXPECT_EQ(wheelTopLine(turn.topLine, 101, turn.notches), turn.expected) << turn.topLine << " " << turn.notches;
    EXPECT_EQ(wheelTopLine(1, 4, 3), 1) << "a file of fewer than 24 lines never scrolls";
}

TEST(TextViewer, AShortFileShowsBlankRowsAndNeverScrolls) {
    // All three keys would move a longer text. Here they must leave the top at row 1, so the
    // snapshot after them shows the same page as before.
    PlotterFixture f("key PgDn\nkey End\nkey Down\nsnap page\nkey Esc");
    f.directory().write("SHORT.DOC", "A\r\nBC\r\n\r\n");
    ASSERT_EQ(f.run([](Plotter& p) { viewTextFile(p, "SHORT.DOC"); }), 0);
    EXPECT_EQ(f.plotter.textLines.lineCount, 4);
    EXPECT_EQ(f.row("page", 1), padded("A"));
    EXPECT_EQ(f.row("page", 2), padded("BC"));
    // Row 3 is the blank line in the file, and the rows from 4 on come from the empty entries
    // behind the text. On the screen the two look alike.
    for (int row = 3; row <= 24; ++row) EXPECT_EQ(f.row("page", row), padded("")) << row;
    EXPECT_NE(f.row("page", 25).find("File:    SHORT.DOC"), std::string::npos);
}

// Lines longer than 80 characters go on in the rows below, and paging counts those
// rows: the page never scrolls, row 1 shows the first row of the text at Home, and
// every character is on some page.
TEST(TextViewer, LongLinesWrapOntoRowsThatPagingCounts) {
    PlotterFixture f("snap top\nkey End\nsnap end\nkey Home\nsnap home\nkey Esc");
    std::string bytes;
    std::vector<std::string> rows;  // the rows the text takes, in order
    for (int line = 1; line <= 20; ++line) {
        char head[16];
        std::snprintf(head, sizeof head, "L%02d:", line);
        // Four characters of head and 116 letters make 120, so each line takes one full row and
        // one of 40 characters. The letter changes with the line, so a row from the wrong line
        // cannot pass for the right one.
        std::string text = head + std::string(116, static_cast<char>('a' + line % 26));
        bytes += text + "\r\n";
        rows.push_back(text.substr(0, 80));
        rows.push_back(padded(text.substr(80)));
    }
    f.directory().write("LONG.DOC", bytes);
    ASSERT_EQ(f.run([](Plotter& p) { viewTextFile(p, "LONG.DOC"); }), 0);
    // 20 lines in two rows each make 40 rows, which puts the last top row at 41 - 24 = 17.
    ASSERT_EQ(f.plotter.textLines.lineCount, 41);
    const std::pair<const char*, int> pages[] = {{"top", 1}, {"end", 17}, {"home", 1}};
    for (const auto& [snapshot, first] : pages) {
        // `rows` counts from 0 while the top row and the screen row count from 1, hence the 2
        // taken away: top 17 and row 24 give index 39, the last row.
        for (int row = 1; row <= 24; ++row)
            EXPECT_EQ(f.row(snapshot, row), rows[static_cast<std::size_t>(first + row - 2)]) << snapshot << " row " << row;
        EXPECT_EQ(f.row(snapshot, 25).find("          File:     LONG.DOC"), 0u) << snapshot;
    }
}

// Which viewer runs, and how: the file name always reaches SHOW as one argument.
TEST(TextViewer, TheExternalViewerGetsTheFileNameAsItsArgument) {
    // The shell writes a bar after each argument, so a name that was split or followed by a second
    // argument would show as more than one piece. The first line lets the same text run directly
    // as SHOW.EXE or SHOW.COM.
    const std::string script = "#!/bin/sh\nprintf '%s|' \"$@\" > SHOWN.OUT\n";
    struct Case {
        std::vector<std::pair<std::string, bool>> files;  // name, executable
        std::string expectedRun;                          // empty: the notice
    };
    // The batch file is taken before the .EXE, and the .EXE before the .COM. The batch file runs
    // through the shell and needs no execute permission; the other two are passed over without it.
    // The run names the file as it is spelled on disk, as with show.bat.
    const Case cases[] = {
        {{{"SHOW.BAT", false}}, "run /bin/sh SHOW.BAT README.TXT"},
        {{{"show.bat", false}, {"SHOW.EXE", true}}, "run /bin/sh show.bat README.TXT"},
        {{{"SHOW.EXE", true}, {"SHOW.COM", true}}, "run ./SHOW.EXE README.TXT"},
        {{{"SHOW.EXE", false}, {"SHOW.COM", true}}, "run ./SHOW.COM README.TXT"},
        {{{"SHOW.EXE", false}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        std::string names;
        for (const auto& [name, executable] : c.files) names += name + (executable ? "* " : " ");
        SCOPED_TRACE(names);
        PlotterFixture f("snap screen\nkey x");
        // 'E' chooses the external viewer; without it `SHOW` would not be looked for.
        f.plotter.common.parameters.textViewMethod = 'E';
        f.directory().write("README.TXT", "hello\r\n");
        for (const auto& [name, executable] : c.files) {
            std::filesystem::path path = f.directory().write(name, script);
            if (executable) chmod(path.c_str(), 0755);
        }
        int status = f.run([](Plotter& p) { showTextFile(p, "README.TXT"); });
        if (c.expectedRun.empty()) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(f.headless.events(), (std::vector<std::string>{"beep", "beep"}));
            // Positions count from 0, so 15 is the sixteenth column. Comparing with the position
            // checks where the notice stands as well as what it says.
            EXPECT_EQ(f.row("screen", 10).find(" SHOW.COM, .EXE, or .BAT are not present..........."), 15u);
            EXPECT_EQ(f.row("screen", 14).find("      Copy the required file into the default DIR and retry"), 8u);
            EXPECT_EQ(f.row("screen", 23).find("Press a key or click to retry"), 25u);
        } else {
            EXPECT_EQ(status, 0);
            // The script takes its snapshot when a key is waited for. After a viewer has run
            // nothing waits, so the snapshot is never written.
            EXPECT_FALSE(std::filesystem::exists(f.directory().path() / "screen.txt")) << "no screen of its own waits";
            EXPECT_EQ(f.headless.events(), (std::vector<std::string>{c.expectedRun, "beep"}));
            EXPECT_EQ(f.directory().read("SHOWN.OUT"), "README.TXT|");
        }
    }
}

// A name found without regard to case reaches SHOW as the file is called on disk, so
// that SHOW can open it.
TEST(TextViewer, TheExternalViewerGetsTheNameAsItIsOnDisk) {
    const struct {
        const char* onDisk;
        const char* asked;
    } cases[] = {{"zepho40.doc", "ZEPHO40.DOC"}, {"zepho40.doc", "zepho40.doc"}, {"Notes.Txt", "NOTES.TXT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        PlotterFixture f("");
        f.plotter.common.parameters.textViewMethod = 'E';
        f.directory().write(c.onDisk, "hello\r\n");
        // No interpreter line is needed, as the batch file is handed to /bin/sh.
        f.directory().write("SHOW.BAT", "printf '%s|' \"$@\" > SHOWN.OUT\n");
        std::string asked = c.asked;
        ASSERT_EQ(f.run([&](Plotter& p) { showTextFile(p, asked); }), 0);
        EXPECT_EQ(f.headless.events(), (std::vector<std::string>{std::string("run /bin/sh SHOW.BAT ") + c.onDisk, "beep"}));
        EXPECT_EQ(f.directory().read("SHOWN.OUT"), std::string(c.onDisk) + "|");
    }
}

// Who runs the viewer: this test's user, or one whom file modes bind (`runUnprivileged`).
enum class Viewer { thisUser, unprivileged };

// Shows `fileName` in the built-in viewer after `prepare` made it; row 12 and row 18
// of the screen that says why it cannot be shown. None when no unprivileged user could
// be had.
template <typename Prepare>
std::optional<std::pair<std::string, std::string>> problemShown(Prepare prepare, Viewer viewer = Viewer::thisUser) {
    PlotterFixture f("snap problem\nkey x");
    prepare(f.directory().path() / "HUGE.DOC");
    // All checks are folded into one bool because that is all `runUnprivileged` hands back. The
    // run stands first, since the other two look at what it left behind. A `lineCount` of 1 means
    // no rows were loaded.
    auto show = [&f] {
        return f.run([](Plotter& p) { viewTextFile(p, "HUGE.DOC"); }) == 0 && f.plotter.textLines.lineCount == 1 &&
               f.headless.events() == std::vector<std::string>{"beep", "beep"};
    };
    if (viewer == Viewer::thisUser) {
        EXPECT_TRUE(show()) << "the viewer beeps twice and holds one line";
    } else {
        // Another user must be able to enter the directory and write the snapshot there. Only the
        // directory is opened up, so the mode that `prepare` gave the file still holds.
        std::filesystem::permissions(f.directory().path(), std::filesystem::perms::all);
        std::optional<bool> shown = testing::runUnprivileged(show);
        if (!shown) return std::nullopt;
        EXPECT_TRUE(*shown) << "the viewer beeps twice and holds one line";
    }
    return std::pair{f.row("problem", 12), f.row("problem", 18)};
}

TEST(TextViewer, AFileTooLargeOrGoneSaysSo) {
    auto [tooLarge, tooLargeAdvice] = *problemShown([](const std::filesystem::path& path) {
        std::ofstream(path).close();
        // One byte over the limit of 64 MB. The file must exist before it can be resized, and
        // growing it this way writes no data.
        std::filesystem::resize_file(path, (std::uintmax_t{64} << 20) + 1);
    });
    EXPECT_EQ(testing::cellsOf(tooLarge, 15, 56), "THE FILE YOU REQUESTED,     HUGE.DOC, COULD NOT BE READ!");
    EXPECT_EQ(testing::cellsOf(tooLargeAdvice, 19, 43), "It Is Larger Than 64 MB, Too Large To Show.");

    // Nothing is created, so the name leads nowhere. The second row stays blank, as there is no
    // further reason to give.
    auto [gone, goneAdvice] = *problemShown([](const std::filesystem::path&) {});
    EXPECT_EQ(testing::cellsOf(gone, 15, 52), "THE FILE YOU REQUESTED,     HUGE.DOC, WAS NOT FOUND!");
    EXPECT_EQ(goneAdvice, std::string(80, ' '));
}

TEST(TextViewer, AnUnreadableFileSaysSo) {
    auto shown = problemShown(
        [](const std::filesystem::path& path) {
            std::ofstream(path) << "text\r\n";
            // Taken away only after the text is written. A privileged user could still read the
            // file, which is why this case runs as an unprivileged one.
            std::filesystem::permissions(path, std::filesystem::perms::none);
        },
        Viewer::unprivileged);
    if (!shown) GTEST_SKIP() << "no user could be had whom the file's mode keeps out";
    EXPECT_EQ(testing::cellsOf(shown->first, 15, 56), "THE FILE YOU REQUESTED,     HUGE.DOC, COULD NOT BE READ!");
    EXPECT_EQ(testing::cellsOf(shown->second, 19, 32), "It Cannot Be Opened For Reading.");
}

TEST(TextViewer, HelpShowsTheDocumentWithTheChosenViewer) {
    PlotterFixture f("snap help\nkey Esc");
    f.directory().write("zepho40.doc", "The help document\r\n");
    ASSERT_EQ(f.run(showHelpDocument), 0);
    EXPECT_EQ(f.row("help", 1), padded("The help document"));
    EXPECT_NE(f.row("help", 25).find("File:  zepho40.doc"), std::string::npos);
}

TEST(TextViewer, AMissingHelpDocumentShowsTheErrorScreen) {
    for (char method : {'B', 'E'}) {
        SCOPED_TRACE(std::string("method ") + method);
        PlotterFixture f("snap missing\nkey x");
        f.plotter.common.parameters.textViewMethod = method;
        // `SHOW` is there, so with method 'E' the missing document is the only thing that can go
        // wrong. The events must hold no run of it.
        f.directory().write("SHOW.BAT", "exit 0\n");
        ASSERT_EQ(f.run(showHelpDocument), 0);
        EXPECT_NE(f.row("missing", 12).find("THE FILE YOU REQUESTED,  zepho40.doc, WAS NOT FOUND!"), std::string::npos);
        EXPECT_EQ(f.headless.events(), std::vector<std::string>{"beep"});
    }
}

}  // namespace
}  // namespace nimbra
