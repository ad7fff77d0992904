#include "plotter/TextViewer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/ErrorScreen.h"
#include "common/NoticeScreen.h"
#include "common/ProgramServices.h"
#include "machine/StandardColours.h"

namespace nimbra {

namespace {

constexpr int kTabBlanks = 5;
constexpr int kStatusForeground = 15;
constexpr int kStatusBackground = 1;
constexpr int kShownNameWidth = 12;
// The largest file the viewer loads: its lines take about as much memory again.
constexpr std::uintmax_t kMostViewerBytes = std::uintmax_t{64} << 20;

// The external viewers looked for, in this order, and how each is started: a batch file
// through the shell, a program directly. The file name is always an argument of its own.
enum class ViewerKind { batch, program };
struct ExternalViewer {
    std::string_view name;
    ViewerKind kind;
};
constexpr std::array<ExternalViewer, 3> kExternalViewers = {{
    {"SHOW.BAT", ViewerKind::batch},
    {"SHOW.EXE", ViewerKind::program},
    {"SHOW.COM", ViewerKind::program},
}};

// The name on disk of the first viewer there is: a batch file that can be read, a
// program that can be run. The viewer gets the file's name as it is on disk, since it
// need not look names up without regard to case as this program does.
std::optional<std::vector<std::string>> viewerCommand(Machine& machine, std::string_view fileName) {
    std::string shown = machine.files.nameOnDisk(fileName);
    for (const ExternalViewer& viewer : kExternalViewers) {
        std::optional<std::filesystem::path> path = machine.files.find(viewer.name);
        if (!path || !machine.files.fileExists(viewer.name)) continue;
        std::string onDisk = path->filename().string();
        if (viewer.kind == ViewerKind::batch) return std::vector<std::string>{"/bin/sh", onDisk, shown};
        if (access(path->c_str(), X_OK) == 0) return std::vector<std::string>{"./" + onDisk, shown};
    }
    return std::nullopt;
}

void showNoViewerNotice(ProgramState& state) {
    showNotice(state, {14, 4,
                       {{10, 16, " SHOW.COM, .EXE, or .BAT are not present..........."},
                        {14, 9, "      Copy the required file into the default DIR and retry"},
                        {15, 9, kNoticeRule}},
                       kPressToRetry});
}

// The whole file, or nothing after a screen that says why it cannot be shown.
std::optional<std::string> readViewedFile(ProgramState& state, std::string_view fileName) {
    Machine& machine = state.machine;
    std::optional<std::filesystem::path> path = machine.files.find(fileName);
    std::error_code error;
    if (path && std::filesystem::file_size(*path, error) > kMostViewerBytes && !error) {
        showUnreadableFileScreen(state, fileName, "It Is Larger Than 64 MB, Too Large To Show.");
        return std::nullopt;
    }
    std::optional<std::string> bytes = machine.files.readAll(fileName);
    if (!bytes && machine.files.find(fileName))
        showUnreadableFileScreen(state, fileName, "It Cannot Be Opened For Reading.");
    else if (!bytes)
        showErrorScreen(state, fileName);
    return bytes;
}

// Leaving either viewer: a cleared screen, the beep, and the clock going again.
void leaveViewer(ProgramState& state) {
    state.machine.clearScreen();
    beepIfEnabled(state);
    switchClockOn(state);
}

void showLoadingScreen(ProgramState& state, std::string_view fileName) {
    Machine& machine = state.machine;
    const ParameterRecord& parameters = state.parameters;
    machine.setColours(parameters.textForeground, parameters.menuBackground);
    machine.clearScreen();
    std::string message = "Loading " + std::string(fileName);
    double blanks = std::nearbyint((kViewerLineWidth - static_cast<double>(message.size())) / 2.0);
    machine.locate(6, 1);
    machine.print(std::string(static_cast<std::size_t>(std::max(0.0, blanks)), ' ') + message);
    machine.locate(8, 13);
    machine.print("Each ", LineEnd::stay);
    machine.setColours(kBrightWhite);
    machine.print("* ", LineEnd::stay);
    machine.setColours(parameters.textForeground);
    machine.print("represents one line of text loaded for display:", LineEnd::stay);
    machine.locate(10, 1);
    machine.setColours(kBrightWhite);
}

// The status line: 80 characters in bright white on blue.
std::string statusLine(std::string_view fileName) {
    std::string padded = std::string(8, ' ') + std::string(fileName);
    std::string shown = padded.substr(padded.size() - kShownNameWidth);
    return "          File: " + shown + "  Use: Home, End, \x18, \x19, PgUp, PgDn, Esc             ";
}

void showPage(ProgramState& state, const TextLineStore& store, int topLine, const std::string& status) {
    Machine& machine = state.machine;
    // The page is cleared first, so that a short line never leaves a line of the
    // page before behind it.
    machine.setColours(state.parameters.textForeground, state.parameters.menuBackground);
    machine.clearScreen();
    for (int row = 1; row <= kViewerRows; ++row) {
        machine.locate(row, 1);
        machine.print(store.lines[static_cast<std::size_t>(topLine + row - 1)], LineEnd::stay);
    }
    machine.locate(kTextRows, 1);
    machine.setColours(kStatusForeground, kStatusBackground);
    machine.print(status, LineEnd::stay);
}

}  // namespace

void loadTextLines(TextLineStore& store, std::string_view bytes) {
    store.lines.assign(1, std::string());
    store.lineCount = 1;
    std::string current;
    auto storeCurrent = [&store, &current] {
        if (!current.empty()) {
            store.lines.push_back(current);
            ++store.lineCount;
        }
        current.clear();
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length = current.size();
        std::size_t toFullLine = kViewerLineWidth - std::min<std::size_t>(length, kViewerLineWidth);
        bool endsNow = false;
        if (c == '\t') {
            current.append(length + kTabBlanks <= kViewerLineWidth ? kTabBlanks : toFullLine, ' ');
        } else if (c == '\r') {
            current.append(toFullLine, ' ');
        } else if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            // A line end of its own, as Linux text files have them: the line ends here.
            current.append(toFullLine, ' ');
            endsNow = true;
        } else if (c >= 32 && c <= 126) {
            // A character past column 80 begins the next line, so that every stored
            // line fills at most one row and nothing of a long line is lost.
            if (length == kViewerLineWidth) storeCurrent();
            current.push_back(static_cast<char>(c));
            if (length == kViewerLineWidth && i + 1 < bytes.size()) continue;
        }
        if (!endsNow && length < kViewerLineWidth && i + 1 < bytes.size()) continue;
        storeCurrent();
    }
    store.lines.resize(store.lines.size() + kViewerBlankLines);
}

