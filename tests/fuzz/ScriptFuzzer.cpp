// Headless scripts: any text either parses into steps or is refused with the line at
// fault, and the steps a script parses into play on a headless display.
#include <iostream>
#include <sstream>

#include "FuzzSupport.h"
#include "displays/headless/HeadlessDisplay.h"
#include "displays/headless/Script.h"
#include "machine/Machine.h"

using namespace nimbra;

namespace {

// The display's notes on standard error (a script that ran out) say nothing here.
std::ostringstream discardedNotes;

// Plays the steps until the script runs out, the way a program reading keys does.
void play(std::vector<ScriptStep> steps) {
    testing::TempDirectory directory;
    HeadlessDisplay display(std::move(steps), directory.path());
    Machine machine(display, directory.path(), CalendarDate{}, TimeOfDay{});
    try {
        for (;;) {
            machine.waitKey();
            machine.refreshMouse();
            fuzzing::require(machine.mouse.x() >= 0 && machine.mouse.x() <= kMouseMaxX && machine.mouse.y() >= 0 &&
                                 machine.mouse.y() <= kMouseMaxY,
                             "the pointer stays on the screen");
        }
    } catch (const ProgramEnd&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.rdbuf(discardedNotes.rdbuf());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzzing::textOf(data, size);
    std::vector<ScriptStep> steps;
    std::string error;
    bool parsed = parseScript(text, steps, error);
    discardedNotes.str("");
    if (!parsed) {
        fuzzing::require(error.rfind("script line ", 0) == 0, "a refused script names the line at fault");
        return 0;
    }
    fuzzing::require(error.empty(), "a script that parses has no error");
    int lastLine = 0;
    for (const ScriptStep& step : steps) {
        fuzzing::require(step.lineNumber > lastLine, "one step a line, in the order of the lines");
        lastLine = step.lineNumber;
        fuzzing::require(step.ticks >= 0, "a wait is never negative");
    }
    std::vector<ScriptStep> again;
    fuzzing::require(parseScript(text, again, error) && again.size() == steps.size(), "a script parses the same twice");
    play(std::move(steps));
    return 0;
}
