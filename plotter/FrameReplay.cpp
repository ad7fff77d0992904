/*
 * Plays saved frames back on the graphics screen. Two menus built from the list of frame files ask
 * for the first and the last frame, and the frames between them are then shown in turn with the
 * delay from the parameters. Help starts the whole selection again, while leaving either menu sets
 * the flag that returns to the main menu.
 */
#include "plotter/FrameReplay.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/FileList.h"
#include "common/FrameImage.h"
#include "common/NoticeScreen.h"
#include "common/ProgramServices.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {

namespace {

// Both headers are padded to 28 characters, so the header keeps its width when the second menu
// follows the first.
constexpr std::string_view kFirstFrameHeader = "     Select First Frame     ";
constexpr std::string_view kLastFrameHeader = "     Select Last Frame      ";

constexpr std::array<std::string_view, 12> kReplayHelpLines = {
    "Saving multiple frames in sequence while adjusting the playback",
    "timing in config will allow you to enjoy placing the radar maps",
    "in motion.",
    " ",
    "Selecting this option will save the replay any saved sequence.",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    "PRESS A KEY TO RETURN",
};

void showNoFramesNotice(ProgramState& state) {
    showNotice(state, {14, 4,
                       {{10, 18, "No saved frames (?RADAR?.IMG) exist at this time"},
                        {12, 26, "Please save frame(s) and retry"},
                        {15, 9, kNoticeRule}},
                       kPressToReturn});
}

// What the user did on one of the two frame menus.
enum class FramePick { frame, help, mainMenu };

// The menu holds the listed frames and then help, so with 3 frames the choices 1 to 3 are frames,
// 4 is help and anything else, 0 included, means the main menu. `frame` is set only when a frame
// was picked.
FramePick pickFrame(ProgramState& state, const FileList& list, std::string_view header, int& frame) {
    state.menus.menuHeaders[kFrameMenu] = std::string(header);
    int choice = showMenu(state, kFrameMenu);
    if (choice == list.count + 1) return FramePick::help;
    if (choice < 1 || choice > list.count) return FramePick::mainMenu;
    // The number comes from the file name, not from the place in the menu, because numbers may be
    // missing: with only frames 2 and 5 saved, 5 is not the fifth item.
    frame = frameNumberOf(list.entry(choice).fileName);
    return FramePick::frame;
}

// Shows every saved frame from `first` to `last` in that direction, each for the delay;
// numbers without a frame cost no time. The frames' plane files are looked up once, for
// the whole run.
void playFrames(Plotter& plotter, int first, int last) {
    Machine& machine = plotter.common.machine;
    machine.clearScreen();
    machine.setScreenMode(ScreenMode::graphics);
    // A negative delay in the parameters counts as none.
    int delayTicks = std::max<int>(0, plotter.common.parameters.replayDelayTicks);
    FramePlaneFiles planeFiles(machine.files);
    planeFiles.listFrames();
    for (char digit : frameNumbersBetween(first, last))
        if (showSavedFrame(machine, digit, planeFiles)) waitTicks(machine, delayTicks);
    beepIfEnabled(plotter.common);
}

}  // namespace

void showFrameReplayHelp(Plotter& plotter) {
    showHelpText(plotter.common, kReplayHelpLines);
}

void replayFrames(Plotter& plotter) {
    ProgramState& state = plotter.common;
    for (;;) {
        // The list is made anew on each round, so frames are looked up again after the help text.
        FileList list;
        if (buildFileList(state, frameRule(), list) == 0) {
            showNoFramesNotice(state);
            return;
        }
        state.machine.clearScreen();
        int first = 0, last = 0;
        FramePick pick = pickFrame(state, list, kFirstFrameHeader, first);
        // The second menu appears only after a first frame was picked. Help or the main menu
        // chosen there drops that first pick too.
        if (pick == FramePick::frame) pick = pickFrame(state, list, kLastFrameHeader, last);
        if (pick == FramePick::help) {
            showFrameReplayHelp(plotter);
            state.machine.clearScreen();
            continue;
        }
        if (pick == FramePick::mainMenu) {
            plotter.returnToMainMenu = true;
            return;
        }
        playFrames(plotter, first, last);
        return;
    }
}

}  // namespace nimbra
