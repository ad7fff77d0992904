/*
 * Turns a GIF file into plain RGB values for tests to compare, with giflib doing the parsing. The
 * whole file is slurped first, then the canvas size and shared palette are copied, then each
 * picture with its pixels looked up in a colour map. The handle stays open until everything is
 * copied, and each way out after a successful open closes it.
 */
#include "GifDecoding.h"

#include <gif_lib.h>

#include <string>

namespace nimbra::testing {

std::optional<DecodedGif> decodeGif(const std::filesystem::path& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) return std::nullopt;
    if (DGifSlurp(gif) != GIF_OK || gif->SColorMap == nullptr) {
        DGifCloseFile(gif, &error);
        return std::nullopt;
    }
    DecodedGif decoded;
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
        const GifColorType& colour = gif->SColorMap->Colors[i];
        decoded.palette.push_back({colour.Red, colour.Green, colour.Blue});
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // The loop extension spans two consecutive blocks, the name and then its data, so the
        // search stops one short of the last. Data bytes 1, 0, 0 are a loop count of zero, which
        // means repeating without end.
        for (int block = 0; block + 1 < image.ExtensionBlockCount; ++block) {
            const ExtensionBlock& application = image.ExtensionBlocks[block];
            const ExtensionBlock& data = image.ExtensionBlocks[block + 1];
            if (application.Function == APPLICATION_EXT_FUNC_CODE && application.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(application.Bytes), 11) == "NETSCAPE2.0" &&
                data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0)
                decoded.loopsForEver = true;
        }
        const GifImageDesc& place = image.ImageDesc;
        // A picture's own colour map takes precedence over the shared one.
        const ColorMapObject* map = place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap;
        DecodedGif::Picture picture{place.Left, place.Top, place.Width, place.Height, {}, -1};
        for (int p = 0; p < place.Width * place.Height; ++p) {
            const GifColorType& colour = map->Colors[image.RasterBits[p]];
            picture.pixels.push_back({colour.Red, colour.Green, colour.Blue});
        }
        GraphicsControlBlock control;
        // Without a graphics control block the delay stays at -1, distinct from a stored delay of
        // 0.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) picture.delayHundredths = control.DelayTime;
        decoded.pictures.push_back(std::move(picture));
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

}  // namespace nimbra::testing
