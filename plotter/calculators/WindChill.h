#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The wind chill screen: temperature and wind speed in, the wind chill temperature out,
// rounded to a whole degree. Leaves 7 on 0, border 0.
void runWindChill(Plotter& plotter);

}  // namespace nimbra
