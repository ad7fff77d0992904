#pragma once

#include <string>

#include "displays/terminal/PicturePlacement.h"
#include "machine/GraphicsScreen.h"

namespace nimbra {

// Asks whether the terminal speaks the kitty graphics protocol: one that does answers
// "ESC _ G i=31;OK ESC \" before its device attributes; one that does not ignores it.
inline constexpr char kKittyGraphicsQuery[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";

// The terminal draws an image of any size that fits its cells.
inline constexpr PixelSize kKittyImageLimit{1 << 20, 1 << 20};

// The graphics screen as the one image of the kitty graphics protocol that the display
// shows, for the cursor standing in the placement's first cell: the image shown before
// is deleted, then this one is sent scaled to the placement's size, as RGB pixels
// compressed with zlib, in base64 chunks, and placed at the offset into that cell
// without moving the cursor. The terminal is asked to send no replies.
std::string kittyPictureOf(const GraphicsScreen& screen, const CellPicture& placement);

// Deletes the image, and its data, from the terminal.
std::string kittyPictureRemoval();

}  // namespace nimbra
