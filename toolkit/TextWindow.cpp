/*
 * Draws bordered boxes on a text page, with an optional title, shadow and growth from the centre.
 * windowFrames first works out the frames; drawWindow then has drawFrame build the lines of each
 * in turn, later frames over earlier ones. Everything drawn goes through writeClipped, which cuts
 * it to the screen. Frames hold inside coordinates, so the border lies one cell further out on
 * each side.
 */
#include "toolkit/TextWindow.h"

#include <algorithm>
#include <string>

#include "toolkit/DirectWrite.h"

namespace nimbra {

const std::array<BorderStyle, 5> kBorderStyles = {{
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // 0: blanks
    {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9},  // 1: single line
    {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC},  // 2: double line
    {0xD6, 0xC4, 0xB7, 0xBA, 0xD3, 0xBD},  // 3: double sides, single top and bottom
    {0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xBE},  // 4: single sides, double top and bottom
}};

namespace {

constexpr int kShadowColumns = 2;

// Effects 1 only grows, 2 only adds the shadow and 3 does both.
bool growing(const TextWindow& window) { return (window.effects & 1) != 0; }
bool shadowed(const TextWindow& window) { return window.effects >= 2; }

std::string lineOf(std::uint8_t first, std::uint8_t middle, std::uint8_t last, int insideColumns) {
    std::string line(insideColumns + 2, static_cast<char>(middle));
    line.front() = static_cast<char>(first);
    line.back() = static_cast<char>(last);
    return line;
}

// Writes the part of a line that falls on the 80 x 25 screen; the rest is dropped, so a
// box partly off the screen never wraps into the neighbouring rows.
void writeClipped(Machine& machine, const std::string& line, int row, int column, std::uint8_t attribute, int page) {
    if (row < 1 || row > kTextRows) return;
    int first = std::max(column, 1);
    int last = std::min(column + static_cast<int>(line.size()) - 1, kTextColumns);
    if (first > last) return;
    // A 10-character line at column -1 runs to column 8: its first two characters are skipped and
    // eight are written from column 1.
    writeText(machine, std::string_view(line).substr(first - column, last - first + 1), row, first, attribute, page);
}

void drawFrame(Machine& machine, const TextWindow& window, const WindowFrame& frame) {
    const BorderStyle& style = borderStyleOf(window.borderStyle);
    int width = frame.right - frame.left + 1;
    std::uint8_t attribute = packAttribute(window.foreground, window.background);

    std::string topLine = lineOf(style.topLeft, style.horizontal, style.topRight, width);
    // The title and its two brackets must be narrower than the inside, so a width of 10 takes at
    // most 7 characters; a longer title is left out, not cut.
    if (!window.title.empty() && static_cast<int>(window.title.size()) + 2 < width)
        topLine.replace(1, window.title.size() + 2, "[" + window.title + "]");
    std::string middleLine = lineOf(style.vertical, ' ', style.vertical, width);
    std::string bottomLine = lineOf(style.bottomLeft, style.horizontal, style.bottomRight, width);

    int column = frame.left - 1;
    writeClipped(machine, topLine, frame.top - 1, column, attribute, window.page);
    for (int row = frame.top; row <= frame.bottom; ++row)
        writeClipped(machine, middleLine, row, column, attribute, window.page);
    writeClipped(machine, bottomLine, frame.bottom + 1, column, attribute, window.page);

    if (!shadowed(window)) return;
    // The shadow: the box moved two columns left and one row down, black on its colour.
    auto shadow = static_cast<std::uint8_t>(window.foreground & 15);
    // Only the part the box leaves uncovered is written: two columns at the left and the row
    // below.
    int shadowColumn = frame.left - 1 - kShadowColumns;
    for (int row = frame.top; row <= frame.bottom + 1; ++row)
        writeClipped(machine, std::string(kShadowColumns, ' '), row, shadowColumn, shadow, window.page);
    writeClipped(machine, std::string(width + 2, ' '), frame.bottom + 2, shadowColumn, shadow, window.page);
}

// One step of the growth towards the target edge: columns by kGrowStepColumns, rows by one.
int stepTowards(int current, int target, int step) {
    // Stopping at the target lets the loop in windowFrames end: steps of 3 over a distance of 5
    // would otherwise jump past it.
    if (current > target) return std::max(current - step, target);
    if (current < target) return std::min(current + step, target);
    return current;
}

}  // namespace

const BorderStyle& borderStyleOf(int style) {
    return kBorderStyles[std::clamp(style, 0, static_cast<int>(kBorderStyles.size()) - 1)];
}

std::vector<WindowFrame> windowFrames(const TextWindow& window) {
    WindowFrame target{window.left, window.top, std::min(window.right, window.left + kMaxInsideColumns - 1),
                       window.bottom};
    // Beyond this check the inside has at least one column and one row, so lineOf never gets a
    // negative width.
    if (target.right < target.left || target.bottom < target.top) return {};
    if (!growing(window)) return {target};

    int halfColumns = (target.right - target.left) / 2;
    int halfRows = (target.bottom - target.top) / 2;
    WindowFrame current{target.left + halfColumns, target.top + halfRows, target.right - halfColumns,
                        target.bottom - halfRows};
    std::vector<WindowFrame> frames;
    // Columns 10-20 and rows 5-9 start from column 15, row 7 and give two frames: columns 12-18
    // with rows 6-8, then the full size. The test comes after the step, so a window that starts at
    // its full size still gets one frame.
    do {
        current.left = stepTowards(current.left, target.left, kGrowStepColumns);
        current.right = stepTowards(current.right, target.right, kGrowStepColumns);
        current.top = stepTowards(current.top, target.top, 1);
        current.bottom = stepTowards(current.bottom, target.bottom, 1);
        frames.push_back(current);
    } while (current != target);
    return frames;
}

void drawWindow(Machine& machine, const TextWindow& window) {
    for (const WindowFrame& frame : windowFrames(window)) drawFrame(machine, window, frame);
}

}  // namespace nimbra
