#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/Keyboard.h"
#include "machine/MouseDriver.h"

namespace nimbra {

// One input step of a headless script.
struct ScriptStep {
    enum class Kind { keys, move, click, press, release, wheel, wait, snap, snapWaits };
    Kind kind = Kind::keys;
    int lineNumber = 0;
    std::vector<KeyEvent> keys;  // keys: typed one after another
    int row = 0, column = 0;     // move, and click with a place (0 when none)
    MouseButton button = MouseButton::left;
    int ticks = 0;               // wait
    int notches = 0;             // wheel: down positive, up negative
    std::string name;            // snap
    bool on = false;             // snapWaits: snapshots of timed waits on or off
    std::string source;          // the line as written, blanks before it dropped
};

// Reads a script: one step a line, blank lines and lines starting with '#' ignored.
// False, with "script line N: ..." in `error`, at the first line that is not a step.
bool parseScript(std::string_view text, std::vector<ScriptStep>& steps, std::string& error);
// Reads line `lineNumber` of a script, adding its step, if it holds one, to `steps`;
// false, with the message, when it is not a step.
bool parseScriptLine(std::string_view line, int lineNumber, std::vector<ScriptStep>& steps, std::string& error);

// The key a name stands for in a `key` step (Enter, Esc, Up, F1, ... or one character).
bool keyNamed(std::string_view name, KeyEvent& key);

}  // namespace nimbra
