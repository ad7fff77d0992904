#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "machine/Machine.h"

namespace nimbra {

inline constexpr int kParameterRecordLength = 125;
inline constexpr int kColourCount = 13;
inline constexpr const char* kParameterFileName = "ZEPHO.PRM";

struct CityEntry {
    std::string id;        // 3 characters
    float latitude = 0;    // degrees north
    float longitude = 0;   // degrees west
};

// Everything "ZEPHO.PRM" configures, and the screen colours derived from it.
struct ParameterRecord {
    CityEntry home;
    std::array<CityEntry, 6> neighbours;        // neighbour 1 first
    std::array<int, kColourCount + 1> colours{};  // colours[1] to colours[13]
    std::int16_t replayDelayTicks = 0;
    std::array<std::string, 3> textExtensions;
    char textViewMethod = 'B';  // only 'E' selects the external viewer
    char beepMode = 'Q';        // only 'S' sounds

    int menuBackground = 0;
    std::int16_t popupForeground = 0, popupBackground = 0, headerForeground = 0, headerBackground = 0;
    int textForeground = 0;
    std::int16_t clockAttribute = 0;
};

// Reads "ZEPHO.PRM" (the caller has checked that it is there) into the record.
void loadParameters(Machine& machine, ParameterRecord& parameters);

}  // namespace nimbra
