#pragma once

#include <optional>
#include <string>

#include "displays/terminal/TerminalCapabilities.h"
#include "displays/terminal/TerminalFrame.h"

namespace nimbra {

// Turns frames into the bytes that bring the terminal from what it shows to what is
// wanted, sending only the cells that changed. It keeps its own copy of what the
// terminal shows, the colours last set and where the terminal's cursor stands.
class FrameWriter {
public:
    explicit FrameWriter(ColourDepth depth) : depth_(depth) {}

    // Appends the bytes for `wanted` to `out`; returns true when any cell was sent.
    bool update(const TerminalFrame& wanted, std::string& out);

    // What the terminal shows is no longer known (a resize, another program ran, an
    // image was drawn over the cells): the next update clears the screen and sends all.
    void invalidate();

private:
    struct Pen {
        int foreground, background;
        bool blink;
        friend bool operator==(const Pen&, const Pen&) = default;
    };

    ColourDepth depth_;
    std::optional<TerminalFrame> shown_;
    std::optional<Pen> pen_;
};

// Appends the cursor-position sequence for the 0-based `row` and `column`.
void appendCursorPosition(std::string& out, int row, int column);

}  // namespace nimbra
