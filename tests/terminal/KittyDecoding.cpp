/*
 * Rebuilds the pictures carried by a list of kitty graphics commands. decodeKittyCommands goes
 * through the commands in order, keeps the keys of a transmission's first command and joins the
 * payloads until a command without m=1 ends it. pictureOf then turns the joined text from base64
 * into zlib data, that into RGB and that into colour numbers. A failure at one of these stages
 * leaves the whole run without a value.
 */
#include "KittyDecoding.h"

#include <zlib.h>

#include <map>

namespace nimbra::testing {
namespace {

// Red, green and blue by colour number. Colour 6 has green at 85 where the pattern of its
// neighbours would give 170.
constexpr int kLevels[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

// Wants an exact match and does not look for the nearest colour. pictureOf stores the -1 like a
// colour number, so a wrong shade shows up in the picture instead of rejecting it.
int standardColourOf(int red, int green, int blue) {
    for (int colour = 0; colour < 16; ++colour)
        if (kLevels[colour][0] == red && kLevels[colour][1] == green && kLevels[colour][2] == blue) return colour;
    return -1;
}

// "a=T,f=24" gives a to T and f to 24. A piece without an equals sign is skipped, and a repeated
// key keeps its last value.
std::map<std::string, std::string> keysOf(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(',', start);
        std::string pair = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::size_t equals = pair.find('=');
        if (equals != std::string::npos) keys[pair.substr(0, equals)] = pair.substr(equals + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return keys;
}

// A missing key counts as 0, so a command may leave out the offsets X and Y.
int numberOf(const std::map<std::string, std::string>& keys, const std::string& key) {
    auto found = keys.find(key);
    return found == keys.end() ? 0 : std::stoi(found->second);
}

// Four digits make 24 bits, or three bytes, and each closing equals sign takes one byte away:
// "TQ==" has digits 19 and 16 and gives the single byte 0x4D.
std::optional<std::string> fromBase64(const std::string& text) {
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); at += 4) {
        unsigned group = 0;
        int padding = 0;
        for (std::size_t digit = 0; digit < 4; ++digit) {
            char c = text[at + digit];
            std::size_t value = kAlphabet.find(c);
            // Padding counts as a zero digit to keep the shifts in step; a digit after padding in
            // the same group is an error.
            if (c == '=') ++padding, value = 0;
            else if (value == std::string::npos || padding > 0) return std::nullopt;
            group = group << 6 | static_cast<unsigned>(value);
        }
        for (int byte = 0; byte < 3 - padding; ++byte) bytes += static_cast<char>(group >> (16 - 8 * byte) & 0xFF);
    }
    return bytes;
}

// Accepts just 24-bit RGB (f=24) compressed with zlib (o=z).
std::optional<DecodedImage> pictureOf(const std::map<std::string, std::string>& keys, const std::string& payload) {
    if (keys.count("f") == 0 || keys.at("f") != "24" || keys.count("o") == 0 || keys.at("o") != "z") return std::nullopt;
    std::optional<std::string> compressed = fromBase64(payload);
    if (!compressed) return std::nullopt;
    DecodedImage picture;
    picture.width = numberOf(keys, "s");
    picture.height = numberOf(keys, "v");
    std::string rgb(static_cast<std::size_t>(picture.width) * picture.height * 3, '\0');
    // Goes in as the room available and comes back as the bytes written. Too much data makes
    // uncompress fail, too little is caught by comparing the sizes.
    uLongf size = rgb.size();
    if (uncompress(reinterpret_cast<Bytef*>(rgb.data()), &size, reinterpret_cast<const Bytef*>(compressed->data()),
                   compressed->size()) != Z_OK || size != rgb.size())
        return std::nullopt;
    // The casts to unsigned char matter: 170 read as a signed char is -86 and would match no
    // colour.
    for (std::size_t at = 0; at < rgb.size(); at += 3)
        picture.colours.push_back(standardColourOf(static_cast<unsigned char>(rgb[at]),
                                                   static_cast<unsigned char>(rgb[at + 1]),
                                                   static_cast<unsigned char>(rgb[at + 2])));
    return picture;
}

}  // namespace

std::optional<KittyDecoding> decodeKittyCommands(const std::vector<TerminalReplica::KittyCommand>& commands) {
    KittyDecoding decoding;
    std::optional<std::map<std::string, std::string>> transmission;
    KittyImage image;
    std::string payload;
    for (const TerminalReplica::KittyCommand& command : commands) {
        std::map<std::string, std::string> keys = keysOf(command.keys);
        if (!transmission) {
            // A deletion empties the screen but keeps the images collected and the highest count.
            if (keys["a"] == "d") {
                decoding.shownAtEnd = 0;
                continue;
            }
            if (keys["a"] != "T") return std::nullopt;
            // Later chunks add payload and their own m; format, size and position come from this
            // first command.
            transmission = keys;
            image.row = command.row, image.column = command.column;
            image.offsetX = numberOf(keys, "X"), image.offsetY = numberOf(keys, "Y");
            payload.clear();
        }
        payload += command.payload;
        if (keys["m"] == "1") continue;
        std::optional<DecodedImage> picture = pictureOf(*transmission, payload);
        if (!picture) return std::nullopt;
        image.picture = *picture;
        decoding.images.push_back(image);
        // Counts the new image before comparing: two images, a deletion and a third leave a
        // maximum of 2 and 1 at the end.
        decoding.mostShownAtOnce = std::max(decoding.mostShownAtOnce, ++decoding.shownAtEnd);
        transmission.reset();
    }
    // The list ended while a transmission still promised more chunks.
    if (transmission) return std::nullopt;
    return decoding;
}

}  // namespace nimbra::testing
