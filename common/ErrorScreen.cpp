/*
 * Tells the user on a full screen that a file is missing or unusable, and waits for an answer. The
 * ensure functions test for the file first and draw nothing when it exists. Both failure screens
 * share one layout, which takes the outcome and the advice as text. Screen advice and the exit
 * report come from two separate tables, so a new settings file may need an entry in each.
 */
#include "common/ErrorScreen.h"

#include <array>
#include <string>

#include "common/NoticeScreen.h"
#include "common/ProgramServices.h"
#include "host/PackageFiles.h"
#include "machine/StandardColours.h"

namespace nimbra {

namespace {

constexpr int kShownNameWidth = 12;
constexpr int kErrorForeground = kYellow;
constexpr int kErrorBackground = kRed;
constexpr int kHintColumn = 19;
constexpr int kFirstHintRow = 18;

using HintLines = std::array<std::string_view, 3>;

// Found by exact comparison, so a name in another case gets no advice.
struct FileHints {
    std::string_view fileName;
    HintLines lines;
};

// Advice for the two files a new user most often lacks.
constexpr std::array<FileHints, 2> kFileHints{{
    {"ZEPHO.PRM",
     {"Run SELECT OPTIONS From The Main Menu;  -  OR", "Be Sure The Default  ZEPHO.DAT Is Copied Onto",
      "The Default Disk/Directory."}},
    {"ZEPFETCH.BAT",
     {"The File [ ZEPFETCH.BAT ], Must Reside In The", "Default Directory In Order For To Be Called &",
      "To Envoke Your Communications Program."}},
}};

struct SettingsFileAdvice {
    std::string_view fileName;
    std::string_view howToMake;  // the sample directory's place follows it
};

// Each text ends in "from " with its blank, because the sample directory is appended straight
// after it.
constexpr std::array<SettingsFileAdvice, 2> kSettingsFileAdvice{{
    {"ZEPHO.PRM",
     "make it with zepsetup, start with --sample to work in a copy of the sample directory, or copy it from "},
    {"ZEPTOL.PRM", "write its first line of five extensions (such as DATIMGTXTDOCBAK), or copy it from "},
}};

// The name right-aligned in 12 characters; a longer name as it is.
std::string shownName(std::string_view name) {
    std::string shown(name);
    // "ZEPHO.PRM" has 9 characters and gets 3 blanks. The test also guards the unsigned
    // subtraction, which would wrap round for a name longer than 12.
    if (shown.size() < kShownNameWidth) shown.insert(0, kShownNameWidth - shown.size(), ' ');
    return shown;
}

// The layout both file screens share: what happened to the file on row 12, up to three
// lines of advice from row 18, and the wait for a key or click.
void showFileScreen(ProgramState& state, std::string_view name, std::string_view outcome, const HintLines& lines) {
    Machine& machine = state.machine;
    machine.setColours(kErrorForeground, kErrorBackground);
    machine.clearScreen();
    printInColour(machine, 10, 21, kErrorForeground, "You in a heap o' trouble, boy............");
    // The outcome brings its own comma and blank, so it joins directly onto the name.
    printInColour(machine, 12, 15, kErrorForeground, "THE FILE YOU REQUESTED, " + shownName(name) + std::string(outcome));
    printInColour(machine, 14, 9, kErrorForeground, "                          PLEASE RETRY");
    printInColour(machine, 15, 9, kErrorForeground, kNoticeRule);
    beepIfEnabled(state);
    // An empty line is skipped but keeps its row: the third line stands on row 20 whether or not
    // the second has text.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty())
            printInColour(machine, kFirstHintRow + static_cast<int>(i), kHintColumn, kErrorForeground, lines[i]);
    // These colours are not put back here, so a caller that draws next must set its own.
    machine.setColours(kBrightWhite, kBrown);
    printInColour(machine, 23, 26, 15, kPressToRetry);
    waitKeyOrClick(state);
}

}  // namespace

bool ensureFilePresent(ProgramState& state, std::string_view name) {
    if (state.machine.files.fileExists(name)) return true;
    showErrorScreen(state, name);
    return false;
}

bool ensureSettingsFilePresent(ProgramState& state, std::string_view name) {
    if (ensureFilePresent(state, name)) return true;
    // Reached only after the user has answered the screen; the text is built now, with the working
    // directory of this moment.
    state.machine.reportOnExit(missingSettingsFileReport(state.machine, name));
    return false;
}

std::string missingSettingsFileReport(const Machine& machine, std::string_view name) {
    std::string report = std::string(name) + " not found in " + machine.files.workingDirectory().string();
    // A name without an entry leaves the report at "NAME not found in DIRECTORY", with no colon or
    // advice.
    for (const SettingsFileAdvice& advice : kSettingsFileAdvice)
        if (advice.fileName == name)
            report += ": " + std::string(advice.howToMake) + packagedSampleDirectory().string();
    return report;
}

void showErrorScreen(ProgramState& state, std::string_view name) {
    // Starts as three empty lines, so a file without hints gets the same screen with the advice
    // rows blank.
    HintLines lines{};
    for (const FileHints& hints : kFileHints)
        if (hints.fileName == name) lines = hints.lines;
    showFileScreen(state, name, ", WAS NOT FOUND!", lines);
}

void showUnreadableFileScreen(ProgramState& state, std::string_view name, std::string_view reason) {
    // The reason takes the first advice row and the two empty lines print nothing. It is only a
    // view, so its text must last until the user has answered.
    showFileScreen(state, name, ", COULD NOT BE READ!", HintLines{reason, "", ""});
}

}  // namespace nimbra
