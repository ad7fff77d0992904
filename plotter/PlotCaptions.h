#pragma once

#include <cstddef>
#include <string_view>

#include "plotter/PlotPicture.h"

namespace nimbra {

// The column from which a title of `length` characters is printed centred on row 1.
int titleColumn(std::size_t length);
// "NIMBRA" and "RADAR/L PLOTTER", shown on the first plot of a file.
void printPlotCaptions(const PlotPicture& picture);
// The plot's title centred on row 1 in the caption colour.
void printPlotTitle(const PlotPicture& picture, std::string_view title);

}  // namespace nimbra
