#pragma once

#include <string>

#include "common/MenuTable.h"
#include "common/ParameterRecord.h"
#include "machine/Machine.h"
#include "toolkit/DirectorySearch.h"
#include "toolkit/OnScreenClock.h"
#include "toolkit/PopupMenu.h"

namespace nimbra {

// What every program of the package keeps for its whole run: the machine it runs on,
// its parameters and menus, and one of each toolkit state.
struct ProgramState {
    explicit ProgramState(Machine& m) : machine(m) {}

    Machine& machine;
    ParameterRecord parameters;
    MenuTable menus;
    PopupMenuState popup;
    ClockState clock;
    SearchArea search;
    bool mousePresent = false;
    std::string frameNameMap;  // 256 characters: every code to itself but '0' to '?'
};

}  // namespace nimbra
