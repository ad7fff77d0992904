#pragma once

namespace nimbra {

// Thrown to end the program run with a status; caught where the run began, so that
// everything on the way (the terminal above all) is put back in order.
struct ProgramEnd {
    int status = 0;
};

}  // namespace nimbra
