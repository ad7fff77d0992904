/*
 * Turns a picture of colour numbers into one sixel string that a terminal can draw. After the
 * header and the colour registers, the picture is taken in bands of six rows. Each band first
 * gathers one line of sixels per colour, then writes out the lines of the colours that occur in
 * it, laid over one another.
 */
#include "displays/terminal/SixelEncoder.h"

#include <array>

#include "machine/StandardColours.h"

namespace nimbra {
namespace {

constexpr int kColours = 16;
constexpr int kBandRows = 6;
constexpr int kShortestRun = 4;  // a shorter run costs less written out than as "!n"

// Adding 127 rounds to the nearest percent: level 85 gives 8627 / 255 = 33, level 170 gives 17127
// / 255 = 67.
int percentOf(unsigned char level) { return (level * 100 + 127) / 255; }

void appendRegisters(std::string& out) {
    for (int colour = 0; colour < kColours; ++colour) {
        const Rgb& rgb = kStandardPalette[colour];
        out += '#' + std::to_string(colour) + ";2;" + std::to_string(percentOf(rgb.red)) + ';' +
               std::to_string(percentOf(rgb.green)) + ';' + std::to_string(percentOf(rgb.blue));
    }
}

void appendRun(std::string& out, char sixel, int length) {
    if (length >= kShortestRun) {
        out += '!' + std::to_string(length) + sixel;
    } else {
        out.append(static_cast<std::size_t>(length), sixel);
    }
}

// The sixels of one colour across one band, trailing empty sixels left out.
void appendColourLine(std::string& out, const std::string& sixels) {
    // Only colours present in the band come here, so a sixel other than '?' is found and end is a
    // valid index.
    std::size_t end = sixels.find_last_not_of('?');
    for (std::size_t start = 0; start <= end;) {
        std::size_t next = sixels.find_first_not_of(sixels[start], start);
        std::size_t stop = next == std::string::npos || next > end + 1 ? end + 1 : next;
        appendRun(out, sixels[start], static_cast<int>(stop - start));
        start = stop;
    }
}

}  // namespace

std::string encodeSixel(std::span<const std::uint8_t> pixels, int width, int height) {
    std::string out = "\x1bPq\"1;1;" + std::to_string(width) + ';' + std::to_string(height);
    appendRegisters(out);
    std::array<std::string, kColours> lines;
    for (int top = 0; top < height; top += kBandRows) {
        std::array<bool, kColours> present{};
        for (std::string& line : lines) line.assign(static_cast<std::size_t>(width), '?');
        for (int row = top; row < top + kBandRows && row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                int colour = pixels[static_cast<std::size_t>(row * width + x)] & 15;
                char& sixel = lines[static_cast<std::size_t>(colour)][static_cast<std::size_t>(x)];
                // Each pixel is visited once, so adding its bit to '?' sets it: a colour in rows 0
                // and 2 of a band gives 63 + 1 + 4 = 68, 'D'.
                sixel = static_cast<char>(sixel + (1 << (row - top)));
                present[static_cast<std::size_t>(colour)] = true;
            }
        }
        if (top > 0) out += '-';
        bool first = true;
        for (int colour = 0; colour < kColours; ++colour) {
            if (!present[static_cast<std::size_t>(colour)]) continue;
            // '$' goes back to the left edge of the same band, where the next colour starts.
            if (!first) out += '$';
            out += '#' + std::to_string(colour);
            appendColourLine(out, lines[static_cast<std::size_t>(colour)]);
            first = false;
        }
    }
    out += "\x1b\\";
    return out;
}

}  // namespace nimbra
