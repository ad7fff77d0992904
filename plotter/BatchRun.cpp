#include "BatchRun.h"

namespace nimbra {

bool hasOption(const std::vector<std::string>& commandLine, std::string_view option) {
    for (std::size_t i = 1; i < commandLine.size(); ++i)
        if (commandLine[i].starts_with(option)) return true;
    return false;
}

bool readBatchParameters(Machine& machine, ParameterRecord& parameters, std::string& problem) {
    if (!machine.files.fileExists(kParameterFileName)) {
        problem = std::string(kParameterFileName) + " not found in " + machine.files.workingDirectory().string();
        return false;
    }
    loadParameters(machine, parameters);
    return true;
}

}  // namespace nimbra
