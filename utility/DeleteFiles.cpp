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
constexpr int kPlanesPerFrame = 4;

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

// Every plane file of a saved frame in every spelling there is on disk, plane 0
// first, so that the frame leaves every frame list as soon as anything of it goes.
std::vector<std::string> planeFilesOf(const Machine& machine, char frame) {
    std::vector<std::string> names;
    FrameImage image = frameImageFor(frame);
    for (int plane = 0; plane < kPlanesPerFrame; ++plane)
        for (const DirectoryEntry& entry : machine.files.search(planeFileName(image.baseName, plane), 0))
            names.push_back(entry.name);
    return names;
}

// A whole frame goes, or, when one of its planes is read-only, nothing of it.
std::optional<LeftFile> deleteWholeFrame(ProgramState& state, char frame) {
    const DosFiles& files = state.machine.files;
    std::vector<std::string> planes = planeFilesOf(state.machine, frame);
    for (const std::string& plane : planes) {
        if (files.isReadOnly(plane)) return LeftFile{plane, {DeleteOutcome::readOnly, 0}, true};
    }
    std::optional<LeftFile> firstLeft;
    for (const std::string& plane : planes) {
        DeleteResult result = files.deleteFile(plane);
        if (result.outcome != DeleteOutcome::deleted && result.outcome != DeleteOutcome::missing && !firstLeft)
            firstLeft = LeftFile{plane, result};
    }
    return firstLeft;
}

// Exactly the one file the name stands for: a file gone since it was listed leaves
// nothing to do.
std::optional<LeftFile> deleteOneFile(ProgramState& state, const std::string& name) {
    DeleteResult result = state.machine.files.deleteFile(name);
    if (result.outcome == DeleteOutcome::deleted || result.outcome == DeleteOutcome::missing) return std::nullopt;
    return LeftFile{name, result};
}

}  // namespace

void deleteFiles(Utility& utility) {
    ProgramState& state = utility.common;
    std::optional<std::string> name =
        chooseFileByExtension(state, utility.settings.deleteExtensions, FileChoice::toDelete);
    if (!name) return;
    // A save left unfinished since the list was made is settled first, so that no
    // plane of a deleted frame comes back later.
    recoverFrameCommits(state.machine.files);
    std::optional<char> frame = frameOfWholeFrameEntry(*name);
    std::optional<LeftFile> left = frame ? deleteWholeFrame(state, *frame) : deleteOneFile(state, *name);
    if (left) {
        showNotDeletedNotice(state, *left);
        return;
    }
    beepIfEnabled(state);
}

}  // namespace nimbra