int wheelTopLine(int topLine, int lineCount, int notches) {
    return std::max(1, std::min(topLine + notches, lineCount - kViewerRows));
}

int nextTopLine(int topLine, int lineCount, ConsoleKey key) {
    if (key.count != 2) return topLine;
    int lastTop = std::max(1, lineCount - kViewerRows);
    switch (key.key) {
        case Key::kHome: return 1;
        case Key::kEnd: return lastTop;
        case Key::kUp: return std::max(1, topLine - 1);
        case Key::kDown: return std::max(1, std::min(topLine + 1, lineCount - kViewerRows));
        case Key::kPageUp: return std::max(1, topLine - kViewerRows);
        case Key::kPageDown: return std::max(1, std::min(topLine + kViewerRows, lineCount - kViewerRows));
        default: return topLine;
    }
}

void viewTextFile(Plotter& plotter, std::string_view fileName) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    TextLineStore& store = plotter.textLines;
    switchClockOff(state);
    showLoadingScreen(state, fileName);
    machine.showWhileBusy();  // the loading screen shows while a large file is read

    std::optional<std::string> bytes = readViewedFile(state, fileName);
    if (!bytes) {
        loadTextLines(store, "");
        leaveViewer(state);
        return;
    }
    loadTextLines(store, *bytes);
    machine.print(std::string(static_cast<std::size_t>(store.lineCount - 1), '*'), LineEnd::stay);

    std::string status = statusLine(fileName);
    int topLine = 1;
    for (;;) {
        showPage(state, store, topLine, status);
        ConsoleKey key;
        int notches = 0;
        while (key.count == 0 && notches == 0) {
            key = readConsoleKey(machine);
            notches = getMouseWheel(machine);
        }
        if (key.count == 1 && key.key == Key::kEscape) break;
        topLine = wheelTopLine(nextTopLine(topLine, store.lineCount, key), store.lineCount, notches);
    }
    machine.setColours(state.parameters.textForeground, state.parameters.menuBackground);
    leaveViewer(state);
}

void runExternalViewer(Plotter& plotter, std::string_view fileName) {
    ProgramState& state = plotter.common;
    if (std::optional<std::vector<std::string>> command = viewerCommand(state.machine, fileName)) {
        switchClockOff(state);
        state.machine.runProgram(*command);
    } else {
        showNoViewerNotice(state);
    }
    leaveViewer(state);
}

void showTextFile(Plotter& plotter, std::string_view fileName) {
    if (plotter.common.parameters.textViewMethod == 'E')
        runExternalViewer(plotter, fileName);
    else
        viewTextFile(plotter, fileName);
}

void showHelpDocument(Plotter& plotter) {
    plotter.common.machine.clearScreen();
    if (ensureFilePresent(plotter.common, kHelpDocumentName)) showTextFile(plotter, kHelpDocumentName);
}

}  // namespace nimbra
