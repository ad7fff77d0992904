#include "plotter/DataFilePicture.h"

#include <filesystem>

#include "host/PngWriter.h"
#include "host/ProgramMessages.h"
#include "machine/Machine.h"
#include "machine/StandardColours.h"
#include "plotter/BatchRun.h"
#include "plotter/DataFileLoading.h"
#include "plotter/PlotCaptions.h"
#include "plotter/PlotPicture.h"
#include "plotter/PlotView.h"
#include "plotter/SilentDisplay.h"
#include "plotter/ViewDrawing.h"

namespace nimbra {

std::string drawDataFilePicture(const std::string& dataFile, const std::string& name, const std::string& givenName,
                                int view, DataFilePicture& picture) {
    SilentDisplay display;
    // Nothing this draws shows the date or the time.
    Machine machine(display, std::filesystem::current_path(), CalendarDate{}, TimeOfDay{});
    ParameterRecord parameters;
    std::string problem;
    if (!readBatchParameters(machine, parameters, problem)) return problem;
    EchoList echoes;
    EchoFileStatus status = readEchoFile(machine, dataFile, echoes);
    if (status == EchoFileStatus::unreadable)
        return withSystemReason(givenName + ": " + std::string(echoFileProblem(status).brief),
                                echoFileReadError(machine, dataFile));
    if (status != EchoFileStatus::ready) return givenName + ": " + std::string(echoFileProblem(status).brief);
    const PlotPicture plot{machine, parameters, echoes};
    drawView(plot, view);
    // The captions belong to the first plot of a file, the full view; a magnified view
    // shows only the title.
    if (view == kFullView) printPlotCaptions(plot);
    printPlotTitle(plot, " " + name + " ");
    picture.screenPixels = machine.graphics.pixels();
    picture.echoCount = echoes.count;
    picture.replayDelayTicks = parameters.replayDelayTicks;
    return "";
}

std::optional<std::string> dataFilePicturePng(const DataFilePicture& picture, PictureShape shape) {
    ShapedPicture shaped = shapePicture(picture.screenPixels, shape);
    return encodeIndexedPng(shaped.pixels, shaped.width, shaped.height, kStandardPalette);
}

}  // namespace nimbra
