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
//   2. a small journal naming the moves is written under a hidden temporary name,
//      flushed, and renamed to .3RADAR.commit: that rename decides;
//   3. the staged planes are renamed over their targets, then the journal goes.
// The ending signals are held from the decision to the journal's removal. Every
// program that starts, or lists, loads or deletes frames, first calls
// recoverFrameCommits, which finishes a decided commit and undoes one that was not.
// A directory lock keeps two programs from doing this at once.

// Replaces the plane files of the frame `baseName` with `planeFiles` (the whole file
// of plane p at index p). False, with nothing changed, when a target is not a plain
// file or is protected against writing, when staging or the journal fails, or when
// another program holds the frames for longer than a moment. After the decision a
// save counts as done: a move that fails is finished by the next recovery.
bool commitFramePlanes(const DosFiles& files, std::string_view baseName, const std::vector<std::string>& planeFiles);

// Finishes a decided commit left unfinished, removes the staging of one that was not
// decided, and removes every hidden leftover of the frame files: journals, staging,
// and the backups and temporaries of saves made before commits were journalled (a
// backup is put back when its save never finished). It knows the hidden files of
// frames (?RADAR?.IMG) only, and leaves every other file alone. Does nothing while
// another program is saving.
void recoverFrameCommits(const DosFiles& files);

// Held while a frame is read: recovers first, then keeps another program's save from
// moving planes under the reader. Goes on unlocked when the lock cannot be had.
class FrameFilesReading {
public:
    explicit FrameFilesReading(const DosFiles& files);
    ~FrameFilesReading();
    FrameFilesReading(const FrameFilesReading&) = delete;
    FrameFilesReading& operator=(const FrameFilesReading&) = delete;

private:
    int directory_ = -1;
};

}  // namespace nimbra
