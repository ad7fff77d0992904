#pragma once

#include <string>

#include "../common/FileFeatureHelpers.h"
#include "support/TestSupport.h"
#include "utility/Utility.h"
#include "utility/UtilityMainMenu.h"

namespace nimbra::testing {

// The utility's state on a headless machine driven by a script, with test parameters,
// the menus as start-up fills them and the sample directory's five extensions.
struct UtilityFixture {
    HeadlessMachine headless;
    Utility utility;

    explicit UtilityFixture(const std::string& script = "") : headless(script), utility(headless.machine()) {
        useTestParameters(utility.common);
        fillUtilityMenuTable(utility.common.menus);
        utility.settings.deleteExtensions = {"DAT", "IMG", "TXT", "DOC", "BAK"};
    }

    Machine& machine() { return headless.machine(); }
    const TempDirectory& directory() const { return headless.directory(); }
    std::string row(const std::string& snapshot, int number) const { return snapshotRow(directory().path(), snapshot, number); }

    // Runs an action; the exit status (0 when it returned, 3 when the script ran out).
    template <typename Action>
    int run(Action&& action) {
        return headless.run([&](Machine&) { action(utility); });
    }
};

}  // namespace nimbra::testing
