#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ProgramState.h"

namespace nimbra {

// One file of a list: the line shown in the menu and the name used when it is chosen.
struct FileListEntry {
    std::string displayLine;
    std::string fileName;
};

// The files found for one pattern, in display order. Entry i is at index i, as the
// menu's item i is (index 0 unused).
struct FileList {
    std::vector<FileListEntry> entries{1};
    int count = 0;

    const FileListEntry& entry(int number) const { return entries[static_cast<std::size_t>(number)]; }
};

// How a list shows a file's name.
enum class ShownName {
    rightAligned,  // the name right-aligned in 12 characters; it is also the file name
    frameName,     // the 11-character frame name with its plane digit as '?'
};

// Whether the plane files of one saved frame make one entry (the utility's delete
// list): only true plane files, 1RADAR0.IMG to 9RADAR3.IMG, as listed in capitals (the
// files the plane names open); other spellings and other files stay themselves.
enum class PlaneGrouping { none, onePerFrame };

// The frame digit of a plane file name (1RADAR0.IMG to 9RADAR3.IMG, letters in any
// case), or nothing for any other name.
std::optional<char> frameOfPlaneFile(std::string_view name);
// The entry that stands for all plane files of a frame: "3RADAR?.IMG".
std::string wholeFrameEntryName(char frame);
// The frame digit of such an entry, or nothing for any other name.
std::optional<char> frameOfWholeFrameEntry(std::string_view name);

// Everything that makes one kind of list: the search, the lines, and the menu it fills
// with the fixed entries after the files.
struct FileListRule {
    std::string pattern;
    ShownName shownName = ShownName::rightAligned;
    int limit = 0;  // 0 for none: the search ends after that many entries
    PlaneGrouping grouping = PlaneGrouping::none;
    int menu = 0;
    std::string header;  // the menu's header; empty when the caller sets it
    std::vector<std::string> fixedEntries;
};

inline constexpr int kTextFileLimit = 15;
inline constexpr int kDataFileMenu = 2;
inline constexpr int kFrameMenu = 3;
inline constexpr int kTextFileMenu = 6;
inline constexpr std::string_view kOtherEntry = "            Other             ";
inline constexpr std::string_view kFileMainMenuEntry = "          Main Menu           ";
inline constexpr std::string_view kFrameReplayHelpEntry = "     Frame Replay Help      ";
inline constexpr std::string_view kFrameMainMenuEntry = "         Main Menu          ";

// The three lists of the plotter: *.DAT in menu 2, the saved frames in menu 3, and
// the files of one extension in menu 6 (at most 15).
FileListRule dataFileRule();
FileListRule frameRule();
FileListRule textFileRule(std::string_view extension);

// Searches the working directory by the rule and replaces `list` with what it found,
// ordered; when anything matched, fills the rule's menu with the lines and the fixed
// entries (nothing of a longer earlier list stays) and sets its header and count. Returns the
// number of entries; 0 when nothing matched, and the menu is then left alone.
int buildFileList(ProgramState& state, const FileListRule& rule, FileList& list);

// Orders entries 1 to count ascending by display line, character code by character code.
void sortFileList(FileList& list);

// The date and time of every saved frame's plane-0 file by frame number 0-9, as
// "03/05/88, 14:07"; empty for a number not in use.
using FrameDateTable = std::array<std::string, 10>;
void fillFrameDates(ProgramState& state, FrameDateTable& table);

}  // namespace nimbra
