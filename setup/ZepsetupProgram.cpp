/*
 * Describes the program for its command line: its purpose, the files it touches and its exit
 * statuses. The tables are plain text that nothing ties to the dialogue, so a change there has to
 * be repeated here.
 */
#include "setup/ZepsetupProgram.h"

#include <array>

#include "launch/SharedOptions.h"

namespace nimbra {

namespace {

constexpr std::array<UsageLine, 3> kZepsetupFiles{{
    {"ZEPHO.PRM", "read for the answers to offer, and written anew at the end of the dialogue"},
    {"ZEPHOPRM.OLD", "the copy of the old ZEPHO.PRM made at start"},
    {"ZEPHODAT.OLD", "ZEPHO.DAT, renamed at start"},
}};

// Status 1 is the kWriteFailedStatus that writeParameterFile ends with; 0 comes from a successful
// write or from showOpeningScreen.
constexpr std::array<UsageLine, 2> kZepsetupStatuses{{
    {"0", "ZEPHO.PRM written, or left as it was through (E)xit"},
    {"1", "the new ZEPHO.PRM could not be written (the old one is kept)"},
}};

}  // namespace

const ProgramDescription kZepsetupProgram{
    .name = "zepsetup",
    .purpose = "Asks for the home city and six neighbours, colours and preferences, and writes them to ZEPHO.PRM "
               "in the working directory for zepho and zeptol. The plotter's Options Setup runs it.",
    .files = kZepsetupFiles,
    .statuses = kZepsetupStatuses,
    .sharedOptions = kSharedOptions,
    .sharedStatuses = kSharedStatuses,
};

}  // namespace nimbra
