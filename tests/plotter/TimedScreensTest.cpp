// The screens the plotter holds without looking at a key, as `snapwaits on` shows them
// to a script: the loading screens and the two-second refusal of a typed entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FileFeatureFixture.h"
#include "common/TypedEntry.h"
#include "plotter/DataFileLoading.h"
#include "plotter/ExternalPrograms.h"
#include "plotter/TextViewer.h"
#include "support/ParameterFixture.h"

namespace nimbra {
namespace {

using testing::cellsOf;
using testing::PlotterFixture;

// Keeps the order of the events. Only those that begin with "wait " count, so beeps and runs of
// programs do not disturb the comparison.
std::vector<std::string> waitsLogged(const std::vector<std::string>& events) {
    std::vector<std::string> waits;
    std::copy_if(events.begin(), events.end(), std::back_inserter(waits),
                 [](const std::string& event) { return event.rfind("wait ", 0) == 0; });
    return waits;
}

TEST(TimedScreens, ScriptsWithSnapWaitsSeeThem) {
    const struct {
        const char* what;
        const char* script;  // after "snapwaits on" and a first key
        std::function<void(Plotter&)> action;
        // Where the shown text starts on the first screen held, with its length taken from
        // `shown`.
        int row, column;
        std::string shown;
        // Exactly the waits the action may log. In the last case "ab" is refused and "abc"
        // accepted, so one refusal is held and not two.
        std::vector<std::string> waits;
    } cases[] = {
        {"data loading", "", [](Plotter& p) { loadEchoFile(p, "STORM.DAT"); }, 13, 26,
         "LOADING DATA AND CHECKING......", {"wait 0"}},
        {"viewer loading", "key Esc", [](Plotter& p) { viewTextFile(p, "NOTE.TXT"); }, 6, 33, "Loading NOTE.TXT",
         {"wait 0"}},
        {"configuration program loading", "", runOptionsSetup, 13, 23, "Loading the configuration program",
         {"wait 0"}},
        {"refused extension", "line ab\nline abc", [](Plotter& p) { askExtension(p.common); }, 12, 30,
         "MUST BE 3 LETTERS!", {"wait 36"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This key answers the `waitKey` call made before the action, so the action starts with
        // the rest of the script in front of it.
        PlotterFixture f(std::string("snapwaits on\nkey x\n") + c.script);
        // All four files are written for each case, so no case depends on another and an action
        // can find what it needs.
        f.directory().write("STORM.DAT", "030588\r\n3853453\r\n");
        f.directory().write("NOTE.TXT", "a note\r\n");
        f.directory().write("ZEPSETUP.EXE", "exit 0\n");  // run as a batch file
        f.directory().write("ZEPHO.PRM", testing::ParameterFields().file());
        ASSERT_EQ(f.run([&](Plotter& p) {
            p.common.machine.waitKey();
            c.action(p);
        }),
                  0);
        // Waits are numbered from 1, and the call before the action waits for a key without a
        // time, so "wait-1" is the action's own first held screen.
        EXPECT_EQ(cellsOf(f.row("wait-1", c.row), c.column, static_cast<int>(c.shown.size())), c.shown);
        EXPECT_EQ(waitsLogged(f.headless.events()), c.waits);
    }
}

}  // namespace
}  // namespace nimbra
