// The configuration program's own reading of ZEPHO.PRM, as any bytes: every field it
// offers back is one its dialogue could have written, cut from the record as it stands
// there; the plotter reads the same colours from it; and a line written from the fields
// reads back as the same fields.
#include <vector>

#include "FuzzSupport.h"
#include "common/ParameterRecord.h"
#include "setup/FieldChecks.h"
#include "setup/ParameterText.h"

using namespace nimbra;

namespace {

// Every field in file order, each beside its width.
std::vector<std::pair<std::string*, int>> fieldsOf(ParameterText& text) {
    // The list holds pointers into the caller's text, so it is good only while that text lives.
    // The order has to match the record, since the fuzz test finds each field's column by adding
    // up the widths before it.
    std::vector<std::pair<std::string*, int>> fields;
    for (int city = 1; city <= kCityCount; ++city) {
        CityText& c = cityText(text, city);
        fields.insert(fields.end(), {{&c.id, kIdWidth}, {&c.latitude, kLatitudeWidth}, {&c.longitude, kLongitudeWidth}});
    }
    for (int k = 1; k <= kColourCount; ++k) fields.push_back({&text.colours[static_cast<std::size_t>(k)], kColourWidth});
    fields.push_back({&text.replayDelayTicks, kDelayWidth});
    for (std::string& extension : text.textExtensions) fields.push_back({&extension, kExtensionWidth});
    fields.push_back({&text.textViewMethod, 1});
    fields.push_back({&text.beepMode, 1});
    return fields;
}

// Copies the strings out, so that two texts can be compared by content; the pointers from fieldsOf
// would differ even for equal texts.
std::vector<std::string> valuesOf(ParameterText& text) {
    std::vector<std::string> values;
    for (auto [field, width] : fieldsOf(text)) values.push_back(*field);
    return values;
}

bool passes(const EntryRule& rule, const std::string& field) { return firstFailedCheck(rule, field) == nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzzing::textOf(data, size);
    testing::HeadlessMachine headless;
    headless.directory().write(kParameterFileName, bytes);
    Machine& machine = headless.machine();

    ParameterText text;
    fuzzing::require(readParameterText(machine, text) == StoredParameters::read, "a parameter file of any bytes reads");
    // The record compared against is the file's first kParameterLineLength bytes, filled up with
    // blanks when the file is shorter, so that every column used below exists.
    std::string record(bytes.substr(0, kParameterLineLength));
    record.resize(kParameterLineLength, ' ');
    std::size_t column = 0;
    for (auto [field, width] : fieldsOf(text)) {
        fuzzing::require(field->empty() || *field == record.substr(column, static_cast<std::size_t>(width)),
                         "a field kept is the record's own at its columns");
        // The column moves on by the full width for an empty field too, so one rejected field does
        // not shift the ones after it.
        column += static_cast<std::size_t>(width);
    }

    for (int city = 1; city <= kCityCount; ++city) {
        const CityText& c = cityText(text, city);
        fuzzing::require(c.id.empty() || passes(kThreeLetterRule, c.id), "a kept identifier is three letters");
        fuzzing::require(c.latitude.empty() || passes(kLatitudeRule, c.latitude), "a kept latitude passes its checks");
        fuzzing::require(c.longitude.empty() || passes(kLongitudeRule, c.longitude), "a kept longitude passes its checks");
    }
    for (const std::string& extension : text.textExtensions)
        fuzzing::require(extension.empty() || passes(kThreeLetterRule, extension), "a kept extension is three letters");
    // Only the copy is cleared; text stays as it was read, for the comparison here and the steps
    // below. Equal values show that the reader left nothing for clearInvalidFields to remove.
    ParameterText again = text;
    clearInvalidFields(again);
    fuzzing::require(valuesOf(again) == valuesOf(text), "clearing the fields twice clears nothing more");

    ParameterRecord plotter;
    loadParameters(machine, plotter);
    // An empty colour is skipped: text holds no value for it, while the plotter's record still has
    // one.
    for (int k = 1; k <= kColourCount; ++k)
        if (!text.colours[static_cast<std::size_t>(k)].empty())
            fuzzing::require(colourValue(text, k) == plotter.colours[static_cast<std::size_t>(k)],
                             "a colour kept is the colour the plotter reads");

    // Empty fields must still take up their width in the line, or the later fields would land in
    // the wrong columns when read again.
    std::string line = parameterLine(text);
    fuzzing::require(line.size() == static_cast<std::size_t>(kParameterLineLength), "the line has every field's width");
    // This replaces the fuzz bytes, so the plotter's load above has to come first.
    headless.directory().write(kParameterFileName, line + "\r\n");
    ParameterText reread;
    fuzzing::require(readParameterText(machine, reread) == StoredParameters::read, "the written line reads");
    fuzzing::require(valuesOf(reread) == valuesOf(text), "a line written from the fields reads as the same fields");
    return 0;
}
