#pragma once

#include <string>

#include "../common/FileFeatureHelpers.h"
#include "Plotter.h"
#include "TestSupport.h"

namespace nimbra::testing {

// The plotter's state on a headless machine driven by a script, with test parameters
// and the fixed menus the frame capture uses.
struct PlotterFixture {
    HeadlessMachine headless;
    Plotter plotter;

    explicit PlotterFixture(const std::string& script = "") : headless(script), plotter(headless.machine()) {
        useTestParameters(plotter.common);
        MenuTable& menus = plotter.common.menus;
        menus.menuHeaders[4] = " Save As Frame #: ";
        menus.menuItems[4] = {"",
                              "      One         ",
                              "      Two         ",
                              "      Three       ",
                              "      Four        ",
                              "      Five        ",
                              "      Six         ",
                              "      Seven       ",
                              "      Eight       ",
                              "      Nine        ",
                              "Frame Capture Help",
                              "    Main Menu     "};
        menus.menuItemCounts[4] = 11;
    }

    Machine& machine() { return headless.machine(); }
    const TempDirectory& directory() const { return headless.directory(); }
    std::string row(const std::string& snapshot, int number) const { return snapshotRow(directory(), snapshot, number); }

    // Runs an action; the exit status (0 when it returned, 3 when the script ran out).
    template <typename Action>
    int run(Action&& action) {
        return headless.run([&](Machine&) { action(plotter); });
    }
};

}  // namespace nimbra::testing
