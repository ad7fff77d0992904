// The plotter's parameter file, ZEPHO.PRM, as any bytes.
#include "FuzzSupport.h"
#include "common/ParameterRecord.h"

using namespace nimbra;

namespace {

bool sameCity(const CityEntry& a, const CityEntry& b) {
    // Exact comparison is enough, with no tolerance, because both sides are worked out from the
    // same bytes.
    return a.id == b.id && a.latitude == b.latitude && a.longitude == b.longitude;
}

bool sameRecord(const ParameterRecord& a, const ParameterRecord& b) {
    for (std::size_t i = 0; i < a.neighbours.size(); ++i)
        if (!sameCity(a.neighbours[i], b.neighbours[i])) return false;
    return sameCity(a.home, b.home) && a.colours == b.colours && a.replayDelayTicks == b.replayDelayTicks &&
           a.textExtensions == b.textExtensions && a.textViewMethod == b.textViewMethod && a.beepMode == b.beepMode &&
           a.menuBackground == b.menuBackground && a.popupForeground == b.popupForeground &&
           a.popupBackground == b.popupBackground && a.headerForeground == b.headerForeground &&
           a.headerBackground == b.headerBackground && a.textForeground == b.textForeground &&
           a.clockAttribute == b.clockAttribute;
}

// The bounds themselves are allowed, so a latitude of exactly 100 passes. Nothing below 0 does,
// whatever signs or letters the bytes hold.
void checkCity(const CityEntry& city) {
    fuzzing::require(city.id.size() == 3, "a city identifier has three characters");
    fuzzing::require(city.latitude >= 0 && city.latitude <= 100, "a latitude has four digits");
    fuzzing::require(city.longitude >= 0 && city.longitude <= 1000, "a longitude has five digits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing::HeadlessMachine headless;
    Machine& machine = headless.machine();
    headless.directory().write(kParameterFileName, fuzzing::textOf(data, size));
    // Two separate records are filled from the one file, which is not written in between, so a
    // field that depends on anything but the file's bytes shows up as a difference.
    ParameterRecord first, second;
    loadParameters(machine, first);
    loadParameters(machine, second);
    fuzzing::require(sameRecord(first, second), "loading the same record twice gives the same fields");

    checkCity(first.home);
    for (const CityEntry& city : first.neighbours) checkCity(city);
    // Colours are numbered from 1, so slot 0 is left out of the range check, though sameRecord
    // still compares it with the rest of the array.
    for (int k = 1; k <= kColourCount; ++k)
        fuzzing::require(first.colours[static_cast<std::size_t>(k)] >= 0 && first.colours[static_cast<std::size_t>(k)] <= 15,
                         "a colour is one of the 16");
    fuzzing::require(first.replayDelayTicks >= 0 && first.replayDelayTicks <= 999, "the delay has three digits");
    for (const std::string& extension : first.textExtensions)
        fuzzing::require(extension.size() == 3, "a text extension has three characters");
    // The attribute holds the background in its upper four bits and the foreground, 15, in the
    // lower four: a menu background of 1 gives 16 * 1 + 15 = 31.
    fuzzing::require(first.clockAttribute == 16 * first.menuBackground + 15, "the clock shows on the menu background");
    return 0;
}
