#include "FrameGif.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "BatchRun.h"
#include "FrameImage.h"
#include "GifWriter.h"
#include "SilentDisplay.h"

namespace nimbra {

namespace {

constexpr std::string_view kGifOption = "--gif=";
constexpr std::string_view kFirstOption = "--first=";
constexpr std::string_view kLastOption = "--last=";
constexpr int kLastFrameHeldTimes = 3;

struct GifRequest {
    std::string outputPath;
    int first = 1;
    int last = 9;
};

std::optional<int> frameNumber(std::string_view text) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return std::nullopt;
    return text[0] - '0';
}

// False, with the message, for a command line that does not say what to write.
bool parseRequest(const std::vector<std::string>& commandLine, GifRequest& request, std::string& error) {
    for (std::size_t i = 1; i < commandLine.size(); ++i) {
        std::string_view argument = commandLine[i];
        if (argument.starts_with(kGifOption)) {
            request.outputPath = std::string(argument.substr(kGifOption.size()));
            continue;
        }
        bool first = argument.starts_with(kFirstOption), last = argument.starts_with(kLastOption);
        if (!first && !last) {
            error = "--gif takes only --first=N and --last=M, not '" + std::string(argument) + "'";
            return false;
        }
        std::string_view value = argument.substr(first ? kFirstOption.size() : kLastOption.size());
        std::optional<int> number = frameNumber(value);
        if (!number) {
            error = std::string(first ? "--first" : "--last") + " wants a frame number from 0 to 9, not '" +
                    std::string(value) + "'";
            return false;
        }
        (first ? request.first : request.last) = *number;
    }
    if (request.outputPath.empty()) {
        error = "--gif wants the name of the GIF file to write: --gif=OUT.gif";
        return false;
    }
    return true;
}

// A delay in timer ticks of about 1/18.2 second as the GIF's hundredths of a second.
int hundredthsFor(int ticks) { return static_cast<int>(std::lround(ticks * 100.0 / kTicksPerSecondExact)); }

int writeGif(const GifRequest& request) {
    SilentDisplay display;
    // Nothing this shows the date or the time.
    Machine machine(display, std::filesystem::current_path(), CalendarDate{}, TimeOfDay{});
    ParameterRecord parameters;
    std::string problem;
    if (!readBatchParameters(machine, parameters, problem)) {
        std::cerr << "zepho: " << problem << "\n";
        return kBatchFailedStatus;
    }
    int delayTicks = std::max<int>(0, parameters.replayDelayTicks);

    machine.setScreenMode(ScreenMode::graphics);
    std::vector<GifFrame> frames;
    for (char digit : frameNumbersBetween(request.first, request.last))
        if (showSavedFrame(machine, digit)) frames.push_back({machine.graphics.pixels(), hundredthsFor(delayTicks)});
    if (frames.empty()) {
        std::cerr << "zepho: no saved frames (?RADAR?.IMG) from " << request.first << " to " << request.last << " in "
                  << machine.files.workingDirectory().string() << "\n";
        return kBatchFailedStatus;
    }
    frames.back().delayHundredths = hundredthsFor(kLastFrameHeldTimes * delayTicks);

    std::optional<std::string> bytes = encodeGifAnimation(frames);
    if (!bytes || !writeFileReplacing(request.outputPath, *bytes)) {
        std::cerr << "zepho: cannot write " << request.outputPath << "\n";
        return kBatchFailedStatus;
    }
    return kBatchDoneStatus;
}

}  // namespace

bool isFrameGif(const std::vector<std::string>& commandLine) { return hasOption(commandLine, kGifOption); }

int writeFrameGif(const std::vector<std::string>& commandLine) {
    GifRequest request;
    std::string error;
    if (!parseRequest(commandLine, request, error)) {
        std::cerr << "zepho: " << error << "\n";
        return kBatchUsageStatus;
    }
    return writeGif(request);
}

}  // namespace nimbra
