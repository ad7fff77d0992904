/*
 * Prints the captions and the title of a plot on its machine's screen, all in entry 6 of the
 * parameter colours.
 */
#include "plotter/PlotCaptions.h"

#include <cmath>

#include "common/ProgramServices.h"

namespace nimbra {

int titleColumn(std::size_t length) {
    // Rounds down for odd lengths: 15 characters give floor(40 - 7.5) = 32, and 10 give 30 + 5 =
    // 35.
    return static_cast<int>(std::floor(40.0 - static_cast<double>(length) / 2.0));
}

void printPlotCaptions(const PlotPicture& picture) {
    int colour = picture.parameters.colours[6];
    printInColour(picture.machine, 22, 5, colour, "NIMBRA");
    printInColour(picture.machine, 23, 5, colour, "RADAR/L PLOTTER");
}

void printPlotTitle(const PlotPicture& picture, std::string_view title) {
    printInColour(picture.machine, 1, titleColumn(title.size()), picture.parameters.colours[6], title);
}

}  // namespace nimbra
