#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

// The effective temperature from temperature and relative humidity, with its flashing
// bar and the offer of its explanation and comfort table.
void runTemperatureHumidityIndex(Plotter& plotter);

}  // namespace nimbra
