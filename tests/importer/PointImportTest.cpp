// Rows of point data and the /L items they make: rounding to the 0.1-degree cell, both
// longitude conventions, the reflectivity thresholds, points the items cannot hold, bad
// rows by line, and cells that several points fall into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importer/DataFileText.h"
#include "importer/ImportSummary.h"
#include "importer/PointImport.h"

namespace nimbra {
namespace {

struct RowsCase {
    std::string name;
    std::string text;               // a CSV file, header included
    std::vector<std::string> items;  // as written, after the opening item
    // Rows whose numbers could be read, whether or not they give an item: eight places beyond the
    // area are 8 points and 8 outside, while a bad row is no point.
    std::size_t points = 0;
    std::size_t outside = 0;
    // Lines count from 1 at the header. Blank lines and line breaks inside quotes count too, and a
    // row is named by the line it starts on.
    std::vector<std::string> badRows = {};  // "LINE: reason"
    // Matters for a dbz column only: with the default starts of 20, 30, 40 and 50, a value of
    // 49.999 is level 3 and 50 is level 4. A reflectivity below the first start gives no item,
    // while a 0 in a level column gives an item of level 0.
    ReflectivityThresholds thresholds = {};
};

// GoogleTest finds this overload through the namespace of RowsCase and prints the case's name in a
// failure instead of the bytes of the struct.
void PrintTo(const RowsCase& entry, std::ostream* out) { *out << entry.name; }

struct Imported {
    std::vector<std::string> items;
    std::vector<std::string> badRows;
    PointImport import;
};

// Imports one case and cuts the written data file back into items. The import is checked with
// EXPECT because the ASSERT macros return without a value, which a function that returns one
// cannot do.
Imported imported(const RowsCase& entry) {
    Imported result;
    result.import.thresholds = entry.thresholds;
    std::string problem;
    bool read = importPointText(
        result.import, entry.text,
        [&](std::size_t line, std::string_view reason) {
            result.badRows.push_back(std::to_string(line) + ": " + std::string(reason));
        },
        problem);
    EXPECT_TRUE(read) << problem;
    std::string text = dataFileText(result.import.cells);
    // Nine bytes are the seven digits of the opening item and its CR LF. It is checked here and
    // left out of items, so the cases list only what their rows make.
    EXPECT_EQ(text.substr(0, 9), std::string(kOpeningItem) + "\r\n");
    for (std::size_t at = 9; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every item ends its line";
        result.items.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return result;
}

class PointRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(PointRows, MakeTheseItems) {
    const RowsCase& entry = GetParam();
    Imported result = imported(entry);
    EXPECT_EQ(result.items, entry.items);
    EXPECT_EQ(result.import.counts.points, entry.points);
    EXPECT_EQ(result.import.counts.outside, entry.outside);
    EXPECT_EQ(result.badRows, entry.badRows);
    EXPECT_EQ(result.import.counts.badRows, entry.badRows.size());
    // The opening item has no cell, and a cell that gets no item must not be stored either.
    EXPECT_EQ(result.import.cells.levels.size(), entry.items.size());
}

// An item is three digits of latitude in tenths, three of tenths of a degree west less 500, and
// the level. So 38.5 N 84.5 W at level 3 gives 385, 845 - 500 = 345 and 3. Halves go to the even
// tenth: 38.45 becomes 384 and 38.55 becomes 386. The area ends where rounding leaves it, so
// 149.94 W is still 1499, or 999 in the item, but 149.95 W rounds to 1500 and is outside. Items
// run north to south and, within a latitude, west to east.
const RowsCase kRowsCases[] = {
    {"the usual point", "lat,lon,level\n38.5,-84.5,3\n", {"3853453"}, 1, 0},
    {"degrees west", "latitude,longitude_west,level\n38.5,84.5,3\n", {"3853453"}, 1, 0},
    {"lon_west", "lat,lon_west,level\n38.5,84.5,3\n", {"3853453"}, 1, 0},
    {"rounding to the nearest tenth, halves to even",
     "lat,lon,level\n38.44,-84.46,1\n38.45,-84.55,2\n38.55,-84.65,3\n40.049,-90.051,4\n",
     {"4004014", "3863463", "3843462", "3843451"}, 4, 0},
    {"the corners of the area", "lat,lon_west,level\n0,50,1\n99.9,149.9,2\n0.04,149.94,3\n-0.05,49.95,4\n",
     {"9999992", "0009993", "0000004"}, 4, 0},
    {"beyond the area", "lat,lon_west,level\n-0.1,80,1\n99.95,80,1\n100,80,1\n40,49.9,1\n40,149.95,1\n40,150,1\n"
     "40,-84.5,1\n1e9,80,1\n",
     {}, 8, 8},
    {"a longitude given within another turn", "lat,lon,level\n38.5,275.5,3\n38.5,-444.5,3\n38.5,-84.5,1\n",
     {"3853453"}, 3, 1},
    {"reflectivity on the default thresholds",
     "lat,lon,dbz\n40,-80,19.99\n41,-80,20\n42,-80,29.9\n43,-80,30\n44,-80,40\n45,-80,49.999\n46,-80,50\n"
     "47,-80,75\n48,-80,-30\n",
     {"4703004", "4603004", "4503003", "4403003", "4303002", "4203001", "4103001"}, 9, 0},
    {"reflectivity on thresholds of one's own", "lat,lon,dbz\n40,-80,10\n41,-80,14.9\n42,-80,15\n43,-80,60\n",
     {"4303004", "4203002", "4103001", "4003001"}, 4, 0, {}, ReflectivityThresholds{{10, 15, 25, 35}}},
    {"levels pass as they are, 0 and 5-9 too", "lat,lon,level\n40,-80,0\n41,-80,9\n42,-80,5.0\n",
     {"4203005", "4103009", "4003000"}, 3, 0},
    {"the highest level of a cell",
     "lat,lon,level\n38.5,-84.5,2\n38.46,-84.54,4\n38.54,-84.46,1\n38.5,-84.5,3\n",
     {"3853454"}, 4, 0},
    {"the highest reflectivity of a cell", "lat,lon,dbz\n38.5,-84.5,45\n38.5,-84.5,10\n38.5,-84.5,22\n",
     {"3853453"}, 3, 0},
    {"a cell whose reflectivities are all below the first threshold", "lat,lon,dbz\n38.5,-84.5,5\n38.5,-84.5,10\n",
     {}, 2, 0},
    {"bad rows by their line",
     "lat,lon,level\n38.5,-84.5,3\nabc,-84.5,3\n38.5,,3\n38.5,-84.5,x\n38.5,-84.5\n38.5,-84.5,12\n38.5,-84.5,3.5\n"
     "nan,-84.5,1\n38.5,inf,1\n",
     {"3853453"}, 1, 0,
     {"3: latitude 'abc' is not a number", "4: longitude '' is not a number", "5: level 'x' is not a number",
      "6: no level: the row has 2 fields", "7: level '12' is not one of 0-9", "8: level '3.5' is not one of 0-9",
      "9: latitude 'nan' is not a number", "10: longitude 'inf' is not a number"}},
    {"a bad dbz", "lat,lon,dbz\n38.5,-84.5,-\n", {}, 0, 0, {"2: dbz '-' is not a number"}},
    {"a field shown in a message cannot drive the terminal or fill the screen",
     "lat,lon,level\n\"\x1b[2J\r\n\xc3\xa9\",-84.5,1\n" + std::string(50, '7') + "x,-84.5,1\n", {}, 0, 0,
     {"2: latitude '\\x1B[2J\\x0D\\x0A\\xC3\\xA9' is not a number",
      "4: latitude '7777777777777777777777777777777777777777...' is not a number"}},
    {"quoted fields, other columns, any case and blanks in the header",
     "\xEF\xBB\xBF" "time, LAT ,\"Lon\",station,DBZ\r\n\"2026-12-25 23:00\",\"38.5\",-84.5,\"KLVX, \"\"north\"\"\",35\r\n",
     {"3853452"}, 1, 0},
    {"lines counted across quoted line ends, blank lines skipped",
     "lat,lon,level,note\n\n38.5,-84.5,1,\"two\nlines\"\n   \nabc,-84.5,1,x\r\r\nxyz,1,1\n\"open,-84.5,1\n",
     {"3853451"}, 1, 0,
     {"6: latitude 'abc' is not a number", "8: latitude 'xyz' is not a number", "9: a quote that is not closed"}},
    {"a header alone", "lat,lon,level\n", {}, 0, 0},
};

// GoogleTest allows only letters, digits and underscores in these names and wants them distinct,
// so two cases must differ in more than punctuation: "the usual point" becomes the_usual_point.
// The cast keeps a negative char from isalnum, where it would be undefined behaviour.
INSTANTIATE_TEST_SUITE_P(Cases, PointRows, ::testing::ValuesIn(kRowsCases), [](const auto& info) {
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

// A refused header means no bad row is reported and no point counted. A file that starts with
// 38.5,-84.5,3 has that row taken as its header; it names none of the three columns, and the
// message speaks of latitude alone.
TEST(PointImport, AHeaderThatDoesNotNameThePointIsRefused) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "no header row"},
        {"\n\n", "no header row"},
        {"lon,level\n1,2\n", "the header names no latitude column (lat or latitude)"},
        {"lat,level\n", "the header names no longitude column (lon, longitude, lon_west or longitude_west)"},
        {"lat,lon\n", "the header names no value column (level or dbz)"},
        {"lat,lon,lon_west,level\n", "the header names two longitude columns, 'lon' and 'lon_west'"},
        {"lat,Latitude,lon,level\n", "the header names two latitude columns, 'lat' and 'latitude'"},
        {"lat,lon,level,dbz\n", "the header names two value columns, 'level' and 'dbz'"},
        {"38.5,-84.5,3\n", "the header names no latitude column (lat or latitude)"},
    };
    for (const auto& [text, expected] : cases) {
        PointImport import;
        std::string problem;
        EXPECT_FALSE(importPointText(import, text, [](std::size_t, std::string_view) { ADD_FAILURE(); }, problem));
        EXPECT_EQ(problem, expected) << text;
        EXPECT_EQ(import.counts.points, 0u);
    }
}

// Counts and cells carry over between calls, while column order and longitude convention come from
// each file's own header. The shared cell rises from level 2 to 4, 38.6 N adds a second one, 10 E
// is outside and x is a bad row.
TEST(PointImport, FilesAddUpInOneImport) {
    PointImport import;
    std::string problem;
    auto noBadRow = [](std::size_t, std::string_view) {};
    ASSERT_TRUE(importPointText(import, "lat,lon,level\n38.5,-84.5,2\n10,10,1\n", noBadRow, problem));
    ASSERT_TRUE(importPointText(import, "lon_west,lat,level\n84.5,38.5,4\n84.5,38.6,1\nx,1,1\n", noBadRow, problem));
    EXPECT_EQ(dataFileText(import.cells), "0000000\r\n3863451\r\n3853454\r\n");
    EXPECT_EQ(importSummary(import.counts, import.cells.levels.size()),
              "4 points, 2 items, 1 outside the /L area, 1 bad row");
}

TEST(ImportSummary, GroupsThousandsAndNamesOneInTheSingular) {
    const std::pair<std::size_t, std::string> counts[] = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {48210, "48,210"}, {1234567, "1,234,567"},
    };
    for (const auto& [count, text] : counts) EXPECT_EQ(groupedCount(count), text);
    EXPECT_EQ(importSummary({48210, 310, 2}, 11932),
              "48,210 points, 11,932 items, 310 outside the /L area, 2 bad rows");
    EXPECT_EQ(importSummary({1, 1, 0}, 1), "1 point, 1 item, 1 outside the /L area, 0 bad rows");
}

// The numbers must rise strictly, so 30,30 fails as falling ones do. Blanks around a number are
// allowed but an empty field is not, and the trailing comma of "20,30,40,50," opens a fifth field.
TEST(ReflectivityThresholds, TakeFourRisingNumbers) {
    const std::pair<std::string, std::optional<std::array<double, 4>>> cases[] = {
        {"20,30,40,50", std::array<double, 4>{20, 30, 40, 50}},
        {"-5,0.5,12,60", std::array<double, 4>{-5, 0.5, 12, 60}},
        {" 15 , 25,35,45", std::array<double, 4>{15, 25, 35, 45}},
        {"20,30,40", std::nullopt},
        {"20,30,40,50,60", std::nullopt},
        {"20,30,30,50", std::nullopt},
        {"50,40,30,20", std::nullopt},
        {"20,x,40,50", std::nullopt},
        {"20,,40,50", std::nullopt},
        {"20,30,40,50,", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        std::optional<ReflectivityThresholds> thresholds = parseThresholds(text);
        EXPECT_EQ(thresholds.has_value(), expected.has_value()) << text;
        if (thresholds && expected) {
            EXPECT_EQ(thresholds->levelStarts, *expected) << text;
        }
    }
}

}  // namespace
}  // namespace nimbra
