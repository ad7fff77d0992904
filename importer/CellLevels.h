#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

namespace nimbra {

// The area an /L item can hold, in tenths of a degree: latitude 0.0-99.9 north, longitude
// 50.0-149.9 west.
inline constexpr int kItemLatitudeCells = 1000;
inline constexpr int kItemLongitudeFirstTenths = 500;
inline constexpr int kItemLongitudeCells = 1000;

// One 0.1-degree cell of that area.
struct ItemCell {
    int latitudeTenths = 0;       // 0-999, degrees north
    int longitudeWestTenths = 0;  // 500-1499, degrees west
};

// The cell of a place given in tenths (north, west), or nothing outside the area. A
// longitude of up to a full turn either way is taken as the same meridian within one
// turn (-275.5 west is 84.5 west); beyond that it is no longitude of the area.
std::optional<ItemCell> itemCellOf(std::int64_t latitudeTenths, std::int64_t longitudeWestTenths);

// The highest level found in each cell of the area where any point fell, by the cell's
// key (latitude tenths * 1000 + longitude tenths beyond 50 degrees), so that a larger key
// lies further north, or as far north and further west.
struct CellLevels {
    std::unordered_map<std::uint32_t, std::int8_t> levels;
};

void recordLevel(CellLevels& cells, ItemCell cell, int level);

// Every cell with a level, north to south and west to east in each row, as `visit(cell,
// level)`.
void forEachLevel(const CellLevels& cells, const std::function<void(ItemCell cell, int level)>& visit);

}  // namespace nimbra
