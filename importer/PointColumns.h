#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nimbra {

enum class LongitudeSense { east, west };
enum class PointValue { level, reflectivity };

// Where a CSV file's header puts the columns a point is made of.
struct PointColumns {
    std::size_t latitude = 0;
    std::size_t longitude = 0;
    LongitudeSense longitudeSense = LongitudeSense::east;
    std::size_t value = 0;
    PointValue valueKind = PointValue::level;
};

// The columns of a header row: "lat" or "latitude" (degrees north), "lon" or "longitude"
// (degrees east) or "lon_west" or "longitude_west" (degrees west), and "level" (0-9) or
// "dbz"; names in any case, blanks around them ignored, other columns left alone.
// False, with the reason in `problem`, when one of the three is missing or named twice.
bool findPointColumns(const std::vector<std::string>& header, PointColumns& columns, std::string& problem);

}  // namespace nimbra
