/*
 * Builds the escape sequences that show the graphics screen as a kitty image, and returns them as
 * text for the caller to send. The screen is scaled, turned into RGB through the palette,
 * compressed, encoded in base64 and cut into chunks, each wrapped as a command of its own. The
 * removal command goes first, since old and new picture share one image number.
 */
#include "displays/terminal/KittyPicture.h"

#include <zlib.h>

#include <vector>

#include "displays/terminal/Base64.h"
#include "displays/terminal/PictureScaling.h"
#include "machine/StandardColours.h"

namespace nimbra {
namespace {

constexpr char kImageKeys[] = "i=1,q=2";    // the display's one image; no replies
// A multiple of 4, so the cuts fall between whole base64 groups.
constexpr std::size_t kChunkBytes = 4096;  // the longest payload of one command

std::string command(const std::string& keys, std::string_view payload = {}) {
    std::string text = "\x1b_G" + keys;
    if (!payload.empty()) text += ";" + std::string(payload);
    return text + "\x1b\\";
}

std::vector<unsigned char> compressed(const std::vector<unsigned char>& bytes) {
    // The bound is the worst case; compress2 then sets size to the bytes written. A failure gives
    // an empty result.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<unsigned char> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_SPEED) != Z_OK) return {};
    out.resize(size);
    return out;
}

}  // namespace

std::string kittyPictureRemoval() { return command(std::string("a=d,d=I,") + kImageKeys); }

std::string kittyPictureOf(const GraphicsScreen& screen, const CellPicture& placement) {
    std::vector<std::uint8_t> scaled = scalePicture(screen, placement.width, placement.height);
    std::vector<unsigned char> rgb;
    rgb.reserve(scaled.size() * 3);
    for (std::uint8_t colour : scaled) {
        const Rgb& value = kStandardPalette[colour & 15];
        rgb.insert(rgb.end(), {value.red, value.green, value.blue});
    }
    std::string payload = base64Of(compressed(rgb));
    std::string out = kittyPictureRemoval();
    std::string keys = std::string("a=T,f=24,o=z,C=1,") + kImageKeys + ",s=" + std::to_string(placement.width) +
                       ",v=" + std::to_string(placement.height) + ",X=" + std::to_string(placement.offsetX) +
                       ",Y=" + std::to_string(placement.offsetY);
    // A payload of 10000 characters goes out as 4096, 4096 and 1808 with m=1, m=1 and m=0; an
    // empty one still makes one command.
    for (std::size_t at = 0; at < payload.size() || at == 0; at += kChunkBytes) {
        bool last = at + kChunkBytes >= payload.size();
        std::string chunkKeys = (at == 0 ? keys + "," : std::string()) + (last ? "m=0" : "m=1");
        out += command(chunkKeys, std::string_view(payload).substr(at, kChunkBytes));
    }
    return out;
}

}  // namespace nimbra
