#include "utility/DeleteFiles.h"

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/FileByExtension.h"
#include "common/FileList.h"
#include "common/FrameCommit.h"
#include "common/FrameImage.h"
#include "common/NoticeScreen.h"
#include "common/ProgramServices.h"
#include "machine/StandardColours.h"

namespace nimbra {

namespace {

constexpr int kNoticeForeground = kYellow;  // on red, as the missing-file screen
constexpr int kNoticeBackground = 4;

// Why a file was left, in the notice's words, by the system's reason.
struct Refusal {
    int error;
    std::string_view reason;
};
constexpr std::array<Refusal, 4> kRefusals = {{
    {EACCES, "The Directory Does Not Allow Deleting Its Files."},
    {EPERM, "The System Does Not Allow Deleting It."},
    {EROFS, "The Disk Holding It Is Read-Only."},
    {EBUSY, "It Is In Use."},
}};
constexpr std::string_view kReadOnlyReason = "It Is Read-Only: It May Not Be Written To.";
constexpr std::string_view kOtherReason = "The System Refused To Delete It.";
constexpr std::string_view kFrameKeptLine = "Nothing Of The Frame Was Deleted.";

// A file the delete left behind, and why; for a frame, whether all of it was kept.
struct LeftFile {
    std::string name;
    DeleteResult result;
    bool frameKept = false;
};

std::string_view reasonFor(const DeleteResult& result) {
    if (result.outcome == DeleteOutcome::readOnly) return kReadOnlyReason;
    for (const Refusal& refusal : kRefusals)
        if (refusal.error == result.error) return refusal.reason;
    return kOtherReason;
}

// The user is told which file is still there and why, rather than the main menu
// coming back as if it were gone; the key then leads back to the main menu.
void showNotDeletedNotice(ProgramState& state, const LeftFile& left) {
    std::string line = "THE FILE " + left.name + ", COULD NOT BE DELETED!";
    std::vector<PlacedText> lines{{12, 15, line}, {15, 9, kNoticeRule}, {18, 19, reasonFor(left.result)}};
    if (left.frameKept) lines.push_back({19, 19, kFrameKeptLine});
    showNotice(state, {kNoticeForeground, kNoticeBackground, lines, kPressToReturn});
}

// A whole frame goes, or, when one of its planes cannot be deleted, nothing of it.
std::optional<LeftFile> deleteWholeFrame(ProgramState& state, char frame) {
    FrameDeleteResult deleted = deleteFramePlanes(state.machine.files, frameImageFor(frame).baseName);
    if (deleted.keptPlane.empty()) return std::nullopt;
    return LeftFile{deleted.keptPlane, deleted.result, deleted.wholeFrameKept};
}

// Exactly the one file the name stands for: a file gone since it was listed leaves
// nothing to do.
std::optional<LeftFile> deleteOneFile(ProgramState& state, const std::string& name) {
    std::string onDisk = state.machine.files.nameOnDisk(name);
    DeleteResult result = state.machine.files.deleteFile(name);
    if (result.outcome == DeleteOutcome::deleted || result.outcome == DeleteOutcome::missing) return std::nullopt;
    return LeftFile{onDisk, result};
}

// A typed name that no file has in that spelling deleted the file whose name differs
// only in case: the user is told which one.
void showDeletedAsNotice(ProgramState& state, const std::string& typed, const std::string& onDisk) {
    std::string line = "THE FILE " + onDisk + " WAS DELETED.";
    std::string reason = "No File Is Named " + typed + " Exactly.";
    showNotice(state, {state.parameters.textForeground, state.parameters.menuBackground,
                       {{12, 15, line}, {15, 9, kNoticeRule}, {18, 19, reason}}, kPressToReturn});
}

}  // namespace

void deleteFiles(Utility& utility) {
    ProgramState& state = utility.common;
    std::optional<ChosenFile> chosen =
        chooseFileByExtension(state, utility.settings.deleteExtensions, FileChoice::toDelete);
    if (!chosen) return;
    std::optional<char> frame = frameOfWholeFrameEntry(chosen->name);
    std::string onDisk = frame ? chosen->name : state.machine.files.nameOnDisk(chosen->name);
    std::optional<LeftFile> left = frame ? deleteWholeFrame(state, *frame) : deleteOneFile(state, chosen->name);
    if (left) {
        showNotDeletedNotice(state, *left);
        return;
    }
    if (chosen->source == NameSource::typed && onDisk != chosen->name) {
        showDeletedAsNotice(state, chosen->name, onDisk);
        return;
    }
    beepIfEnabled(state);
}

}  // namespace nimbra
