#include "utility/ViewFrame.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/FileList.h"
#include "common/FrameImage.h"
#include "common/NoticeScreen.h"
#include "common/ProgramServices.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {

namespace {

constexpr std::string_view kSelectFrameHeader = "        Select Frame        ";
constexpr std::size_t kFrameBaseNameLength = 6;  // the frame's character and "RADAR"

// The plotter's list of saved frames under the utility's header, with no help entry.
FileListRule viewFrameRule() {
    FileListRule rule = frameRule();
    rule.header = std::string(kSelectFrameHeader);
    rule.fixedEntries = {std::string(kFrameMainMenuEntry)};
    return rule;
}

void showNoFramesNotice(ProgramState& state) {
    showNotice(state, {14, 4,
                       {{10, 18, "No saved frames (?RADAR?.IMG) exist at this time"}, {15, 9, kNoticeRule}},
                       kPressToReturn});
}

// The frame an entry's plane-0 file name stands for: its planes are the name's first
// six characters and the plane digit (3RADAR0.IMG gives 3RADAR, and XRADAR0.IMG,
// which the list shows too, gives XRADAR).
std::string frameBaseName(const std::string& planeZeroFile) { return planeZeroFile.substr(0, kFrameBaseNameLength); }

// One frame on the cleared graphics screen for the delay; keys and the mouse are not
// looked at meanwhile. A frame gone since the list was made leaves the screen black.
void showFrame(ProgramState& state, const std::string& baseName) {
    Machine& machine = state.machine;
    machine.clearScreen();
    machine.setScreenMode(ScreenMode::graphics);
    if (machine.files.fileExists(planeFileName(baseName, 0)))
        transferFrameImage(machine, baseName, kFrameGraphicsMode, FrameDirection::load);
    waitTicks(machine, std::max<int>(0, state.parameters.replayDelayTicks));
}

}  // namespace

void viewFrame(Utility& utility) {
    ProgramState& state = utility.common;
    Machine& machine = state.machine;
    FileList list;
    if (buildFileList(state, viewFrameRule(), list) == 0) {
        showNoFramesNotice(state);
        return;
    }
    machine.setColours(machine.foreground(), state.parameters.menuBackground);
    machine.clearScreen();
    int choice = showMenu(state, kFrameMenu);
    if (choice < 1 || choice > list.count) return;
    showFrame(state, frameBaseName(list.entry(choice).fileName));
    beepIfEnabled(state);
}

}  // namespace nimbra
