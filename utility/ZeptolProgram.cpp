/*
 * Describes the zeptol command line as constant data: its purpose, files and exit statuses, joined
 * with the shared options and statuses.
 */
#include "utility/ZeptolProgram.h"

#include <array>

#include "launch/SharedOptions.h"

namespace nimbra {

namespace {

// loadUtilitySettings cuts the first line into threes, so the sample line here gives DAT, IMG,
// TXT, DOC and BAK.
constexpr std::array<UsageLine, 5> kZeptolFiles{{
    {"ZEPHO.PRM", "the colours, the frame delay and the beep setting (made by zepsetup)"},
    {"ZEPTOL.PRM", "a first line of the five extensions Delete files offers, such as DATIMGTXTDOCBAK"},
    {"nRADARp.IMG", "the four planes of saved frame n, shown by Frame Replay and deleted as one"},
    {"*.EXT", "the files of the chosen extension, deleted by Delete files"},
    {"DOSSHELL.BAT", "run by DOS Shell"},
}};

// Status 1 is what runZeptol passes to endProgram, so the two must change together.
constexpr std::array<UsageLine, 2> kZeptolStatuses{{
    {"0", "ended through Quit"},
    {"1", "ZEPHO.PRM or ZEPTOL.PRM is missing"},
}};

}  // namespace

const ProgramDescription kZeptolProgram{
    .name = "zeptol",
    .purpose = "The file control utility of the plotter zepho: deletes files of the working directory by extension "
               "(saved frames as whole frames), shows a saved frame, and opens a command shell.",
    .files = kZeptolFiles,
    .statuses = kZeptolStatuses,
    .sharedOptions = kSharedOptions,
    .sharedStatuses = kSharedStatuses,
};

}  // namespace nimbra
