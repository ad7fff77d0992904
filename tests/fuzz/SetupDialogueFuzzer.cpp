// The configuration program driven whole by typed keys (one key a byte, after the first):
// whatever is typed, it ends (leaving the opening screen, or writing ZEPHO.PRM) or waits
// for more keys, and a ZEPHO.PRM it leaves holds fields its dialogue accepts only, which
// the plotter reads as the colours and choices stored. Bit 0 of the first byte: a parameter file of the
// sample's values is there at the start, whose fields the dialogue offers back.
#include "FuzzSupport.h"
#include "common/ParameterRecord.h"
#include "setup/FieldChecks.h"
#include "setup/ParameterText.h"
#include "setup/SetupDialogue.h"
#include "setup/SetupState.h"
#include "support/ParameterFixture.h"

using namespace nimbra;

namespace {

constexpr int kEnded = 0;
constexpr int kScriptRanOut = 3;

bool everyFieldKept(ParameterText text) {
    ParameterText kept = text;
    clearInvalidFields(kept);
    std::string line = parameterLine(kept);
    return line == parameterLine(text) && line.find(' ') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    testing::HeadlessMachine headless(fuzzing::keyScriptOf(fuzzing::textOf(data + 1, size - 1)));
    if (data[0] & 1) headless.directory().write(kParameterFileName, testing::ParameterFields{}.file());

    int status = headless.run([](Machine& machine) {
        SetupState state(machine);
        runSetup(state);
    });
    fuzzing::require(status == kEnded || status == kScriptRanOut, "the dialogue ends or waits for keys");
    if (status != kEnded || !headless.machine().files.fileExists(kParameterFileName)) return 0;

    std::string file = headless.directory().read(kParameterFileName);
    fuzzing::require(file.size() == kParameterLineLength + 2 && file.substr(kParameterLineLength) == "\r\n",
                     "the file is one line of every field");
    ParameterText text = parameterTextFromRecord(file);
    fuzzing::require(everyFieldKept(text), "every field written is one the dialogue accepts");
    ParameterRecord plotter;
    loadParameters(headless.machine(), plotter);
    for (int k = 1; k <= kColourCount; ++k)
        fuzzing::require(plotter.colours[static_cast<std::size_t>(k)] == colourValue(text, k),
                         "the plotter reads the colours written");
    fuzzing::require(std::string(1, plotter.textViewMethod) == text.textViewMethod &&
                         std::string(1, plotter.beepMode) == text.beepMode,
                     "the plotter reads the choices written");
    return 0;
}
