/*
 * Hands the arguments, program name included, to runCommandLineJobs with zepimport's description
 * and importPointFiles as the work to run.
 */
#include <string>
#include <vector>

#include "host/CommandLineRun.h"
#include "importer/PointFilesImport.h"
#include "importer/ZepimportProgram.h"

int main(int argc, char** argv) {
    return nimbra::runCommandLineJobs(nimbra::kZepimportProgram, std::vector<std::string>(argv, argv + argc),
                                      nimbra::importPointFiles);
}
