#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "machine/DosFiles.h"

namespace nimbra {

// The plane files of frames, looked up by name (in any case, as `DosFiles::find` finds
// them) once for a run of loads, such as a replay, rather than at every load. A name is
// looked up again when the file found for it has gone, or when none was found, so a
// frame saved while the run goes on still shows. Whoever reads holds the frames for
// reading (FrameFilesReading), which keeps the files under each name whole.
class FramePlaneFiles {
public:
    explicit FramePlaneFiles(const DosFiles& files) : files_(files) {}

    // At most `limit` bytes from the start of the file the name stands for; no value when
    // there is no regular file of that name that can be opened for reading. A read that
    // fails gives the bytes read before.
    std::optional<std::string> readFront(std::string_view planeName, std::size_t limit);

private:
    // The file of the name opened for reading (a regular file), -1 when there is none.
    int open(std::string_view planeName);

    const DosFiles& files_;
    std::map<std::string, std::filesystem::path, std::less<>> found_;
};

}  // namespace nimbra
