#pragma once

#include <string>
#include <vector>

#include "machine/TextScreen.h"

namespace nimbra {

// The window's own screen for a program that needs a terminal when there is none to give
// it: what could not run, the terminal window programs `tried` that did not run it (none
// when none was found), the variable that names a terminal window program, and how to go
// on. Written on page 0 of `screen`, every other cell blank.
void composeNoTerminalNotice(TextScreen& screen, const std::vector<std::string>& argv,
                             const std::vector<std::string>& tried);

}  // namespace nimbra
