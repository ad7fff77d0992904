#include "plotter/FrameGif.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "common/FrameImage.h"
#include "host/GifWriter.h"
#include "host/ProgramMessages.h"
#include "machine/StandardColours.h"
#include "machine/TimerTicks.h"
#include "plotter/BatchRun.h"
#include "plotter/SilentDisplay.h"

namespace nimbra {

namespace {

constexpr int kLastFrameHeldTimes = 3;

struct GifRequest {
    std::string outputPath;
    int first = 1;
    int last = 9;
};

// A delay in timer ticks of about 1/18.2 second as the GIF's hundredths of a second.
int hundredthsFor(int ticks) {
    return static_cast<int>(timeOfTicks(static_cast<std::uint64_t>(std::max(ticks, 0)), kHundredthsPerSecond, Rounding::nearest));
}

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
    int delayTicks = std::max<int>(0, parameters.replayDelayTicks);

    machine.setScreenMode(ScreenMode::graphics);
    std::vector<GifFrame> frames;
    for (char digit : frameNumbersBetween(request.first, request.last))
        if (showSavedFrame(machine, digit)) frames.push_back({machine.graphics.pixels(), hundredthsFor(delayTicks)});
    if (frames.empty()) {
        reportProblem("no saved frames (?RADAR?.IMG) from " + std::to_string(request.first) + " to " +
                      std::to_string(request.last) + " in " + machine.files.workingDirectory().string());
        return kBatchFailedStatus;
    }
    frames.back().delayHundredths = hundredthsFor(kLastFrameHeldTimes * delayTicks);

    std::optional<std::string> bytes = encodeGifAnimation(frames, kGraphicsWidth, kGraphicsHeight, kStandardPalette);
    if (!bytes || !writeFileReplacing(request.outputPath, *bytes)) {
        reportProblem("cannot write " + request.outputPath);
        return kBatchFailedStatus;
    }
    return kBatchDoneStatus;
}

}  // namespace

bool isFrameNumber(std::string_view text) { return text.size() == 1 && text[0] >= '0' && text[0] <= '9'; }

int writeFrameGif(const ProgramDescription& program, const CommandLine& commandLine) {
    if (!commandLine.operands.empty()) {
        reportCommandLineProblem(program, "--gif takes no data file: " + std::string(program.name) +
                                              " --gif=OUT.gif [--first=N] [--last=M]");
        return kBatchUsageStatus;
    }
    GifRequest request;
    request.outputPath = commandLine.value("gif");
    if (commandLine.has("first")) request.first = commandLine.value("first")[0] - '0';
    if (commandLine.has("last")) request.last = commandLine.value("last")[0] - '0';
    return writeGif(request);
}

}  // namespace nimbra
