/*
 * Maps places to cells, keeps the highest level of each under one integer key, and visits them in
 * a fixed order. The keys can be turned back into cells because itemCellOf lets through only those
 * inside the area.
 */
#include "importer/CellLevels.h"

#include <algorithm>
#include <vector>

namespace nimbra {

namespace {

constexpr std::int64_t kTurnTenths = 3600;

// Latitude 123 and longitude 845 give 123 * 1000 + 845 - 500 = 123345, which cellOf splits into
// 123 and 345 + 500. The longitude part stays below 1000, so no two cells share a key.
std::uint32_t keyOf(ItemCell cell) {
    return static_cast<std::uint32_t>(cell.latitudeTenths * kItemLongitudeCells + cell.longitudeWestTenths -
                                      kItemLongitudeFirstTenths);
}

ItemCell cellOf(std::uint32_t key) {
    int index = static_cast<int>(key);
    return {index / kItemLongitudeCells, index % kItemLongitudeCells + kItemLongitudeFirstTenths};
}

}  // namespace

std::optional<ItemCell> itemCellOf(std::int64_t latitudeTenths, std::int64_t longitudeWestTenths) {
    if (latitudeTenths < 0 || latitudeTenths >= kItemLatitudeCells) return std::nullopt;
    if (longitudeWestTenths < -kTurnTenths || longitudeWestTenths > kTurnTenths) return std::nullopt;
    // The added turn keeps the remainder from being negative: -2755 becomes 845, and 845 stays
    // 845.
    std::int64_t longitude = (longitudeWestTenths + kTurnTenths) % kTurnTenths;
    if (longitude < kItemLongitudeFirstTenths || longitude >= kItemLongitudeFirstTenths + kItemLongitudeCells)
        return std::nullopt;
    return ItemCell{static_cast<int>(latitudeTenths), static_cast<int>(longitude)};
}

void recordLevel(CellLevels& cells, ItemCell cell, int level) {
    auto [held, made] = cells.levels.try_emplace(keyOf(cell), static_cast<std::int8_t>(level));
    if (!made && level > held->second) held->second = static_cast<std::int8_t>(level);
}

void forEachLevel(const CellLevels& cells, const std::function<void(ItemCell cell, int level)>& visit) {
    std::vector<std::uint32_t> keys;
    keys.reserve(cells.levels.size());
    for (const auto& [key, level] : cells.levels) keys.push_back(key);
    // The map has no order of its own; falling keys put north first and, within a row, west first.
    std::sort(keys.begin(), keys.end(), std::greater<>());
    for (std::uint32_t key : keys) visit(cellOf(key), cells.levels.at(key));
}

}  // namespace nimbra
