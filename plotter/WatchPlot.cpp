#include "plotter/WatchPlot.h"

#include <ctime>
#include <optional>

#include "common/ProgramServices.h"
#include "host/DirectoryWatch.h"
#include "plotter/DataFileLoading.h"
#include "plotter/DataFileStamp.h"
#include "plotter/PlotCaptions.h"
#include "plotter/PlotLoop.h"
#include "plotter/PlotView.h"
#include "plotter/StartUp.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {

namespace {

constexpr int kWatchFailedStatus = 1;

struct WatchedPlot {
    Plotter& plotter;
    const WatchRequest& request;
    DirectoryWatch watch;
    std::optional<DataFileStamp> shown;
    std::uint64_t nextLookTick = 0;  // when polling
};

// The file's time of change as the program writes dates and times: "05-12-2026 14:07:00".
std::string localTimeText(timespec time) {
    std::tm parts{};
    localtime_r(&time.tv_sec, &parts);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%m-%d-%Y %H:%M:%S", &parts));
}

[[noreturn]] void endWatch(Machine& machine, const std::string& problem) {
    machine.reportOnExit(problem);
    machine.endProgram(kWatchFailedStatus);
}

// Loads the file and draws it in `view`, its captions too in the full view, since it is
// the first plot of that file. A file that cannot be read leaves the plot as it was.
bool plotFile(WatchedPlot& watched, const DataFileStamp& file, int view) {
    Plotter& plotter = watched.plotter;
    std::string path = (watched.request.directory / file.name).string();
    EchoList echoes;
    EchoFileStatus status = readEchoFile(plotter.common.machine, path, echoes);
    if (status != EchoFileStatus::ready) {
        plotter.common.machine.reportOnExit(path + ": " + std::string(echoFileProblem(status).brief));
        return false;
    }
    plotter.echoes = std::move(echoes);
    plotter.plotTitle = " " + commandLineDataFileName(file.name) + "  " + localTimeText(file.modified) + " ";
    showView(plotter, view);
    if (view == kFullView) printPlotCaptions(pictureOf(plotter));
    watched.shown = file;
    return true;
}

// Takes what has landed and plots the newest data file newer than the one shown in
// `view`; true when it drew one.
bool plotWhatLanded(WatchedPlot& watched, int view) {
    Machine& machine = watched.plotter.common.machine;
    if (watched.watch.method() == WatchMethod::polling) {
        if (machine.ticks() < watched.nextLookTick) return false;
        watched.nextLookTick = machine.ticks() + kTicksPerSecond;
    }
    DirectoryChanges changes = watched.watch.takeChanges();
    if (changes.directoryGone)
        endWatch(machine, watched.request.directory.string() + ": the watched directory is gone");
    std::optional<DataFileStamp> newest;
    for (const std::string& name : changes.landed) {
        if (!isWatchedDataFileName(name)) continue;
        std::optional<DataFileStamp> stamp = stampOf(watched.request.directory, name);
        if (stamp && (!watched.shown || isNewer(*stamp, *watched.shown)) && (!newest || isNewer(*stamp, *newest)))
            newest = stamp;
    }
    return newest && plotFile(watched, *newest, view);
}

// Waits for a key, a click or a new plot; Esc ends the program. Keys and presses from
// before the wait do not count.
PromptWaitEnd waitForKeyOrData(WatchedPlot& watched) {
    ProgramState& state = watched.plotter.common;
    KeyClickWaitEnd end =
        waitKeyClickOr(state, [&watched] { return plotWhatLanded(watched, watched.plotter.currentView); });
    if (end == KeyClickWaitEnd::other) return PromptWaitEnd::plotRedrawn;
    if (end == KeyClickWaitEnd::key) {
        std::optional<KeyEvent> key = state.machine.takeKey();
        flushKeyboard(state.machine);
        if (key == ordinaryKey(Key::kEscape)) quitProgram(state);
    }
    return PromptWaitEnd::options;
}

// Before the first data file: a text screen that says what it waits for, until a file
// comes; Esc ends the program.
void waitForFirstFile(WatchedPlot& watched) {
    ProgramState& state = watched.plotter.common;
    Machine& machine = state.machine;
    machine.setScreenMode(ScreenMode::text);
    machine.setColours(15, state.parameters.menuBackground);
    machine.clearScreen();
    machine.locate(11, 5);
    machine.print("Waiting for a data file (*.DAT) in " + watched.request.directory.string());
    machine.locate(14, 5);
    machine.print("Press Esc to end");
    while (!watched.shown) {
        if (keyAvailable(machine) && machine.takeKey() == ordinaryKey(Key::kEscape)) quitProgram(state);
        plotWhatLanded(watched, watched.request.view);
    }
}

}  // namespace

void watchOnScreen(Plotter& plotter, const WatchRequest& request) {
    Machine& machine = plotter.common.machine;
    WatchedPlot watched{plotter, request, DirectoryWatch(request.directory), std::nullopt};
    if (watched.watch.failed()) endWatch(machine, request.directory.string() + ": no such directory to watch");
    if (watched.watch.method() == WatchMethod::polling)
        machine.reportOnExit(request.directory.string() + ": looked for new files once a second (" +
                             watched.watch.pollingReason() + ")");
    std::vector<DataFileStamp> newest = newestDataFiles(request.directory, 1);
    if (newest.empty() || !plotFile(watched, newest.front(), request.view)) waitForFirstFile(watched);
    for (;;) {
        runPlotPrompts(plotter, [&watched] { return waitForKeyOrData(watched); });
        showView(plotter, request.view);
        if (request.view == kFullView) printPlotCaptions(pictureOf(plotter));
    }
}

}  // namespace nimbra
