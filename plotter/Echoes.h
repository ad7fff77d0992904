#pragma once

#include "common/ParameterRecord.h"
#include "machine/GraphicsScreen.h"
#include "plotter/FirstDots.h"
#include "plotter/PlotPicture.h"

namespace nimbra {

// A circle in `colour` filled from its centre up to that same colour.
void drawFilledDot(GraphicsScreen& graphics, double x, double y, double radius, int colour);

// The echoes in the window that is set: levels 1 to 4 in turn; the file's first item never.
void drawEchoes(const PlotPicture& picture);
// The dots of drawEchoes, gathered already for the window that is set.
void drawFirstDots(GraphicsScreen& graphics, const ParameterRecord& parameters, const CircleOutline& outline,
                   const FirstDots& dots);

}  // namespace nimbra
