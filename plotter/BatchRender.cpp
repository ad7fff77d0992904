#include "BatchRender.h"

#include <filesystem>

#include "DataFileLoading.h"
#include "ErrorScreen.h"
#include "Machine.h"
#include "ParameterRecord.h"
#include "PlotRendering.h"
#include "PlotView.h"
#include "PngWriter.h"
#include "ProgramMessages.h"
#include "SilentDisplay.h"
#include "StartUp.h"

namespace nimbra {

namespace {

constexpr int kWrittenStatus = 0;
constexpr int kMissingInputStatus = 1;
constexpr int kUsageStatus = 2;

struct RenderRequest {
    std::string outputPath;
    int view = kFullView;
    std::string dataFile;
};

int render(const RenderRequest& request) {
    SilentDisplay display;
    // Nothing this draws shows the date or the time.
    Machine machine(display, std::filesystem::current_path(), CalendarDate{}, TimeOfDay{});
    Plotter plotter(machine);
    if (!machine.files.fileExists(kParameterFileName)) {
        reportProblem(missingSettingsFileReport(machine, kParameterFileName));
        return kMissingInputStatus;
    }
    loadParameters(machine, plotter.common.parameters);
    EchoFileStatus status = readEchoFile(machine, request.dataFile, plotter.echoes);
    if (status != EchoFileStatus::ready) {
        reportProblem(request.dataFile + ": " + std::string(echoFileProblem(status).brief));
        return kMissingInputStatus;
    }
    plotter.plotTitle = " " + request.dataFile + " ";
    drawView(plotter, request.view);
    printPlotCaptions(plotter);
    printPlotTitle(plotter);
    if (!writePng(machine.graphics, request.outputPath)) {
        reportProblem("cannot write " + request.outputPath);
        return kMissingInputStatus;
    }
    return kWrittenStatus;
}

}  // namespace

bool isViewNumber(std::string_view text) {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '0' + kLastMagnifiedView;
}

int renderToPng(const ProgramDescription& program, const CommandLine& commandLine) {
    if (commandLine.operands.size() != 1) {
        reportCommandLineProblem(program, "--render wants one data file: " + std::string(program.name) +
                                              " --render=OUT.png [--view=N] DATAFILE");
        return kUsageStatus;
    }
    RenderRequest request;
    request.outputPath = commandLine.value("render");
    if (commandLine.has("view")) request.view = commandLine.value("view")[0] - '0';
    request.dataFile = commandLineDataFileName(commandLine.operands.front());
    try {
        return render(request);
    } catch (const ProgramEnd& end) {
        return end.status;
    }
}

}  // namespace nimbra
