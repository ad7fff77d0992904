/*
 * Checks the shipped text files by their bytes and runs the shipped pager script for real. linesOf
 * cuts a text at its line feeds but leaves the carriage returns in, so the format test can demand
 * one at each line end and then compare its own line count with that of loadTextLines. The script
 * test judges by exit status and redirected output, inside a temporary directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "plotter/TextViewer.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using testing::readFile;
using testing::TempDirectory;

const std::string kSample = NIMBRA_SOURCE_DIR "/sample/";

// A last line without a line feed is kept, and a final line feed adds no empty line: "a\r\nb"
// gives "a\r" and "b".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The text files of the sample directory are plain text for the built-in viewer: lines
// of at most 78 characters ended by CR LF, printable characters and tabs only.
TEST(SampleDocuments, AreShortLinesOfPlainText) {
    for (const char* name : {"zepho40.doc", "README.TXT", "STORMS.TXT"}) {
        SCOPED_TRACE(name);
        std::string text = readFile(kSample + name);
        ASSERT_FALSE(text.empty());
        std::vector<std::string> lines = linesOf(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            // A bare line feed gives an empty line, which must be caught before back() is called
            // on it.
            ASSERT_FALSE(line.empty() || line.back() != '\r') << "line " << i + 1 << " does not end in CR LF";
            EXPECT_LE(line.size() - 1, 78u) << "line " << i + 1;
            // Leaves out the closing carriage return, whose code 13 would fail the range check.
            for (std::size_t c = 0; c + 1 < line.size(); ++c) {
                auto code = static_cast<unsigned char>(line[c]);
                EXPECT_TRUE(code == '\t' || (code >= 32 && code <= 126)) << "line " << i + 1 << " column " << c + 1;
            }
        }
        TextLineStore store;
        loadTextLines(store, text);
        // The store's count runs one ahead of the lines loaded: three lines give 4.
        EXPECT_EQ(store.lineCount - 1, static_cast<int>(lines.size())) << "one viewer line per line of the file";
    }
}

TEST(SampleDocuments, TheHelpDocumentCoversTheMenusFilesAndOptions) {
    std::string text = readFile(kSample + "zepho40.doc");
    const char* topics[] = {
        "Display /L Data", "Select Data File", "Download Data", "Display Text File", "Frame Replay",
        "Data Analysis", "Options Setup", "User Function", "DOS Shell", "Help", "Quit",
        "Magnify to 450 Mi. scale", "Magnify to 300 Mi. scale", "Magnify to 150 Mi. scale",
        "Maximum Magnification", "Full Scale View", "Capture Last Frame", "Main Menu",
        "ZEPHO.PRM", "*.DAT", "nRADARp.IMG", "ZEPFETCH.BAT", "USER.BAT", "DOSSHELL.BAT", "SHOW.BAT", "/bin/sh",
        "--display=terminal", "--display=window", "--display=headless", "--script=", "--snapshots=", "--clock=",
        "--render=", "PgUp", "PgDn", "Home", "End", "Esc", "mouse",
    };
    // The search is for exact text, so a topic split over two lines of the document counts as
    // missing.
    for (const char* topic : topics) EXPECT_NE(text.find(topic), std::string::npos) << topic;
}

TEST(SampleDocuments, ShowPagesItsArgumentWithoutCarriageReturns) {
    TempDirectory directory;
    directory.write("A FILE.TXT", "one\r\ntwo\r\n");
    // The space in the file name tests the script's quoting. PAGER=cat prints without waiting for
    // a key, and 2>&1 puts error text into the compared file too.
    std::string command = "cd '" + directory.path().string() + "' && PAGER=cat /bin/sh '" + kSample +
                          "SHOW.BAT' 'A FILE.TXT' > shown.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(directory.read("shown.out"), "one\ntwo\n");

    command = "cd '" + directory.path().string() + "' && /bin/sh '" + kSample + "SHOW.BAT' NOFILE.TXT 2> error.out";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_NE(directory.read("error.out").find("NOFILE.TXT"), std::string::npos);
}

}  // namespace
}  // namespace nimbra
