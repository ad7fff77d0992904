/*
 * Turns a CSV header row into the positions of the latitude, longitude and value columns. Each
 * header field is normalised and looked up in a table of known names, whose entry gives the role
 * and, for longitude and value, how the numbers are to be read. The role's number then serves as
 * an index into the positions found, which is how repeated and missing columns come to light.
 */
#include "importer/PointColumns.h"

#include <array>
#include <optional>

namespace nimbra {

namespace {

// The order here is the index into kRoleWords, found and foundNames, so a new or moved role needs
// the same change there, array sizes included.
enum class Role { latitude, longitude, value };

struct ColumnName {
    std::string_view name;
    Role role;
    LongitudeSense sense = LongitudeSense::east;
    PointValue valueKind = PointValue::level;
};

// Names stand in lower case because normalised() lowers the header field before the comparison; an
// entry with a capital would not match.
constexpr std::array<ColumnName, 8> kColumnNames{{
    {"lat", Role::latitude},
    {"latitude", Role::latitude},
    {"lon", Role::longitude, LongitudeSense::east},
    {"longitude", Role::longitude, LongitudeSense::east},
    {"lon_west", Role::longitude, LongitudeSense::west},
    {"longitude_west", Role::longitude, LongitudeSense::west},
    {"level", Role::value, LongitudeSense::east, PointValue::level},
    {"dbz", Role::value, LongitudeSense::east, PointValue::reflectivity},
}};

// What the messages call each role, and the names that stand for it.
struct RoleWords {
    std::string_view role;
    std::string_view names;
};
constexpr std::array<RoleWords, 3> kRoleWords{{
    {"latitude", "lat or latitude"},
    {"longitude", "lon, longitude, lon_west or longitude_west"},
    {"value", "level or dbz"},
}};

std::string normalised(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string name(text);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

const ColumnName* columnNamed(std::string_view name) {
    for (const ColumnName& column : kColumnNames)
        if (column.name == name) return &column;
    return nullptr;
}

}  // namespace

bool findPointColumns(const std::vector<std::string>& header, PointColumns& columns, std::string& problem) {
    std::array<std::optional<std::size_t>, 3> found;
    std::array<std::string, 3> foundNames;
    for (std::size_t index = 0; index < header.size(); ++index) {
        std::string name = normalised(header[index]);
        const ColumnName* column = columnNamed(name);
        if (column == nullptr) continue;
        std::size_t role = static_cast<std::size_t>(column->role);
        // Names of one role share a slot, so a header with both lat and latitude is refused just
        // as one with lat twice.
        if (found[role]) {
            problem = "the header names two " + std::string(kRoleWords[role].role) + " columns, '" +
                      foundNames[role] + "' and '" + name + "'";
            return false;
        }
        found[role] = index;
        foundNames[role] = name;
        // Set before the header is known to be complete, so columns may be partly changed when the
        // result is false.
        if (column->role == Role::longitude) columns.longitudeSense = column->sense;
        if (column->role == Role::value) columns.valueKind = column->valueKind;
    }
    for (std::size_t role = 0; role < found.size(); ++role) {
        if (!found[role]) {
            problem = "the header names no " + std::string(kRoleWords[role].role) + " column (" +
                      std::string(kRoleWords[role].names) + ")";
            return false;
        }
    }
    columns.latitude = *found[static_cast<std::size_t>(Role::latitude)];
    columns.longitude = *found[static_cast<std::size_t>(Role::longitude)];
    columns.value = *found[static_cast<std::size_t>(Role::value)];
    return true;
}

}  // namespace nimbra
