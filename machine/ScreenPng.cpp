/*
 * Hands the screen's pixels, the fixed screen size and the standard palette to the indexed PNG
 * writer.
 */
#include "machine/ScreenPng.h"

#include "host/PngWriter.h"
#include "machine/StandardColours.h"

namespace nimbra {

std::error_code writePng(const GraphicsScreen& screen, const std::string& path) {
    return writeIndexedPng(screen.pixels(), kGraphicsWidth, kGraphicsHeight, kStandardPalette, path);
}

}  // namespace nimbra
