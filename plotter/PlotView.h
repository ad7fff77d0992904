#pragma once

#include <array>

namespace nimbra {

// Drawing sizes in window x units; circles of dots use the screen's default aspect.
inline constexpr double kEchoDotRadius = 0.274;
inline constexpr double kCityDotRadius = 0.15;
inline constexpr double kRingAspect = 0.5;

// A view of the map: its number (`currentView`) and the window (x1, y1)-(x2, y2) in
// degrees from home, x west to east, y north to south, mapped onto the whole screen.
struct PlotView {
    int number;
    double x1, y1, x2, y2;
};

inline constexpr int kFullView = 0;
inline constexpr int kLastMagnifiedView = 4;

inline constexpr std::array<PlotView, 5> kPlotViews{{
    {0, -30, -20, 20, 20},
    {1, -10, -10, 10, 10},
    {2, -5, -5, 5, 5},
    {3, -2.5, -2.5, 2.5, 2.5},
    {4, -1, -1, 1, 1},
}};

// Range rings every 150 miles (2.5 units): six on the full view, two on the magnified ones.
inline constexpr std::array<double, 6> kFullViewRings{2.5, 5, 7.5, 10, 12.5, 15};
inline constexpr std::array<double, 2> kMagnifiedViewRings{2.5, 5};

}  // namespace nimbra
