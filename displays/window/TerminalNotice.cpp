/*
 * Lays out a full-screen notice on page 0 of a text screen. composeNoTerminalNotice blanks the
 * page first, since filling it later would erase the text, then builds a list of lines with fixed
 * rows and has writeCentred place each one.
 */
#include "displays/window/TerminalNotice.h"

#include <filesystem>
#include <string_view>

#include "displays/window/ExternalCommand.h"
#include "host/ChildProcess.h"

namespace nimbra {

namespace {

constexpr std::uint8_t kNoticeAttribute = 0x1F;  // bright white on blue
constexpr std::uint8_t kPromptAttribute = 0x1E;  // yellow on blue
constexpr int kFirstRow = 9;

// The row counts from 1; writeCentred turns it into a cell index that counts from 0.
struct NoticeLine {
    int row;
    std::string text;
    std::uint8_t attribute;
};

void writeCentred(TextScreen& screen, const NoticeLine& line) {
    std::string_view text(line.text);
    // Cut before centring: the subtraction below is unsigned, and a longer line would wrap round
    // to a huge column.
    if (text.size() > kTextColumns) text = text.substr(0, kTextColumns);
    // On 80 columns the 30 characters of the closing prompt start at column 25, so on row 17 the
    // first cell is 16 * 80 + 25 = 1305.
    int column = static_cast<int>((kTextColumns - text.size()) / 2);
    for (std::size_t i = 0; i < text.size(); ++i)
        screen.setCell(0, (line.row - 1) * kTextColumns + column + static_cast<int>(i),
                       makeCell(static_cast<std::uint8_t>(text[i]), line.attribute));
}

// The programs by their file names: "xterm, kitty".
std::string namesOf(const std::vector<std::string>& programs) {
    std::string names;
    for (const std::string& program : programs) {
        if (!names.empty()) names += ", ";
        // "/usr/bin/xterm" is shown as "xterm".
        names += std::filesystem::path(program).filename().string();
    }
    return names;
}

}  // namespace

void composeNoTerminalNotice(TextScreen& screen, const std::vector<std::string>& argv,
                             const std::vector<std::string>& tried) {
    screen.fill(0, makeCell(' ', kNoticeAttribute));
    std::string variable = kTerminalVariable;
    std::string opening = tried.empty() ? "This needs a terminal window, and none was found:"
                                        : "This needs a terminal window, and none of these ran it:";
    // The rows are fixed. When nothing was tried, the line of names is empty and its row stays
    // blank, rather than the others moving up.
    const NoticeLine lines[] = {
        {kFirstRow, opening, kNoticeAttribute},
        {kFirstRow + 1, namesOf(tried), kNoticeAttribute},
        {kFirstRow + 2, commandLineText(argv), kNoticeAttribute},
        {kFirstRow + 4, "Set " + variable + " to the terminal window program to use,", kNoticeAttribute},
        {kFirstRow + 5, "for example " + variable + "=xterm, or install one.", kNoticeAttribute},
        {kFirstRow + 8, "Press a key or click to return", kPromptAttribute},
    };
    for (const NoticeLine& line : lines) writeCentred(screen, line);
}

}  // namespace nimbra
