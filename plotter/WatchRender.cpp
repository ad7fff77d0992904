/*
 * Keeps an output directory current with the newest data file of a watched one. watch() checks the
 * parameters and directories, draws the files already there and writes the outputs, then sleeps in
 * waitForChange until something lands or a signal comes. newerLanded puts what landed newest
 * first, drawIntoLoop draws one file into the state held by WatchService, and writeOutputs
 * publishes that state. Files that cannot be drawn and outputs that cannot be written are reported
 * and the watch goes on.
 */
#include "plotter/WatchRender.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "host/DirectoryWatch.h"
#include "host/EndingSignalQueue.h"
#include "host/ProgramMessages.h"
#include "plotter/BatchRun.h"
#include "plotter/DataFileStamp.h"
#include "plotter/PictureLoop.h"
#include "plotter/DataFilePicture.h"
#include "plotter/SilentDisplay.h"
#include "plotter/StartUp.h"
#include "plotter/WatchOutputs.h"
#include "plotter/WatchRequest.h"

namespace nimbra {

namespace {

namespace fs = std::filesystem;

// The state that the steps share; newest holds a drawn picture only once shown is set.
struct WatchService {
    // Members are set up in the order of their declaration, so request must stay above loop, which
    // takes its length from it.
    explicit WatchService(WatchRequest watched) : request(std::move(watched)), loop(request.loopLength) {}

    WatchRequest request;
    PictureLoop loop;
    std::optional<DataFileStamp> shown;  // the newest file drawn
    DataFilePicture newest;
};

// Draws the file into the loop; false, with the problem reported, when it cannot be drawn.
bool drawIntoLoop(WatchService& service, const DataFileStamp& file) {
    // Drawn into a local, so that a failure leaves loop, newest and shown as they were.
    DataFilePicture picture;
    std::string path = (service.request.directory / file.name).string();
    std::string problem =
        drawDataFilePicture(path, commandLineDataFileName(file.name), path, service.request.view, picture);
    if (!problem.empty()) {
        reportProblem(problem);
        return false;
    }
    // Must come before the move below, which may take the pixels out of picture.
    service.loop.add(picture.screenPixels);
    service.newest = std::move(picture);
    service.shown = file;
    return true;
}

// Call it only once shown is set, as it is dereferenced here. A failed write is just reported; the
// next picture writes all the outputs again.
void writeOutputs(const WatchService& service) {
    std::string problem = writeWatchOutputs(service.request.outputDirectory, service.request.shape, *service.shown,
                                            service.newest, service.loop);
    if (!problem.empty()) reportProblem(problem);
}

// Waits until a signal comes or the directory may have changed: notifications arrive,
// or, when polling, the time for the next look has come.
void waitForChange(const DirectoryWatch& watch, const EndingSignalQueue& signals) {
    pollfd watched[2] = {{signals.descriptor(), POLLIN, 0}, {watch.descriptor(), POLLIN, 0}};
    // A timeout of -1 waits without limit, as notifications do the waking.
    int timeout = watch.method() == WatchMethod::polling ? DirectoryWatch::kPollIntervalMilliseconds : -1;
    // A wait cut short by a signal handler starts again, with the full timeout.
    while (poll(watched, 2, timeout) < 0 && errno == EINTR) {
    }
}

// The data files among those that landed that are newer than the one shown, the newest
// first; a file that went again is reported.
std::vector<DataFileStamp> newerLanded(const WatchService& service, const std::vector<std::string>& landed) {
    std::vector<DataFileStamp> newer;
    for (const std::string& name : landed) {
        if (!isWatchedDataFileName(name)) continue;
        std::optional<DataFileStamp> stamp = stampOf(service.request.directory, name);
        if (!stamp)
            reportProblem((service.request.directory / name).string() + ": went before it could be plotted");
        else if (!service.shown || isNewer(*stamp, *service.shown))
            newer.push_back(std::move(*stamp));
    }
    // Files of 14:01, 14:03 and 14:02 come out as 14:03, 14:02, 14:01; watch() relies on the
    // newest being first.
    std::sort(newer.begin(), newer.end(), isNewer);
    return newer;
}

// What keeps the working directory's parameters from being read, or empty; each picture
// reads them again, so that a change of settings shows in the next one.
std::string parametersProblem() {
    // A machine without a display that lives only for this check; the parameters read through it
    // are dropped and only the problem is kept.
    SilentDisplay display;
    Machine machine(display, fs::current_path(), CalendarDate{}, TimeOfDay{});
    ParameterRecord parameters;
    std::string problem;
    readBatchParameters(machine, parameters, problem);
    return problem;
}

int watch(WatchService& service) {
    EndingSignalQueue signals;
    const WatchRequest& request = service.request;
    if (std::string problem = parametersProblem(); !problem.empty()) {
        reportProblem(problem);
        return kBatchFailedStatus;
    }
    // Opened before the directory is listed below, so that a file landing in between is not
    // missed. One met both ways is dropped by newerLanded, since it is not newer than itself.
    DirectoryWatch watch(request.directory);
    if (watch.failed()) {
        reportProblem(request.directory.string() + ": no such directory to watch");
        return kBatchFailedStatus;
    }
    if (watch.method() == WatchMethod::polling)
        reportProblem(request.directory.string() + ": looking for new files once a second (" + watch.pollingReason() +
                      ")");
    std::error_code error;
    fs::create_directories(request.outputDirectory, error);
    // A directory that already exists is no error for create_directories; the second test makes
    // sure that the path really is one.
    if (error || !fs::is_directory(request.outputDirectory)) {
        reportProblem("cannot make the directory " + request.outputDirectory.string());
        return kBatchFailedStatus;
    }
    removeLeftoverOutputs(request.outputDirectory);

    // Each file drawn takes over shown and newest, so the last one that succeeds is what the
    // outputs describe. They are written once, after the loop.
    for (const DataFileStamp& file : newestDataFiles(request.directory, request.loopLength)) {
        if (signals.signalled()) return kBatchDoneStatus;
        drawIntoLoop(service, file);
    }
    if (service.shown) {
        writeOutputs(service);
    } else if (std::string problem = writeWaitingWatchPage(request.outputDirectory); !problem.empty()) {
        reportProblem(problem);
    }

    for (;;) {
        waitForChange(watch, signals);
        if (signals.signalled()) return kBatchDoneStatus;
        DirectoryChanges changes = watch.takeChanges();
        if (changes.directoryGone) {
            reportProblem(request.directory.string() + ": the watched directory is gone");
            return kBatchFailedStatus;
        }
        // When files of 14:01, 14:02 and 14:03 land together, 14:03 is drawn and written and the
        // other two are passed over. If 14:03 cannot be drawn, 14:02 is tried next.
        for (const DataFileStamp& file : newerLanded(service, changes.landed)) {
            if (drawIntoLoop(service, file)) {
                writeOutputs(service);
                break;
            }
            if (signals.signalled()) return kBatchDoneStatus;
        }
    }
}

}  // namespace

int watchAndRender(const CommandLine& commandLine) {
    WatchService service(watchRequestOf(commandLine));
    try {
        return watch(service);
    } catch (const ProgramEnd& end) {
        // A ProgramEnd thrown during the watch becomes an ordinary return value here.
        return end.status;
    }
}

}  // namespace nimbra
