#include "common/ParameterRecord.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace nimbra {

namespace {

constexpr int kCityFieldWidth = 12;
constexpr int kHighestColour = 15;

// Columns `first` to `first` + `width` - 1 (1-based) of the record.
std::string_view columns(std::string_view record, int first, int width) {
    return record.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width));
}

// The decimal value of a number field as the old VAL read it: blanks are passed over,
// reading stops at the first other character that is not a digit; no digits give 0.
int fieldNumber(std::string_view field) {
    int value = 0;
    for (char c : field) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Hundredths of a degree to degrees, worked out in double precision and kept as a float.
float degrees(std::string_view field) { return static_cast<float>(fieldNumber(field) / 100.0); }

CityEntry cityAt(std::string_view record, int city) {
    int base = 1 + kCityFieldWidth * city;
    CityEntry entry;
    entry.id = std::string(columns(record, base, 3));
    entry.latitude = degrees(columns(record, base + 3, 4));
    entry.longitude = degrees(columns(record, base + 7, 5));
    return entry;
}

}  // namespace

void loadParameters(Machine& machine, ParameterRecord& parameters) {
    // A short file reads as if padded with blanks; a file that cannot be read at all
    // (removed by the program that just ran) leaves the parameters in use unchanged.
    std::optional<std::string> read = machine.files.readRecord(kParameterFileName, kParameterRecordLength, 1);
    if (!read) return;
    std::string record = *read;
    record.resize(kParameterRecordLength, ' ');

    ParameterRecord loaded;
    loaded.home = cityAt(record, 0);
    for (int i = 0; i < 6; ++i) loaded.neighbours[static_cast<std::size_t>(i)] = cityAt(record, i + 1);
    // Hand-edited colour numbers above 15 are brought back to the highest colour.
    for (int k = 1; k <= kColourCount; ++k)
        loaded.colours[static_cast<std::size_t>(k)] =
            std::min(fieldNumber(columns(record, 83 + 2 * k, 2)), kHighestColour);
    loaded.replayDelayTicks = static_cast<std::int16_t>(fieldNumber(columns(record, 111, 3)));
    for (int i = 0; i < 3; ++i)
        loaded.textExtensions[static_cast<std::size_t>(i)] = std::string(columns(record, 114 + 3 * i, 3));
    loaded.textViewMethod = record[122];
    loaded.beepMode = record[123];

    const auto& colours = loaded.colours;
    loaded.menuBackground = colours[8];
    loaded.popupBackground = static_cast<std::int16_t>(colours[9]);
    loaded.popupForeground = static_cast<std::int16_t>(colours[10]);
    loaded.headerBackground = static_cast<std::int16_t>(colours[11]);
    loaded.headerForeground = static_cast<std::int16_t>(colours[12]);
    loaded.textForeground = colours[13];
    loaded.clockAttribute = static_cast<std::int16_t>(16 * colours[8] + 15);
    parameters = loaded;
}

}  // namespace nimbra
