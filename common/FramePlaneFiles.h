#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "machine/DosFiles.h"

namespace nimbra {

// The plane files of frames found by name in any case, as `DosFiles::find` finds them.
// Names are looked up one by one as they are asked for; for a run of loads, such as a
// replay, listFrames takes every frame's plane names from one listing of the directory
// at its start instead, and a name not in it counts as no file. Either way a file found
// is opened by the name found, and the name is looked up again only when that file has
// gone. Whoever reads holds the frames for reading (FrameFilesReading), which keeps the
// files under each name whole.
class FramePlaneFiles {
public:
    explicit FramePlaneFiles(const DosFiles& files) : files_(files) {}

    // Every plane file name of frames there is now (?RADAR?.IMG), from one listing made
    // after unfinished saves are settled (recoverFrameCommits).
    void listFrames();

    // At most `limit` bytes from the start of the file the name stands for; no value when
    // there is no regular file of that name that can be opened for reading. A read that
    // fails gives the bytes read before.
    std::optional<std::string> readFront(std::string_view planeName, std::size_t limit);

private:
    // The file of the name opened for reading (a regular file), -1 when there is none.
    int open(std::string_view planeName);

    const DosFiles& files_;
    std::map<std::string, std::filesystem::path, std::less<>> found_;  // by the name in upper case
    bool listed_ = false;
};

}  // namespace nimbra
