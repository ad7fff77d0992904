/*
 * Describes the command line of zepho as constant tables: the options with their checks and
 * procedures, the usage forms, the files and the exit statuses. kZephoProgram gathers them,
 * together with the shared options and statuses, into the one description that main passes to
 * runProgram. Many texts restate what other code decides, such as the loop's default of 9 from
 * WatchRequest and its limit of 99 from kLongestLoop, so both places must change together. The
 * option checks matter to later steps too: watchRequestOf turns the first character of the view
 * straight into a number.
 */
#include "plotter/ZephoProgram.h"

#include <array>

#include "launch/SharedOptions.h"
#include "plotter/BatchRender.h"
#include "plotter/FrameGif.h"
#include "plotter/PictureShape.h"
#include "plotter/WatchRequest.h"

namespace nimbra {

namespace {

// One row per option. A job option (one that works without the screens) names its
// procedure; an option that only makes sense with others names them in `goesWith`.
constexpr std::array<OptionRow, 9> kZephoOptions{{
    {"render", "OUT.png",
     "draw DATAFILE as its first plot shows it, without the options prompt, into the 640 x 350 picture OUT.png, "
     "without a display; with a directory (DIR/, ending in a slash) draw every FILE into DIR/NAME.png, on every "
     "core; with --watch keep OUT/ current with the newest data file of the watched directory",
     nullptr, {}, renderToPng},
    {"view", "N", "with --render or --watch: draw view N, 0 the full view (the default), 1 to 4 the magnified views",
     isViewNumber, "a view number from 0 to 4", nullptr, "render watch"},
    {"watch", "DIR",
     "plot the newest data file (*.DAT) of DIR and plot again whenever a newer one lands there (moved in, or "
     "written and closed); Esc ends; with --render=OUT/ run without a display and write into OUT/ latest.png, "
     "loop.gif, latest.json and index.html, a web page that shows them",
     nullptr, {}, nullptr, "render", false, true},
    {"loop", "K", "with --watch and --render: the loop holds the last K pictures (default 9)", isLoopLength,
     "a number of pictures from 1 to 99", nullptr, "render"},
    {"gif", "OUT.gif",
     "write the saved frames of the working directory as an animated GIF that loops for ever, each frame held for "
     "the replay delay of ZEPHO.PRM and the last three times as long",
     nullptr, {}, writeFrameGif},
    {"first", "N", "with --gif: start at frame N (default 1)", isFrameNumber, "a frame number from 0 to 9", nullptr,
     "gif"},
    {"last", "M", "with --gif: end at frame M (default 9); below N the frames go backwards", isFrameNumber,
     "a frame number from 0 to 9", nullptr, "gif"},
    {"aspect", "4:3",
     "with --render or --gif: write 640 x 480 pictures shaped as the monitor showed the screen (rows repeated, "
     "every line kept), for pictures to look at or share; without it the pictures are the screen's own 640 x 350 "
     "pixels, for pictures to compare",
     isAspect, "4:3", nullptr, "render gif"},
    {"scale", "N",
     "with --render or --gif: repeat every pixel N times both ways (1 to 4), for a large picture that stays sharp: "
     "1280 x 960 with --aspect=4:3 and --scale=2",
     isScale, "a scale from 1 to 4", nullptr, "render gif"},
}};

// The command lines besides the plain one with an optional DATAFILE. The size is written out: a
// sixth form does not compile until the 5 is raised, and a form taken away without lowering it
// leaves an empty one at the end.
constexpr std::array<std::string_view, 5> kZephoForms{
    "--render=OUT.png [--view=N] [--aspect=4:3] [--scale=N] DATAFILE",
    "--render=DIR/ [--view=N] [--aspect=4:3] [--scale=N] FILE...",
    "--gif=OUT.gif [--first=N] [--last=M] [--aspect=4:3] [--scale=N]",
    "--watch=DIR [--view=N]",
    "--watch=DIR --render=OUT/ [--view=N] [--loop=K]",
};

// Each row pairs a file name or pattern with its part in the program. In nRADARp.IMG the n and p
// stand for digits, so plane 2 of frame 3 is 3RADAR2.IMG. The four names under OUT/ that belong to
// a watch repeat the constants of WatchFiles.h by hand and must be changed along with them.
constexpr std::array<UsageLine, 14> kZephoFiles{{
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
    {"OUT/latest.png", "with --watch: the picture of the newest data file, as --render draws it"},
    {"OUT/loop.gif", "with --watch: the last pictures as an animation that loops, timed as --gif times it"},
    {"OUT/latest.json", "with --watch: the newest file's name, time and echo count, and the names of the pictures"},
    {"OUT/index.html", "with --watch: a web page that shows the pictures at 4:3 and the newest as it comes"},
}};

// Each text covers several ways of running and has to follow what they return. The data file that
// cannot be used gives status 1 for a plain --render; a watch reports such a file and goes on, and
// ends with 1 when its directory is missing or goes.
constexpr std::array<UsageLine, 2> kZephoStatuses{{
    {"0", "ended through Quit, or --render or --gif wrote its pictures; --watch ended by Esc, or by SIGINT or "
          "SIGTERM once the file in progress was written"},
    {"1", "ZEPHO.PRM is missing; with --render, also a data file that cannot be used or a picture that cannot be "
          "written; with --gif, no saved frame in the range or a file that cannot be written; with --watch, the "
          "directory is missing or went, or OUT/ cannot be made"},
}};

}  // namespace

// Designated initializers must keep the order in which ProgramDescription declares its members, so
// a new one goes in at its declared place. The tables above are constants that last for the whole
// run, so they stay valid even where the description only refers to them. The operands are shown
// apart from the other forms, which is why the plain command line is not repeated in kZephoForms.
const ProgramDescription kZephoProgram{
    .name = "zepho",
    .purpose = "Plots weather-radar summary data (/L data, *.DAT) on a 16-colour map centred on your home city, "
               "with frames, a motion loop, a text viewer and weather calculators. DATAFILE is plotted at once. "
               "Every file is in the working directory.",
    .operands = "[DATAFILE]",
    .otherForms = kZephoForms,
    .options = kZephoOptions,
    .files = kZephoFiles,
    .statuses = kZephoStatuses,
    .sharedOptions = kSharedOptions,
    .sharedStatuses = kSharedStatuses,
};

}  // namespace nimbra
