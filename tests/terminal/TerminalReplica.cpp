/*
 * Interprets the bytes a terminal display sends and keeps the resulting screen as a grid of cells
 * that tests can read back. Bytes enter through feed, a state machine that prints plain characters
 * at once and collects each escape sequence until its end, then hands it to controlSequence or
 * applicationCommand or stores it as a sixel image. Cursor, colours, blink and the pending wrap
 * are shared by these steps, so the order of the bytes decides what each cell holds. Input that is
 * not understood goes into a list of unknowns instead of stopping the run.
 */
#include "TerminalReplica.h"

#include <algorithm>
#include <sstream>

namespace nimbra::testing {
namespace {

// The standard colour of each ANSI colour number (the two orders of red, green and blue).
constexpr int kStandardOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Rgb {
    int red, green, blue;
};
// The index is the standard colour number. Number 6 is brown, with green at 0x55, so a 24-bit
// 0xAA, 0xAA, 0x00 matches no entry.
constexpr Rgb kEgaColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// -2 for a 24-bit colour that is none of the 16.
int standardOfRgb(int red, int green, int blue) {
    for (int colour = 0; colour < 16; ++colour) {
        if (kEgaColours[colour].red == red && kEgaColours[colour].green == green && kEgaColours[colour].blue == blue) {
            return colour;
        }
    }
    return -2;
}

// An empty field counts as 0, but empty text gives no numbers and a trailing semicolon adds none:
// ";5" gives 0 and 5, "5;" gives only 5. std::stoi throws on a field that does not start with a
// number, so a leading '?' must be cut off first.
std::vector<int> numbersOf(const std::string& text) {
    std::vector<int> numbers;
    std::stringstream stream(text);
    std::string field;
    while (std::getline(stream, field, ';')) numbers.push_back(field.empty() ? 0 : std::stoi(field));
    return numbers;
}

}  // namespace

// Cells lie row after row, so a cell's index is row * columns + column. Mode 25 is the visible
// cursor.
TerminalReplica::TerminalReplica(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)), modes_{25} {}

std::u32string TerminalReplica::rowText(int row) const {
    std::u32string text;
    for (int column = 0; column < columns_; ++column) text += at(row, column).character;
    return text;
}

// Blanks take the colours in force, not the defaults, so a background set before the erase fills
// the screen. The cursor stays where it is.
void TerminalReplica::clear() {
    for (ReplicaCell& cell : cells_) cell = ReplicaCell{U' ', foreground_, background_, false};
}

// Wrapping is put off until the next character. In 80 columns the character for column 79 leaves
// the cursor there with pendingWrap_ set, and only the one after it moves to column 0 of the next
// row. The bottom right cell can therefore be filled without a scroll being reported.
void TerminalReplica::print(char32_t character) {
    if (pendingWrap_) {
        pendingWrap_ = false;
        cursorColumn = 0;
        if (++cursorRow >= rows_) {
            // Rows are not moved up here: the event is recorded and printing goes on over the
            // bottom row.
            unknown.push_back("scrolled past the bottom row");
            cursorRow = rows_ - 1;
        }
    }
    cells_[static_cast<std::size_t>(cursorRow * columns_ + cursorColumn)] =
        ReplicaCell{character, foreground_, background_, blink_};
    if (cursorColumn + 1 < columns_) {
        ++cursorColumn;
    } else {
        pendingWrap_ = true;
    }
}

void TerminalReplica::rendition(const std::string& parameters) {
    std::vector<int> numbers = numbersOf(parameters);
    // A rendition without parameters means a reset, the same as 0.
    if (numbers.empty()) numbers.push_back(0);
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        int number = numbers[index];
        if (number == 0) {
            foreground_ = background_ = -1;
            blink_ = false;
        } else if (number == 5) {
            blink_ = true;
        } else if (number == 25) {
            blink_ = false;
        } else if (number >= 30 && number <= 37) {
            // ANSI and the standard order swap red and blue: 31 gives entry 1, which is standard
            // 4, and 93 gives entry 3 plus 8, which is 14.
            foreground_ = kStandardOfAnsi[number - 30];
        } else if (number >= 90 && number <= 97) {
            foreground_ = kStandardOfAnsi[number - 90] + 8;
        } else if (number >= 40 && number <= 47) {
            background_ = kStandardOfAnsi[number - 40];
        } else if (number >= 100 && number <= 107) {
            background_ = kStandardOfAnsi[number - 100] + 8;
        } else if ((number == 38 || number == 48) && index + 4 < numbers.size() && numbers[index + 1] == 2) {
            // The 24-bit form takes five numbers: 48;2;0;0;170 sets the background to standard
            // colour 1.
            int colour = standardOfRgb(numbers[index + 2], numbers[index + 3], numbers[index + 4]);
            (number == 38 ? foreground_ : background_) = colour;
            // Skips the 2 and the three colour parts, which would otherwise be read as renditions
            // of their own; the loop steps over the 38 or 48.
            index += 4;
        } else {
            unknown.push_back("rendition " + std::to_string(number));
        }
    }
}

