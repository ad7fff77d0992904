#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plotter/PictureShape.h"

namespace nimbra {

// A data file drawn as its first plot shows it but without the options prompt: the
// picture --render writes and the watch keeps.
struct DataFilePicture {
    std::vector<std::uint8_t> screenPixels;  // the 640 x 350 graphics screen
    std::size_t echoCount = 0;               // the samples the file held
    int replayDelayTicks = 0;                // of the parameters it was drawn with
};

// Draws view `view` (0-4) of the data file at `dataFile` (relative to the working
// directory, its last part found in any case) with the parameters of the working
// directory, the plot titled with `name` as the plot shows a file's name. Empty when
// drawn, otherwise the problem in one line, which names the file `givenName`, as the
// user gave it.
std::string drawDataFilePicture(const std::string& dataFile, const std::string& name, const std::string& givenName,
                                int view, DataFilePicture& picture);

// The picture in `shape` as a PNG, the bytes --render writes; no value when it cannot be
// encoded.
std::optional<std::string> dataFilePicturePng(const DataFilePicture& picture, PictureShape shape);

}  // namespace nimbra
