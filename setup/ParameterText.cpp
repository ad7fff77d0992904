/*
 * Converts between the fixed-width line of the parameter file and the text fields that the
 * dialogue edits. forEachField holds the column order; reading cuts the line along it and writing
 * joins the fields along it, so the two cannot drift apart. Reading then empties invalid fields
 * through clearInvalidFields, and writing ends the program.
 */
#include "setup/ParameterText.h"

#include <algorithm>

#include "common/ProgramServices.h"
#include "machine/NumberFormat.h"
#include "setup/FieldChecks.h"
#include "setup/SetupState.h"

namespace nimbra {

namespace {

constexpr int kParameterRecordNumber = 1;
constexpr int kWriteFailedStatus = 1;

// Visits every field of the record in file order with its width: the one description
// of the layout that both reading and writing follow.
template <typename Text, typename Visit>
void forEachField(Text& text, Visit visit) {
    // The widths must add up to kParameterLineLength: seven cities of 3 + 4 + 5 make 84, thirteen
    // colours of 2 bring 110, the delay 113, three extensions 122 and the two single letters 124.
    // The deduced type gives const fields to the writer and changeable ones to the reader.
    auto visitCity = [&](auto& city) {
        visit(city.id, kIdWidth);
        visit(city.latitude, kLatitudeWidth);
        visit(city.longitude, kLongitudeWidth);
    };
    visitCity(text.home);
    for (auto& neighbour : text.neighbours) visitCity(neighbour);
    for (int item = 1; item <= kColourCount; ++item) visit(text.colours[static_cast<std::size_t>(item)], kColourWidth);
    visit(text.replayDelayTicks, kDelayWidth);
    for (auto& extension : text.textExtensions) visit(extension, kExtensionWidth);
    visit(text.textViewMethod, 1);
    visit(text.beepMode, 1);
}

// Waits for a key because the caller clears the screen straight afterwards, which would wipe the
// message unread.
void showWriteFailure(SetupState& state) {
    Machine& machine = state.machine();
    machine.setColours(kYellow, kRed);
    machine.clearScreen();
    machine.locate(11, 18);
    machine.print("CANNOT WRITE ZEPHO.PRM - THE OLD FILE IS KEPT", LineEnd::stay);
    machine.setColours(kBrightWhite);
    machine.locate(14, 27);
    machine.print("Press a key or click to end", LineEnd::stay);
    waitKeyOrClick(state.program);
}

}  // namespace

// City 2 is neighbours[0] and city 7 is neighbours[5]; nothing checks the number, so it must lie
// in 1 to 7.
CityText& cityText(ParameterText& text, int city) {
    return city == 1 ? text.home : text.neighbours[static_cast<std::size_t>(city - 2)];
}

ParameterText parameterTextFromRecord(std::string_view record) {
    std::string line(record.substr(0, std::min<std::size_t>(record.size(), kParameterLineLength)));
    // With the line at full length every position lies inside it, so substr cannot throw on a
    // short record.
    line.resize(kParameterLineLength, ' ');
    ParameterText text;
    std::size_t position = 0;
    forEachField(text, [&](std::string& field, int width) {
        field = line.substr(position, static_cast<std::size_t>(width));
        position += static_cast<std::size_t>(width);
    });
    return text;
}

std::string parameterLine(const ParameterText& text) {
    std::string line;
    forEachField(text, [&](const std::string& field, int width) {
        // Cutting and padding keep each field in its own columns: an empty delay becomes three
        // blanks and the extensions after it do not shift.
        std::string stored = field.substr(0, static_cast<std::size_t>(width));
        stored.resize(static_cast<std::size_t>(width), ' ');
        line += stored;
    });
    return line;
}

int colourValue(const ParameterText& text, int item) {
    return roundHalfEven(valueOf(text.colours[static_cast<std::size_t>(item)]));
}

StoredParameters readParameterText(Machine& machine, ParameterText& text) {
    // Looking for the file first is what tells a missing one from an unreadable one; in both cases
    // `text` stays as it was.
    if (!machine.files.find(kParameterFileName)) return StoredParameters::missing;
    std::optional<std::string> record =
        machine.files.readRecord(kParameterFileName, kParameterRecordLength, kParameterRecordNumber);
    if (!record) return StoredParameters::unreadable;
    text = parameterTextFromRecord(*record);
    clearInvalidFields(text);
    return StoredParameters::read;
}

void writeParameterFile(SetupState& state) {
    Machine& machine = state.machine();
    bool written = machine.files.writeBytes(kParameterFileName, parameterLine(state.text) + "\r\n", ReplacedMode::ownerReadWrite);
    if (!written) showWriteFailure(state);
    machine.setColours(kWhite, kBlack);
    machine.setLockFlags(kNoLocks);
    machine.clearScreen();
    machine.endProgram(written ? 0 : kWriteFailedStatus);
}

}  // namespace nimbra
