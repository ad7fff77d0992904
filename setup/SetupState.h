#pragma once

#include <cstdint>
#include <string_view>

#include "common/ProgramState.h"
#include "machine/Keyboard.h"
#include "machine/StandardColours.h"
#include "setup/ParameterText.h"

namespace nimbra {

// The keyboard toggles while data is typed (Caps Lock and Num Lock) and otherwise.
inline constexpr std::uint8_t kEntryLocks = kCapsLock | kNumLock;
inline constexpr std::uint8_t kNoLocks = 0;

// Everything the configuration program keeps for its run: the program state it shares
// with the other programs (the machine, its menu table, the pop-up menu, the mouse), the
// working copy of the parameter record and whether a parameter file was read at start.
struct SetupState {
    explicit SetupState(Machine& machine) : program(machine) {}

    Machine& machine() { return program.machine; }

    ProgramState program;
    ParameterText text;
    bool parameterFileFound = false;
    bool parameterFileUnreadable = false;  // there, but it could not be read
};

// Whether a question offers a field's value as the default that Enter keeps: only when a
// parameter file was read and the field holds a value (one that failed its check when
// read was emptied, so it is asked as on a first run).
inline bool offersDefault(const SetupState& state, std::string_view field) {
    return state.parameterFileFound && !field.empty();
}

}  // namespace nimbra
