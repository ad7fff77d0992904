#include "BatchRender.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "DataFileLoading.h"
#include "Machine.h"
#include "ParameterRecord.h"
#include "PlotRendering.h"
#include "PlotView.h"
#include "PngWriter.h"
#include "SilentDisplay.h"
#include "StartUp.h"

namespace nimbra {

namespace {

constexpr std::string_view kRenderOption = "--render=";
constexpr std::string_view kViewOption = "--view=";
constexpr int kWrittenStatus = 0;
constexpr int kMissingInputStatus = 1;
constexpr int kUsageStatus = 2;

struct RenderRequest {
    std::string outputPath;
    int view = kFullView;
    std::string dataFile;
};

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::optional<int> viewNumber(std::string_view text) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '0' + kLastMagnifiedView) return std::nullopt;
    return text[0] - '0';
}

// False, with the message, for a command line that does not say what to draw.
bool parseRequest(const std::vector<std::string>& commandLine, RenderRequest& request, std::string& error) {
    std::vector<std::string> dataFiles;
    for (std::size_t i = 1; i < commandLine.size(); ++i) {
        std::string_view argument = commandLine[i];
        if (startsWith(argument, kRenderOption)) {
            request.outputPath = std::string(argument.substr(kRenderOption.size()));
        } else if (startsWith(argument, kViewOption)) {
            std::optional<int> view = viewNumber(argument.substr(kViewOption.size()));
            if (!view) {
                error = "--view wants a view number from 0 to 4, not '" + std::string(argument.substr(kViewOption.size())) + "'";
                return false;
            }
            request.view = *view;
        } else if (startsWith(argument, "--")) {
            error = "--render takes only --view=N and a data file, not '" + std::string(argument) + "'";
            return false;
        } else {
            dataFiles.emplace_back(argument);
        }
    }
    if (request.outputPath.empty()) {
        error = "--render wants the name of the PNG file to write: --render=OUT.png";
        return false;
    }
    if (dataFiles.size() != 1) {
        error = "--render wants one data file: zepho --render=OUT.png [--view=N] DATAFILE";
        return false;
    }
    request.dataFile = commandLineDataFileName(dataFiles.front());
    return true;
}

int render(const RenderRequest& request) {
    SilentDisplay display;
    // Nothing this draws shows the date or the time.
    Machine machine(display, std::filesystem::current_path(), CalendarDate{}, TimeOfDay{});
    Plotter plotter(machine);
    if (!machine.files.fileExists(kParameterFileName)) {
        std::cerr << "zepho: " << kParameterFileName << " not found in "
                  << machine.files.workingDirectory().string() << "\n";
        return kMissingInputStatus;
    }
    loadParameters(machine, plotter.common.parameters);
    EchoFileStatus status = readEchoFile(machine, request.dataFile, plotter.echoes);
    if (status != EchoFileStatus::ready) {
        std::cerr << "zepho: " << request.dataFile << ": " << echoFileProblem(status).brief << "\n";
        return kMissingInputStatus;
    }
    plotter.plotTitle = " " + request.dataFile + " ";
    drawView(plotter, request.view);
    printPlotCaptions(plotter);
    printPlotTitle(plotter);
    if (!writePng(machine.graphics, request.outputPath)) {
        std::cerr << "zepho: cannot write " << request.outputPath << "\n";
        return kMissingInputStatus;
    }
    return kWrittenStatus;
}

}  // namespace

bool isBatchRender(const std::vector<std::string>& commandLine) {
    for (std::size_t i = 1; i < commandLine.size(); ++i)
        if (startsWith(commandLine[i], kRenderOption)) return true;
    return false;
}

int renderToPng(const std::vector<std::string>& commandLine) {
    RenderRequest request;
    std::string error;
    if (!parseRequest(commandLine, request, error)) {
        std::cerr << "zepho: " << error << "\n";
        return kUsageStatus;
    }
    try {
        return render(request);
    } catch (const ProgramEnd& end) {
        return end.status;
    }
}

}  // namespace nimbra
