#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SixelDecoding.h"
#include "TerminalReplica.h"

namespace nimbra::testing {

// One kitty image as the terminal would hold it after the commands that sent it: the
// picture in standard colours, the cell its top-left corner lies in and its offset in
// pixels into that cell.
struct KittyImage {
    DecodedImage picture;
    int row = 0, column = 0;
    int offsetX = 0, offsetY = 0;
};

// What a run of kitty graphics commands did: every image transmitted (RGB, zlib
// compressed, in base64 chunks), in order, and the most images shown at once (a
// transmission adds one, a deletion of the image id takes all away). No value when a
// command is malformed or an image's data does not decode to its declared size.
struct KittyDecoding {
    std::vector<KittyImage> images;
    int mostShownAtOnce = 0;
    int shownAtEnd = 0;
};
std::optional<KittyDecoding> decodeKittyCommands(const std::vector<TerminalReplica::KittyCommand>& commands);

}  // namespace nimbra::testing
