#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/DosFiles.h"

namespace nimbra {

// Replacing a frame's plane files as one unit, in the working directory, so that a
// program ended at any moment (even by SIGKILL or a power cut) leaves either the whole
// old frame or the whole new one:
//   1. every plane is written under a hidden staging name (.3RADAR0.IMG.new) and
//      flushed to the disk;
//   2. a small journal naming the moves is written under a hidden temporary name
//      (.3RADAR.commit.tmp), flushed, and renamed to .3RADAR.commit: that rename decides;
//   3. the staged planes are renamed over their targets, then the journal goes.
// The ending signals are held from the decision to the journal's removal. Every
// program that starts, or lists, loads or deletes frames, first calls
// recoverFrameCommits, which finishes a decided commit and undoes one that was not.
//
// A lock on the working directory (flock) keeps saves, deletes and recoveries of two
// programs apart, and keeps them from moving planes under a reader.
//
// Recovery knows only the exact hidden names above, of frames 1 to 9 and planes 0 to
// 3, spelled so; it takes a journal only when it is one a save could have written (at
// most a few hundred bytes, the moves of planes 0 to n-1 of its own frame onto the
// plane file each would replace now). Every other file, hidden or not, is left alone.

// Replaces the plane files of the frame `baseName` with `planeFiles` (the whole file
// of plane p at index p). False, with nothing changed, when a target is not a plain
// file or is protected (`isProtectedFile`), when staging or the journal fails, or when
// another program holds the frames for longer than a moment. After the decision a
// save counts as done: a move that fails is finished by the next recovery.
bool commitFramePlanes(const DosFiles& files, std::string_view baseName, const std::vector<std::string>& planeFiles);

// Finishes a decided commit left unfinished and removes the staging and journal
// temporaries of one that was not decided. Does nothing while another program holds
// the frames.
void recoverFrameCommits(const DosFiles& files);

// Deletes the plane files of the frame `baseName` that its four plane names stand for
// (each as `DosFiles::find` opens it), plane 0 first, as one unit: when any of them
// cannot be deleted (`DosFiles::deleteRefusal`), or another program holds the frames
// for longer than a moment (failed, EBUSY), nothing is deleted and the result names
// that plane. Should the system still refuse a delete it was expected to allow, the
// frame is gone with plane 0 and the result names the plane left.
struct FrameDeleteResult {
    DeleteResult result;
    std::string keptPlane;        // the plane file (as on disk) that is still there; empty when none
    bool wholeFrameKept = false;  // nothing of the frame was deleted
};
FrameDeleteResult deleteFramePlanes(const DosFiles& files, std::string_view baseName);

// Held while a frame is read: settles that frame's unfinished save first (the other
// frames are settled by their own readers and by every recovery), then keeps another
// program's save or delete from changing planes under the reader. `readable` is false when the frame
// cannot be read whole: another program holds the frames for longer than a moment, or
// a decided save of the frame could not be finished (a directory closed to writing).
class FrameFilesReading {
public:
    FrameFilesReading(const DosFiles& files, std::string_view baseName);
    ~FrameFilesReading();
    FrameFilesReading(const FrameFilesReading&) = delete;
    FrameFilesReading& operator=(const FrameFilesReading&) = delete;

    bool readable() const { return readable_; }

private:
    int directory_ = -1;
    bool readable_ = false;
};

}  // namespace nimbra
