// The plotter's drawing: a parameter file and a data file of any bytes, drawn in the
// full view and each magnified view as the first plot of a file shows them. The input
// up to its first line feed is ZEPHO.PRM, the rest the data file.
#include "FuzzSupport.h"
#include "plotter/DataFileLoading.h"
#include "plotter/PlotCaptions.h"
#include "plotter/ViewDrawing.h"
#include "plotter/PlotView.h"

using namespace nimbra;

namespace {
constexpr const char* kDataFile = "FUZZ.DAT";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzzing::textOf(data, size);
    std::size_t lineFeed = text.find('\n');
    std::size_t split = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
    testing::HeadlessMachine headless;
    headless.directory().write(kParameterFileName, text.substr(0, split));
    headless.directory().write(kDataFile, text.substr(split));

    Machine& machine = headless.machine();
    Plotter plotter(machine);
    loadParameters(machine, plotter.common.parameters);
    fuzzing::require(readEchoFile(machine, kDataFile, plotter.echoes) == EchoFileStatus::ready, "a data file loads");
    plotter.plotTitle = std::string(" ") + kDataFile + " ";
    for (int view = kFullView; view <= kLastMagnifiedView; ++view) {
        drawView(pictureOf(plotter), view);
        printPlotCaptions(pictureOf(plotter));
        printPlotTitle(pictureOf(plotter), plotter.plotTitle);
        fuzzing::require(machine.screenMode() == ScreenMode::graphics, "a view is drawn on the graphics screen");
    }
    return 0;
}
