// The weather calculators driven whole from their menu by typed keys (one a byte):
// whatever numbers and answers are typed, the menu ends at " Main Menu " or waits for
// more keys, back on the text screen, and no calculator writes a file.
#include "FuzzSupport.h"
#include "plotter/Plotter.h"
#include "plotter/calculators/CalculatorMenu.h"
#include "support/ParameterFixture.h"

using namespace nimbra;

namespace {
constexpr int kReturned = 0;
constexpr int kScriptRanOut = 3;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing::HeadlessMachine headless(fuzzing::keyScriptOf(fuzzing::textOf(data, size)));
    headless.directory().write(kParameterFileName, testing::ParameterFields{}.file());
    Machine& machine = headless.machine();
    Plotter plotter(machine);
    loadParameters(machine, plotter.common.parameters);

    int status = headless.run([&plotter](Machine&) { runCalculatorMenu(plotter); });
    fuzzing::require(status == kReturned || status == kScriptRanOut, "the calculators return or wait for keys");
    if (status == kReturned)
        fuzzing::require(machine.screenMode() == ScreenMode::text, "the calculators return on the text screen");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(headless.directory().path()))
        files += entry.path().filename() != "events.log";
    fuzzing::require(files == 1, "no calculator writes a file");
    return 0;
}
