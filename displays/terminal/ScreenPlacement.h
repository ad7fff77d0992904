#pragma once

namespace nimbra {

// Where the 80 x 25 screen stands in a terminal of `columns` x `rows` cells (at least
// that large): centred, as a 0-based row and column of its top-left cell.
struct ScreenOrigin {
    int row = 0, column = 0;
};

ScreenOrigin screenOrigin(int columns, int rows);

}  // namespace nimbra
