#pragma once

#include "common/ParameterRecord.h"
#include "machine/Machine.h"
#include "plotter/EchoList.h"
#include "plotter/FirstDots.h"

namespace nimbra {

// What drawing a view of the map needs: the screen it is drawn on (the machine's graphics
// screen and its console for the text), the colours and cities of the parameters, and
// the echoes. The interactive program and the runs without a display draw through it.
// A picture drawn once from a file (a render) needs no list: the dots that show in its
// view, gathered as the file was read in that view's window, stand for the echoes.
struct PlotPicture {
    Machine& machine;
    const ParameterRecord& parameters;
    const EchoList& echoes;
    const FirstDots* gatheredDots = nullptr;
};

}  // namespace nimbra
