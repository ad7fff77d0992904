/*
 * Checks that the parameter file exists before loading it, so that its absence becomes a message
 * for the caller.
 */
#include "plotter/BatchRun.h"

#include "common/ErrorScreen.h"

namespace nimbra {

bool readBatchParameters(Machine& machine, ParameterRecord& parameters, std::string& problem) {
    if (!machine.files.fileExists(kParameterFileName)) {
        problem = missingSettingsFileReport(machine, kParameterFileName);
        return false;
    }
    loadParameters(machine, parameters);
    return true;
}

}  // namespace nimbra
