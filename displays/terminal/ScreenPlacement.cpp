/*
 * Centres the screen by halving the spare cells; an odd one falls right or below.
 */
#include "displays/terminal/ScreenPlacement.h"

#include <algorithm>

#include "machine/TextScreen.h"

namespace nimbra {

ScreenOrigin screenOrigin(int columns, int rows) {
    return {std::max(0, (rows - kTextRows) / 2), std::max(0, (columns - kTextColumns) / 2)};
}

}  // namespace nimbra
