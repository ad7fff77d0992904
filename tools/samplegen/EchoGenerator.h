#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nimbra::samplegen {

struct MapPoint {
    double latitude = 0;   // degrees north
    double longitude = 0;  // degrees west
};

// A storm scene about a home city: a squall line west of it, scattered cells and a
// cluster of showers, moving east-north-east by `step` hours.
struct SceneOptions {
    MapPoint home{38.04, 84.50};
    std::uint64_t seed = 1;
    int step = 0;
    std::string header = "030588";  // the first item, digits only (a date, MMDDYY)
};

// One /L item: latitude in tenths (3 digits), longitude west in tenths beyond 50
// degrees (3 digits), level (1 digit). Positions outside what the form holds are
// brought to its edge.
std::string encodeItem(MapPoint point, int level);

// A whole /L file: the header item on its own line, then the items ten to a line,
// separated by commas, lines ended by CR LF.
std::string generateStormFile(const SceneOptions& options);

// `count` items at random over the full view about `home` (30 degrees west, 20 east,
// 20 north and south), levels 1-4 alike: the load for benchmarks.
std::string generateSpreadFile(std::size_t count, MapPoint home, std::uint64_t seed, const std::string& header);

}  // namespace nimbra::samplegen
