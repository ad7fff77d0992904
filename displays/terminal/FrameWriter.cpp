/*
 * Compares the wanted frame with the last one sent and appends escape sequences and characters for
 * the cells that differ. Frame and pen are remembered between updates, so other output that
 * changes the screen or its colours calls for invalidate before the next update.
 */
#include "displays/terminal/FrameWriter.h"

#include "displays/terminal/TerminalColours.h"
#include "machine/Cp437.h"

namespace nimbra {

void appendCursorPosition(std::string& out, int row, int column) {
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

void FrameWriter::invalidate() {
    shown_.reset();
    pen_.reset();
}

bool FrameWriter::update(const TerminalFrame& wanted, std::string& out) {
    bool everything = !shown_ || shown_->columns != wanted.columns || shown_->rows != wanted.rows;
    if (everything) {
        // The pen is forgotten along with this reset, so the first cell sets its colours again.
        out += "\x1b[0m\x1b[2J";
        pen_.reset();
    }
    bool sent = false;
    // The column the terminal's cursor stands at in `cursorRow`; unknown after the last
    // column of a row was written, where the terminal waits to wrap.
    int cursorRow = -1, cursorColumn = -1;
    for (int row = 0; row < wanted.rows; ++row) {
        for (int column = 0; column < wanted.columns; ++column) {
            const TerminalCell& cell = wanted.at(row, column);
            if (!everything && shown_->at(row, column) == cell) continue;
            // Neighbouring cells need no positioning: changes at columns 3, 4 and 9 of a row send
            // a position for 3 and for 9 only.
            if (cursorRow != row || cursorColumn != column) appendCursorPosition(out, row, column);
            Pen pen{cell.foreground, cell.background, cell.blink};
            if (pen_ != pen) {
                appendRendition(out, pen.foreground, pen.background, pen.blink, depth_);
                pen_ = pen;
            }
            out += utf8Of(cell.character);
            cursorRow = row;
            cursorColumn = column + 1 < wanted.columns ? column + 1 : -1;
            sent = true;
        }
    }
    // Recorded as shown before the caller has sent `out`, so those bytes must reach the terminal
    // or the next update leaves out cells it lacks.
    shown_ = wanted;
    return sent;
}

}  // namespace nimbra
