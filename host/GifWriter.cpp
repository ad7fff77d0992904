#include "host/GifWriter.h"

#include <gif_lib.h>

#include <vector>

namespace nimbra {

namespace {

constexpr int kColourResolutionBits = 8;
constexpr int kBackgroundColour = 0;

// The application extension that asks a viewer to loop: sub-block 1 with a count of 0,
// for ever.
constexpr char kLoopApplication[] = "NETSCAPE2.0";
constexpr std::array<GifByteType, 3> kLoopForEver = {1, 0, 0};

int appendToString(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::string*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    return length;
}

// The picture's size and colours, the same for every frame.
struct GifShape {
    int width, height;
    std::span<const Rgb> palette;
};

bool putScreen(GifFileType* gif, const GifShape& shape) {
    ColorMapObject* colours = GifMakeMapObject(static_cast<int>(shape.palette.size()), nullptr);
    if (colours == nullptr) return false;
    for (std::size_t colour = 0; colour < shape.palette.size(); ++colour)
        colours->Colors[colour] = {shape.palette[colour].red, shape.palette[colour].green, shape.palette[colour].blue};
    // The screen description keeps a copy of the map.
    bool put = EGifPutScreenDesc(gif, shape.width, shape.height, kColourResolutionBits, kBackgroundColour,
                                 colours) == GIF_OK;
    GifFreeMapObject(colours);
    return put;
}

bool putLoop(GifFileType* gif) {
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof kLoopApplication - 1, kLoopApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, static_cast<int>(kLoopForEver.size()), kLoopForEver.data()) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Each picture covers the whole screen, so the one before it never shows through.
bool putFrame(GifFileType* gif, const GifShape& shape, const GifFrame& frame) {
    if (frame.pixels.size() != static_cast<std::size_t>(shape.width) * shape.height) return false;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = frame.delayHundredths;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> extension{};
    std::size_t length = EGifGCBToExtension(&control, extension.data());
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension.data()) != GIF_OK)
        return false;
    if (EGifPutImageDesc(gif, 0, 0, shape.width, shape.height, false, nullptr) != GIF_OK) return false;
    // The encoder masks the line it is given in place, so it gets a copy of each row.
    std::vector<GifPixelType> row(static_cast<std::size_t>(shape.width));
    for (int y = 0; y < shape.height; ++y) {
        auto start = frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * shape.width;
        std::copy(start, start + shape.width, row.begin());
        if (EGifPutLine(gif, row.data(), shape.width) != GIF_OK) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> encodeGifAnimation(std::span<const GifFrame> frames, int width, int height,
                                              std::span<const Rgb> palette) {
    if (frames.empty()) return std::nullopt;
    const GifShape shape{width, height, palette};
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendToString, &error);
    if (gif == nullptr) return std::nullopt;
    EGifSetGifVersion(gif, true);  // the delays and the loop need GIF89a
    bool written = putScreen(gif, shape) && putLoop(gif);
    for (const GifFrame& frame : frames) written = written && putFrame(gif, shape, frame);
    if (EGifCloseFile(gif, &error) != GIF_OK) written = false;
    if (!written) return std::nullopt;
    return bytes;
}

}  // namespace nimbra
