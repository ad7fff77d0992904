#include "plotter/ZephoProgram.h"

#include <array>

#include "launch/SharedOptions.h"
#include "plotter/BatchRender.h"
#include "plotter/FrameGif.h"

namespace nimbra {

namespace {

// One row per option. A job option (one that works without the screens) names its
// procedure; an option that only makes sense with a job names that job in `goesWith`.
constexpr std::array<OptionRow, 5> kZephoOptions{{
    {.name = "render",
     .valueName = "OUT.png",
     .description = "draw DATAFILE as its first plot shows it, without the options prompt, into the 640 x 350 picture "
                    "OUT.png, without a display; with a directory (DIR/, ending in a slash) draw every FILE into "
                    "DIR/NAME.png, on every core",
     .job = renderToPng,
     .completes = ValueCompletion::files},
    {.name = "view",
     .valueName = "N",
     .description = "with --render: draw view N, 0 the full view (the default), 1 to 4 the magnified views",
     .expected = "a view number from 0 to 4",
     .goesWith = "render",
     .choices = kViewNumbers},
    {.name = "gif",
     .valueName = "OUT.gif",
     .description = "write the saved frames of the working directory as an animated GIF that loops for ever, each "
                    "frame held for the replay delay of ZEPHO.PRM and the last three times as long",
     .job = writeFrameGif,
     .completes = ValueCompletion::files},
    {.name = "first",
     .valueName = "N",
     .description = "with --gif: start at frame N (default 1)",
     .expected = "a frame number from 0 to 9",
     .goesWith = "gif",
     .choices = kFrameNumbers},
    {.name = "last",
     .valueName = "M",
     .description = "with --gif: end at frame M (default 9); below N the frames go backwards",
     .expected = "a frame number from 0 to 9",
     .goesWith = "gif",
     .choices = kFrameNumbers},
}};

constexpr std::array<std::string_view, 3> kZephoForms{
    "--render=OUT.png [--view=N] DATAFILE",
    "--render=DIR/ [--view=N] FILE...",
    "--gif=OUT.gif [--first=N] [--last=M]",
};

constexpr std::array<UsageLine, 10> kZephoFiles{{
    {"ZEPHO.PRM", "the settings: home city, neighbours, colours, replay delay, text files (made by zepsetup)"},
    {"*.DAT", "/L data files, plotted by Display /L Data"},
    {"nRADARp.IMG", "the four planes p = 0-3 of saved frame n = 1-9, written by a frame capture"},
    {"zepho40.doc", "the help document, shown by Help"},
    {"ZEPFETCH.BAT", "run by Download Data to fetch new data"},
    {"USER.BAT, DOSSHELL.BAT", "run by User Function and DOS Shell"},
    {"ZEPSETUP.EXE", "run by Options Setup when it is there; otherwise the zepsetup installed beside zepho"},
    {"SHOW.BAT, .EXE, .COM", "the viewer of text display method E, given the file's name"},
    {"OUT.png", "the picture --render writes"},
    {"OUT.gif", "the animation --gif writes"},
}};

constexpr std::array<UsageLine, 2> kZephoStatuses{{
    {"0", "ended through Quit, or --render or --gif wrote its pictures"},
    {"1", "ZEPHO.PRM is missing; with --render, also a data file that cannot be used or a picture that cannot be "
          "written; with --gif, no saved frame in the range or a file that cannot be written"},
}};

}  // namespace

const ProgramDescription kZephoProgram{
    .name = "zepho",
    .purpose = "Plots weather-radar summary data (/L data, *.DAT) on a 16-colour map centred on your home city, "
               "with frames, a motion loop, a text viewer and weather calculators. DATAFILE is plotted at once. "
               "Every file is in the working directory.",
    .operands = "[DATAFILE]",
    .operandFiles = "*.DAT",
    .otherForms = kZephoForms,
    .options = kZephoOptions,
    .files = kZephoFiles,
    .statuses = kZephoStatuses,
    .sharedOptions = kSharedOptions,
    .sharedStatuses = kSharedStatuses,
};

}  // namespace nimbra
