#include "importer/CellLevels.h"

namespace nimbra {

namespace {

constexpr std::int64_t kTurnTenths = 3600;

std::size_t indexOf(ItemCell cell) {
    return static_cast<std::size_t>(cell.latitudeTenths * kItemLongitudeCells + cell.longitudeWestTenths -
                                    kItemLongitudeFirstTenths);
}

}  // namespace

std::optional<ItemCell> itemCellOf(std::int64_t latitudeTenths, std::int64_t longitudeWestTenths) {
    if (latitudeTenths < 0 || latitudeTenths >= kItemLatitudeCells) return std::nullopt;
    if (longitudeWestTenths < -kTurnTenths || longitudeWestTenths > kTurnTenths) return std::nullopt;
    std::int64_t longitude = (longitudeWestTenths + kTurnTenths) % kTurnTenths;
    if (longitude < kItemLongitudeFirstTenths || longitude >= kItemLongitudeFirstTenths + kItemLongitudeCells)
        return std::nullopt;
    return ItemCell{static_cast<int>(latitudeTenths), static_cast<int>(longitude)};
}

void recordLevel(CellLevels& cells, ItemCell cell, int level) {
    std::int8_t& held = cells.levels[indexOf(cell)];
    if (held < 0) ++cells.filled;
    if (level > held) held = static_cast<std::int8_t>(level);
}

}  // namespace nimbra
