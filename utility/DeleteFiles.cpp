#include "DeleteFiles.h"

#include <optional>
#include <string>

#include "FileByExtension.h"
#include "FrameCommit.h"
#include "NoticeScreen.h"
#include "ProgramServices.h"

namespace nimbra {

namespace {

constexpr int kNoticeForeground = 14;  // yellow on red, as the missing-file screen
constexpr int kNoticeBackground = 4;

// Files that the delete left behind (protected, or their directory is): the user is
// told, rather than the main menu coming back as if they were gone.
void showNotDeletedNotice(ProgramState& state, const std::string& name) {
    std::string line = "THE FILE " + name + ", COULD NOT BE DELETED!";
    showNotice(state, {kNoticeForeground, kNoticeBackground, {{12, 15, line}, {15, 9, kNoticeRule}}, kPressToRetry});
}

}  // namespace

void deleteFiles(Utility& utility) {
    ProgramState& state = utility.common;
    std::optional<std::string> name =
        chooseFileByExtension(state, utility.settings.deleteExtensions, PlaneGrouping::onePerFrame);
    if (!name) return;
    // "?" in a frame's entry matches every plane file of the frame; a save left
    // unfinished since the list was made is settled first, so none comes back later.
    recoverFrameCommits(state.machine.files);
    state.machine.files.deleteMatching(*name);
    if (!state.machine.files.search(*name, 0).empty()) {
        showNotDeletedNotice(state, *name);
        return;
    }
    beepIfEnabled(state);
}

}  // namespace nimbra
