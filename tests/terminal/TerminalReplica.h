#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nimbra::testing {

// One cell as a terminal would show it: the character and the standard colour
// numbers read back from the renditions (-1 while the terminal's default is in force).
struct ReplicaCell {
    char32_t character = U' ';
    int foreground = -1;
    int background = -1;
    bool blink = false;
};

// A small terminal that understands the sequences the terminal display sends (cursor
// position, clear, renditions in 16 or 24-bit colour, private modes, the device
// attributes query, the graphics queries, the bell, sixel images, kitty graphics
// commands, and the line ends a program run in between prints) and keeps what they show,
// so a test can read back the screen. Anything else it meets is listed in `unknown`.
// Like a terminal, it starts with the cursor shown.
class TerminalReplica {
public:
    TerminalReplica(int columns, int rows);

    void feed(std::string_view bytes);

    const ReplicaCell& at(int row, int column) const { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    std::u32string rowText(int row) const;
    bool modeSet(int mode) const { return modes_.count(mode) != 0; }  // private modes (?n h)

    int cursorRow = 0, cursorColumn = 0;  // 0-based
    int bells = 0;
    int deviceAttributeQueries = 0;
    int sixelGeometryQueries = 0;
    int kittyGraphicsQueries = 0;
    std::vector<std::string> sixelImages;  // the whole device control strings
    // A kitty graphics command: its keys ("a=T,f=24,..."), its payload, and the cell
    // (0-based) the cursor stood in.
    struct KittyCommand {
        std::string keys, payload;
        int row = 0, column = 0;
    };
    std::vector<KittyCommand> kittyCommands;
    std::vector<std::string> unknown;

private:
    enum class State { ground, escape, controlSequence, deviceControl, deviceControlEscape, command, commandEscape };

    void print(char32_t character);
    void controlSequence(const std::string& body);
    void rendition(const std::string& parameters);
    void clear();
    void applicationCommand(const std::string& body);

    int columns_, rows_;
    std::vector<ReplicaCell> cells_;
    std::set<int> modes_;
    State state_ = State::ground;
    std::string sequence_;
    std::string utf8_;
    bool pendingWrap_ = false;
    int foreground_ = -1, background_ = -1;
    bool blink_ = false;
};

}  // namespace nimbra::testing
