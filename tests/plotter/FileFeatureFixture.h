#pragma once

#include <string>

#include "../common/FileFeatureHelpers.h"
#include "plotter/Plotter.h"
#include "plotter/ZephoMenus.h"
#include "support/TestSupport.h"

namespace nimbra::testing {

// The plotter's state on a headless machine driven by a script, with test parameters
// and the menus as start-up fills them.
struct PlotterFixture {
    HeadlessMachine headless;
    Plotter plotter;

    explicit PlotterFixture(const std::string& script = "") : headless(script), plotter(headless.machine()) {
        useTestParameters(plotter.common);
        fillMenuTable(plotter.common.menus);
    }

    Machine& machine() { return headless.machine(); }
    const TempDirectory& directory() const { return headless.directory(); }
    std::string row(const std::string& snapshot, int number) const { return snapshotRow(directory().path(), snapshot, number); }

    // Runs an action; the exit status (0 when it returned, 3 when the script ran out).
    template <typename Action>
    int run(Action&& action) {
        return headless.run([&](Machine&) { action(plotter); });
    }
};

}  // namespace nimbra::testing
