#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The dew point from temperature and relative humidity. Leaves 7 on 0, border 0.
void runDewPoint(Plotter& plotter);

}  // namespace nimbra
