#include "plotter/DataFilePicture.h"

#include <filesystem>
#include <optional>
#include <span>

#include "host/PngWriter.h"
#include "host/ProgramMessages.h"
#include "machine/Machine.h"
#include "machine/StandardColours.h"
#include "plotter/BatchRun.h"
#include "plotter/DataFileLoading.h"
#include "plotter/FirstDots.h"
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
    // The picture needs only the dots that show in its view, gathered as the file is
    // read in the view's window, not the list of samples.
    GraphicsScreen& graphics = machine.graphics;
    const PlotView& window = kPlotViews[static_cast<std::size_t>(view)];
    graphics.setWindow(window.x1, window.y1, window.x2, window.y2);
    CircleOutline outline = graphics.circleOutline(kEchoDotRadius);
    FirstDots dots(graphics, parameters.home, outline);
    std::size_t echoCount = 0;
    std::optional<FilePieces> file;
    EchoFileStatus status = openEchoFile(machine, dataFile, file);
    if (status == EchoFileStatus::ready && !readEchoDigitsInPieces(*file, [&](std::span<const EchoDigits> items) {
            echoCount += items.size();
            dots.addItems(items);
        }))
        status = EchoFileStatus::unreadable;
    if (status == EchoFileStatus::unreadable)
        return withSystemReason(givenName + ": " + std::string(echoFileProblem(status).brief),
                                echoFileReadError(machine, dataFile));
    if (status != EchoFileStatus::ready) return givenName + ": " + std::string(echoFileProblem(status).brief);
    const EchoList noList;
    const PlotPicture plot{machine, parameters, noList, &dots};
    drawView(plot, view);
    // The captions belong to the first plot of a file, the full view; a magnified view
    // shows only the title.
    if (view == kFullView) printPlotCaptions(plot);
    printPlotTitle(plot, " " + name + " ");
    picture.screenPixels = machine.graphics.pixels();
    picture.echoCount = echoCount;
    picture.replayDelayTicks = parameters.replayDelayTicks;
    return "";
}

std::optional<std::string> dataFilePicturePng(const DataFilePicture& picture, PictureShape shape) {
    ShapedPicture shaped = shapePicture(picture.screenPixels, shape);
    return encodeIndexedPng(shaped.pixels, shaped.width, shaped.height, kStandardPalette);
}

}  // namespace nimbra
