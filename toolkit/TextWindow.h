#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/Machine.h"

namespace nimbra {

// A bordered box; the coordinates are those of its inside.
struct TextWindow {
    int left = 1;
    int top = 1;
    int right = 1;
    int bottom = 1;
    std::string title;
    int borderStyle = 0;  // 0-4, above 3 draws style 4
    int effects = 0;      // bit 0 grows from the centre; 2 or more adds the shadow
    int foreground = 7;   // 16 and above blink
    int background = 0;
    int page = 0;
};

struct BorderStyle {
    std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};
extern const std::array<BorderStyle, 5> kBorderStyles;
// The row of kBorderStyles a style number draws: any value above 3 draws style 4.
const BorderStyle& borderStyleOf(int style);
inline constexpr int kGrowStepColumns = 3;
inline constexpr int kMaxInsideColumns = 78;  // a box is built in lines of 80 characters

void drawWindow(Machine& machine, const TextWindow& window);

// The inside of one frame that drawWindow draws.
struct WindowFrame {
    int left, top, right, bottom;
    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};
// Every frame drawWindow draws, in order: the final size alone for a plain window, the
// steps from the centre out to the final size for a growing one. The inside is at most
// 78 columns wide; a window with no inside draws nothing.
std::vector<WindowFrame> windowFrames(const TextWindow& window);

}  // namespace nimbra
