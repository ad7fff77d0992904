// The utility's settings file, ZEPTOL.PRM, as any bytes.
#include "FuzzSupport.h"
#include "utility/UtilitySettings.h"

using namespace nimbra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzzing::textOf(data, size);
    testing::HeadlessMachine headless;
    Machine& machine = headless.machine();
    headless.directory().write(kUtilitySettingsFileName, text);
    UtilitySettings first, second;
    loadUtilitySettings(machine, first);
    loadUtilitySettings(machine, second);
    fuzzing::require(first.deleteExtensions == second.deleteExtensions,
                     "loading the same record twice gives the same extensions");
    for (const std::string& extension : first.deleteExtensions)
        fuzzing::require(extension.size() == 3, "an extension has three characters");
    // A first line of fifteen characters or more gives its first fifteen as they are.
    std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    if (line.size() >= 15)
        for (std::size_t k = 0; k < first.deleteExtensions.size(); ++k)
            fuzzing::require(first.deleteExtensions[k] == line.substr(3 * k, 3), "an extension is read as written");
    return 0;
}
