#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/ParameterRecord.h"
#include "machine/Machine.h"

namespace nimbra {

struct SetupState;

// One city of the parameter file, every field as the text stored there.
struct CityText {
    std::string id;         // 3 letters as typed
    std::string latitude;   // 4 characters: degrees north times 100
    std::string longitude;  // 5 characters: degrees west times 100, leading zero
};

inline constexpr int kCityCount = 7;  // city 1 is the home city, 2 to 7 the neighbours
inline constexpr int kIdWidth = 3;
inline constexpr int kLatitudeWidth = 4;
inline constexpr int kLongitudeWidth = 5;
inline constexpr int kColourWidth = 2;
inline constexpr int kDelayWidth = 3;
inline constexpr int kExtensionWidth = 3;
inline constexpr int kParameterLineLength = 124;  // the record without its line end

// The configuration program's working copy of "ZEPHO.PRM": every field as the text
// written to the file, never as a number. Fields are empty until read or typed.
struct ParameterText {
    CityText home;
    std::array<CityText, 6> neighbours;             // neighbour 1 first
    std::array<std::string, kColourCount + 1> colours;  // colours[1] to colours[13], 2 digits each
    std::string replayDelayTicks;                   // 3 digits
    std::array<std::string, 3> textExtensions;      // 3 letters each, no period
    std::string textViewMethod;                     // "E" or "B"
    std::string beepMode;                           // "Q" or "S"
};

// City n as the dialogue counts them: 1 the home city, 2 to 7 neighbours 1 to 6.
CityText& cityText(ParameterText& text, int city);

// The fields cut out of a record by column (a short record reads as blanks).
ParameterText parameterTextFromRecord(std::string_view record);
// The 124 characters of the file's line: every field in file order at its full width.
std::string parameterLine(const ParameterText& text);

// The colour number of item k (1-13): the value its field begins with, rounded.
int colourValue(const ParameterText& text, int item);

// What the start found of the parameter file.
enum class StoredParameters { missing, read, unreadable };

// Reads record 1 of "ZEPHO.PRM" into `text` when the file exists and can be read; the
// fields a careful writer would not have written are emptied (`clearInvalidFields`).
StoredParameters readParameterText(Machine& machine, ParameterText& text);

// Writes "ZEPHO.PRM" (the line, carriage return and line feed) and ends the program:
// white on black, keyboard toggles off, the screen cleared. The file is replaced only
// by a complete new one, readable and writable by its owner whatever the old one's
// mode was; a failed write says so and ends with status 1.
[[noreturn]] void writeParameterFile(SetupState& state);

}  // namespace nimbra
