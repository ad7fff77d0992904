#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/FramePlaneFiles.h"
#include "machine/Machine.h"

namespace nimbra {

// The graphics mode both programs save and load frames in: 640 x 350, 16 colours.
inline constexpr int kFrameGraphicsMode = 9;

// The first bytes of every plane file: marker, segment and offset of the display memory.
inline constexpr unsigned char kPlaneFileMarker = 0xFD;
inline constexpr unsigned kDisplaySegment = 0xA000;
inline constexpr int kPlaneHeaderBytes = 7;

// One saved frame: the four plane files `baseName` + plane digit + ".IMG".
struct FrameImage {
    char frameNumber = '1';
    std::string baseName;  // frameNumber followed by "RADAR"
};

FrameImage frameImageFor(char frameNumber);
// The plane file of plane p: 3RADAR + '2' + ".IMG".
std::string planeFileName(std::string_view baseName, int plane);
// The file whose presence says a frame exists: its plane-0 file.
std::string framePresenceFile(char frameNumber);
// The frame number a frame file name starts with: 0-9 for a digit, 0 for anything else.
int frameNumberOf(std::string_view fileName);

// The frame numbers from `first` to `last` (0-9), both included, in that direction, as
// the digits of their names: what a replay from `first` to `last` goes through.
std::vector<char> frameNumbersBetween(int first, int last);

enum class FrameDirection { save = 0, load = 1 };

// Moves a frame between the graphics screen and its plane files. Modes 7, 8 and 9
// transfer planes 0-3, mode 10 planes 0 and 1; any other mode prints
// "ERROR: NonEGA Graphics Mode!" and touches nothing.
//
// A save replaces the whole frame as one unit through commitFramePlanes, even when
// the program is killed half-way; false when it changed nothing.
//
// A load first finishes or undoes an unfinished save of the frame (as recoverFrameCommits
// does for every frame), and loads nothing, returning false, when the frame cannot be
// read whole (another program holds the frames for longer than a moment, or its decided
// save cannot be finished). Then it copies into each plane at most the plane size, however much the
// header claims, and what there is of a short file; a plane whose file is missing or does
// not start with the marker is left as it was (black on the cleared screen the
// callers give it). A load returns true when it read the frame.
bool transferFrameImage(Machine& machine, std::string_view baseName, int mode, FrameDirection direction);

// A saved frame shown as a replay shows it, in a run of frames shown one after another
// whose plane files are found through `planeFiles`: when its plane-0 file is there, the
// graphics screen (already in the frame mode) is cleared and the frame loaded onto it.
// False, with the screen untouched, when the frame is not there or cannot be read whole.
bool showSavedFrame(Machine& machine, char frameNumber, FramePlaneFiles& planeFiles);

// Whether a save writes that many plane files (a mode's plane count).
bool isSavedPlaneCount(int count);

}  // namespace nimbra
