#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/ProgramState.h"

namespace nimbra {

inline constexpr int kClockRow = 25;
inline constexpr int kClockColumn = 68;

// Runs the pop-up menu on menu m of the program's table; the choice, 0 when dismissed.
int showMenu(ProgramState& state, int menu);
// Returns when a key or a mouse button is pressed; the key is thrown away.
void waitKeyOrClick(ProgramState& state);
// What ended a wait for a key, a click or something else.
enum class KeyClickWaitEnd { key, click, other };
// Waits as waitKeyOrClick does, and also until `other` (asked between looks) is true;
// the key that ended it is left in the keyboard buffer.
KeyClickWaitEnd waitKeyClickOr(ProgramState& state, const std::function<bool()>& other);
// The short beep, when beeps are on ("S").
void beepIfEnabled(ProgramState& state);
// Clock off, keyboard locks off, white on black, cleared screen, end of the program.
[[noreturn]] void quitProgram(ProgramState& state);
// The frame name map: every character to itself except '0' to '?'.
std::string buildFrameNameMap();
// The on-screen clock on or off at row 25, column 68 in the clock attribute.
void switchClockOn(ProgramState& state);
void switchClockOff(ProgramState& state);

// Prints at (row, column) in foreground `colour`, the background kept, on the text or the
// graphics screen, whichever the console is on.
void printInColour(Machine& machine, int row, int column, int colour, std::string_view text,
                   LineEnd end = LineEnd::newLine);

}  // namespace nimbra
