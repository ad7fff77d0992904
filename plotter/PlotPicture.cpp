/*
 * Draws one view of a data file on a machine with a silent display, and encodes the resulting
 * pixels as a PNG. drawPlotPicture loads the parameters, then the echoes, then draws. It returns
 * an empty string on success and otherwise the problem as text, with `picture` left as it was.
 */
#include "plotter/PlotPicture.h"

#include <filesystem>

#include "host/PngWriter.h"
#include "machine/Machine.h"
#include "machine/StandardColours.h"
#include "plotter/BatchRun.h"
#include "plotter/DataFileLoading.h"
#include "plotter/PlotRendering.h"
#include "plotter/SilentDisplay.h"

namespace nimbra {

std::string drawPlotPicture(const std::string& dataFile, const std::string& name, int view, PlotPicture& picture) {
    SilentDisplay display;
    // Nothing this draws shows the date or the time.
    Machine machine(display, std::filesystem::current_path(), CalendarDate{}, TimeOfDay{});
    Plotter plotter(machine);
    std::string problem;
    if (!readBatchParameters(machine, plotter.common.parameters, problem)) return problem;
    EchoFileStatus status = readEchoFile(machine, dataFile, plotter.echoes);
    if (status != EchoFileStatus::ready) return dataFile + ": " + std::string(echoFileProblem(status).brief);
    plotter.plotTitle = " " + name + " ";
    drawView(plotter, view);
    printPlotCaptions(plotter);
    printPlotTitle(plotter);
    // Copied out after the last drawing call, since the machine is local and ends with this
    // function.
    picture.screenPixels = machine.graphics.pixels();
    picture.echoCount = plotter.echoes.count;
    picture.replayDelayTicks = plotter.common.parameters.replayDelayTicks;
    return "";
}

std::optional<std::string> plotPicturePng(const PlotPicture& picture, PictureShape shape) {
    ShapedPicture shaped = shapePicture(picture.screenPixels, shape);
    // The sizes must be those of the shaped picture, not of the screen: 4:3 at scale 2 is 1280 x
    // 960.
    return encodeIndexedPng(shaped.pixels, shaped.width, shaped.height, kStandardPalette);
}

}  // namespace nimbra
