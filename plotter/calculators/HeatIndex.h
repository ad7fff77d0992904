#pragma once

#include "plotter/Plotter.h"

namespace nimbra {

struct ApparentTemperature {
    float fahrenheit = 0;
    bool sultry = false;  // no heat balance with clothing: severe sultriness
};

// The apparent temperature of a clothed adult walking in the shade, from the air
// temperature in degrees Fahrenheit and the relative humidity in per cent, by a heat
// balance of body, skin, clothing and air in 32-bit arithmetic throughout.
ApparentTemperature computeApparentTemperature(float temperature, float relativeHumidity);

// The heat index screen, with the offer of its explanation and danger table.
void runHeatIndex(Plotter& plotter);

}  // namespace nimbra
