/*
 * Turns saved frames into one animated GIF, using a machine with a silent display. Each frame is
 * loaded onto its graphics screen and the pixels are collected in memory, then encoded together.
 * The steps run in a fixed order, and the first that fails reports its problem and ends the run
 * with the failed status. Writing comes last, so an earlier failure leaves the output path
 * untouched.
 */
#include "plotter/FrameGif.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/FrameImage.h"
#include "host/ProgramMessages.h"
#include "plotter/BatchRun.h"
#include "plotter/PictureFile.h"
#include "plotter/PictureShape.h"
#include "plotter/ReplayGif.h"
#include "plotter/SilentDisplay.h"

namespace nimbra {

namespace {

struct GifRequest {
    std::string outputPath;
    int first = 1;
    int last = 9;
    PictureShape shape;
};

int writeGif(const GifRequest& request) {
    SilentDisplay display;
    // Nothing this shows the date or the time.
    Machine machine(display, std::filesystem::current_path(), CalendarDate{}, TimeOfDay{});
    ParameterRecord parameters;
    std::string problem;
    if (!readBatchParameters(machine, parameters, problem)) {
        reportProblem(problem);
        return kBatchFailedStatus;
    }
    machine.setScreenMode(ScreenMode::graphics);
    std::vector<std::vector<std::uint8_t>> screens;
    FramePlaneFiles planeFiles(machine.files);
    planeFiles.listFrames();
    // A number without a saved frame is skipped, so there may be fewer screens than numbers in the
    // range; they keep the order in which the range is walked.
    for (char digit : frameNumbersBetween(request.first, request.last))
        if (showSavedFrame(machine, digit, planeFiles)) screens.push_back(machine.graphics.pixels());
    if (screens.empty()) {
        reportProblem("no saved frames (?RADAR?.IMG) from " + std::to_string(request.first) + " to " +
                      std::to_string(request.last) + " in " + machine.files.workingDirectory().string());
        return kBatchFailedStatus;
    }
    std::optional<std::string> bytes = encodeReplayGif(screens, parameters.replayDelayTicks, request.shape);
    if (!bytes) {
        reportProblem("cannot encode the saved frames as a GIF for " + request.outputPath);
        return kBatchFailedStatus;
    }
    // An error code tests true only when it holds an error, so success falls through to the done
    // status.
    if (std::error_code error = writePictureFile(request.outputPath, *bytes)) {
        reportProblem(withSystemReason("cannot write " + request.outputPath, error));
        return kBatchFailedStatus;
    }
    return kBatchDoneStatus;
}

}  // namespace

bool isFrameNumber(std::string_view text) { return text.size() == 1 && text[0] >= '0' && text[0] <= '9'; }

int writeFrameGif(const ProgramDescription& program, const CommandLine& commandLine) {
    if (!commandLine.operands.empty()) {
        reportCommandLineProblem(program, "--gif takes no data file: " + std::string(program.name) +
                                              " --gif=OUT.gif [--first=N] [--last=M] [--aspect=4:3] [--scale=N]");
        return kBatchUsageStatus;
    }
    GifRequest request;
    request.outputPath = commandLine.value("gif");
    // Only the first character is read, so the value has to be a single digit: "7" gives 7.
    // Without the option the request keeps its default.
    if (commandLine.has("first")) request.first = commandLine.value("first")[0] - '0';
    if (commandLine.has("last")) request.last = commandLine.value("last")[0] - '0';
    request.shape = pictureShapeOf(commandLine);
    return writeGif(request);
}

}  // namespace nimbra