// The body is never empty, because feed appends the final byte before it calls this.
void TerminalReplica::controlSequence(const std::string& body) {
    char final = body.back();
    std::string parameters = body.substr(0, body.size() - 1);
    bool privateMode = !parameters.empty() && parameters[0] == '?';
    if (final == 'H' && !privateMode) {
        std::vector<int> numbers = numbersOf(parameters);
        // Positions arrive 1-based, and a missing or zero number means the first row or column:
        // "3;5H" gives row 2, column 4, and a bare "H" gives 0, 0.
        cursorRow = numbers.size() > 0 && numbers[0] > 0 ? numbers[0] - 1 : 0;
        cursorColumn = numbers.size() > 1 && numbers[1] > 0 ? numbers[1] - 1 : 0;
        // Without this, a character printed after the move would still wrap to the next row.
        pendingWrap_ = false;
    } else if (final == 'J' && parameters == "2") {
        clear();
    } else if (final == 'K' && (parameters.empty() || parameters == "0")) {
        // Erase from the cursor to the end of its row.
        auto rowStart = cells_.begin() + static_cast<std::ptrdiff_t>(cursorRow) * columns_;
        std::fill(rowStart + cursorColumn, rowStart + columns_, ReplicaCell{U' ', foreground_, background_, false});
    } else if (final == 'm' && !privateMode) {
        rendition(parameters);
    } else if ((final == 'h' || final == 'l') && privateMode) {
        for (int mode : numbersOf(parameters.substr(1))) {
            if (final == 'h') {
                // The mode is tested before it is inserted, so the cells are cleared on entering
                // the alternate screen but not when the mode is set again. Leaving it keeps the
                // cells as they are.
                if (mode == 1049 && !modeSet(1049)) clear();
                modes_.insert(mode);
            } else {
                modes_.erase(mode);
            }
        }
    } else if (final == 'c' && parameters.empty()) {
        ++deviceAttributeQueries;
    } else if (final == 'S' && parameters == "?2;1") {
        ++sixelGeometryQueries;
    } else {
        unknown.push_back("CSI " + body);
    }
}

void TerminalReplica::applicationCommand(const std::string& body) {
    if (body.empty() || body[0] != 'G') {
        unknown.push_back("APC " + body);
        return;
    }
    std::size_t split = body.find(';');
    // For "Ga=T,f=24;AAAA" the semicolon is at 9, so the keys are the 8 characters "a=T,f=24" and
    // the payload is "AAAA". Without a semicolon the payload is empty.
    KittyCommand command{body.substr(1, split == std::string::npos ? std::string::npos : split - 1),
                         split == std::string::npos ? "" : body.substr(split + 1), cursorRow, cursorColumn};
    // Queries are only counted, so kittyCommands holds none of them.
    if (command.keys.find("a=q") != std::string::npos) {
        ++kittyGraphicsQueries;
        return;
    }
    kittyCommands.push_back(command);
}

// The state and the partial text live in members, so a sequence or a UTF-8 character may be split
// between two calls.
void TerminalReplica::feed(std::string_view bytes) {
    for (char byte : bytes) {
        auto value = static_cast<unsigned char>(byte);
        switch (state_) {
            case State::ground:
                if (value == 0x1b) {
                    state_ = State::escape;
                } else if (value == 7) {
                    ++bells;
                } else if (value == '\r') {
                    cursorColumn = 0;
                    pendingWrap_ = false;
                } else if (value == '\n') {
                    // A line feed keeps the column, and on the bottom row it changes no cell and
                    // reports nothing.
                    cursorRow = std::min(cursorRow + 1, rows_ - 1);
                    pendingWrap_ = false;
                } else if (value < 0x20) {
                    unknown.push_back("control " + std::to_string(value));
                } else if (value < 0x80) {
                    print(value);
                } else {
                    utf8_ += byte;
                    auto lead = static_cast<unsigned char>(utf8_[0]);
                    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
                    if (utf8_.size() == length) {
                        // The mask keeps the lead byte's data bits. For E2 96 88 the length is 3
                        // and the mask 0x0F, giving 2, then 0x96, then 0x2588.
                        char32_t character = lead & (0x7F >> length);
                        for (std::size_t index = 1; index < length; ++index) {
                            character = (character << 6) | (static_cast<unsigned char>(utf8_[index]) & 0x3F);
                        }
                        utf8_.clear();
                        print(character);
                    }
                }
                break;
            case State::escape:
                sequence_.clear();
                if (byte == '[') {
                    state_ = State::controlSequence;
                } else if (byte == 'P') {
                    state_ = State::deviceControl;
                } else if (byte == '_') {
                    state_ = State::command;
                } else {
                    unknown.push_back(std::string("ESC ") + byte);
                    state_ = State::ground;
                }
                break;
            case State::controlSequence:
                sequence_ += byte;
                // Digits, ';' and '?' all lie below 0x40, so the first byte in this range ends the
                // sequence.
                if (value >= 0x40 && value <= 0x7E) {
                    controlSequence(sequence_);
                    state_ = State::ground;
                }
                break;
            case State::deviceControl:
                if (value == 0x1b) {
                    state_ = State::deviceControlEscape;
                } else {
                    sequence_ += byte;
                }
                break;
            case State::command:
                if (value == 0x1b) {
                    state_ = State::commandEscape;
                } else {
                    sequence_ += byte;
                }
                break;
            case State::commandEscape:
                if (byte == '\\') {
                    applicationCommand(sequence_);
                } else {
                    unknown.push_back("escape inside an application command");
                }
                state_ = State::ground;
                break;
            case State::deviceControlEscape:
                if (byte == '\\') {
                    // The introducer and the terminator were consumed by the state changes, so
                    // both are put back to store the whole string.
                    sixelImages.push_back("\x1bP" + sequence_ + "\x1b\\");
                } else {
                    unknown.push_back("escape inside a device control string");
                }
                state_ = State::ground;
                break;
        }
    }
}

}  // namespace nimbra::testing
