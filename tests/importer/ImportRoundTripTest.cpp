// The round trip: points imported by the real zepimport, then loaded and drawn by the real
// plotter (zepho --render), put each point's dot where the point is, in its level's
// colour, and no dot anywhere else.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/PngReader.h"
#include "machine/StandardColours.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

// Home at 38 N 84 W, the neighbours far to the south-west; levels 1-4 in colours no
// other part of the plot uses.
constexpr double kHomeLatitude = 38.0;
constexpr double kHomeLongitudeWest = 84.0;
constexpr int kLevelColours[5] = {0, 10, 14, 12, 13};
constexpr int kReflectivityOfLevel[5] = {10, 25, 35, 45, 55};  // 10 is below the first threshold
// The full view's window and screen, as the plot maps them.
constexpr double kWindowLeft = -30, kWindowTop = -20, kWindowWidth = 50, kWindowHeight = 40;
constexpr int kScreenWidth = 640, kScreenHeight = 350;
// Within this many pixels of its centre a dot has its colour (its radius is about 3.5
// pixels across and 2.5 down); a pixel of a level's colour is at most this far from one.
constexpr int kInsideDot = 1;
constexpr int kDotReachX = 5, kDotReachY = 4;
// The legend's dots and names in the top left corner have the level colours too.
constexpr int kLegendRight = 100, kLegendBottom = 80;

std::string parameterFile() {
    testing::ParameterFields fields;
    fields.cities = "HOM380008400" + std::string("NB1220010000NB2220010100NB3220010200NB4220010300NB5220010400"
                                                 "NB6220010500");
    for (int k = 1; k <= 4; ++k) fields.colour(k, kLevelColours[k]);
    fields.colour(5, 9);
    return fields.file();
}

struct Point {
    double latitude;      // degrees north
    double longitudeWest;  // degrees west
    int level;            // 0: a reflectivity below the first threshold
    int column = 0, row = 0;
};

void placeOnScreen(Point& point) {
    double x = kHomeLongitudeWest - point.longitudeWest, y = kHomeLatitude - point.latitude;
    point.column = static_cast<int>(std::floor((x - kWindowLeft) / kWindowWidth * (kScreenWidth - 1) + 0.5));
    point.row = static_cast<int>(std::floor((y - kWindowTop) / kWindowHeight * (kScreenHeight - 1) + 0.5));
}

std::string text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

class ImportRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"zepimport", "zepho"})
            if (!fs::exists(testing::builtProgram(name))) GTEST_SKIP() << name << " is not built";
        directory.write("ZEPHO.PRM", parameterFile());
    }
    // The picture zepho --render draws of a data file.
    PngImage render(const std::string& dataFile) {
        std::string picture = dataFile + ".png";
        testing::ProgramRunResult run =
            testing::runPlain(testing::builtProgram("zepho"), directory.path(), {"--render=" + picture, dataFile});
        EXPECT_EQ(run.status, 0) << run.errors;
        std::optional<PngImage> image = readPng((directory.path() / picture).string());
        EXPECT_TRUE(image.has_value());
        return image.value_or(PngImage{});
    }
    // True when every pixel within `reach` of (column, row) has the colour.
    static bool around(const PngImage& image, int column, int row, int reach, int colour) {
        for (int y = row - reach; y <= row + reach; ++y)
            for (int x = column - reach; x <= column + reach; ++x)
                if (!(image.at(x, y) == kStandardPalette[colour])) return false;
        return true;
    }

    TempDirectory directory;
};

TEST_F(ImportRoundTrip, EveryPointsDotIsWhereThePointIs) {
    // The empty map first: candidate points where it has nothing (no ring, city or text)
    // near them, on a grid over the view with offsets that the rounding to tenths takes
    // into the cell of the point.
    directory.write("EMPTY.DAT", "0000000\r\n");
    PngImage empty = render("EMPTY.DAT");
    ASSERT_EQ(empty.width, kScreenWidth);
    std::vector<Point> points;
    const double offsets[] = {0.04, -0.03, 0.0, 0.049, -0.049};
    int serial = 0;
    for (double y = -16.6; y <= 12.5; y += 2.3)
        for (double x = -20.2; x <= 14.5; x += 1.9) {
            Point point{kHomeLatitude - y + offsets[serial % 5], kHomeLongitudeWest - x - offsets[(serial + 2) % 5],
                        serial % 5};
            ++serial;
            placeOnScreen(point);
            if (around(empty, point.column, point.row, kDotReachX, 0)) points.push_back(point);
        }
    ASSERT_GT(points.size(), 150u) << "the grid has room for most of its points";

    // Half of them as reflectivity in degrees east, half as levels in degrees west.
    std::string east = "lat,lon,dbz\n", west = "latitude,lon_west,level\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        if (i % 2 == 0) {
            east += text(p.latitude) + "," + text(-p.longitudeWest) + "," + std::to_string(kReflectivityOfLevel[p.level]) + "\n";
        } else {
            west += text(p.latitude) + "," + text(p.longitudeWest) + "," + std::to_string(p.level) + "\n";
        }
    }
    directory.write("east.csv", east);
    directory.write("west.csv", west);
    testing::ProgramRunResult import = testing::runPlain(testing::builtProgram("zepimport"), directory.path(),
                                                         {"-o", "POINTS.DAT", "east.csv", "west.csv"});
    ASSERT_EQ(import.status, 0) << import.errors;
    PngImage plotted = render("POINTS.DAT");
    ASSERT_EQ(plotted.width, kScreenWidth);

    for (const Point& p : points) {
        SCOPED_TRACE(text(p.latitude) + " N " + text(p.longitudeWest) + " W, level " + std::to_string(p.level));
        EXPECT_TRUE(around(plotted, p.column, p.row, kInsideDot, kLevelColours[p.level]));
    }
    // Every pixel of a level colour, outside the legend, belongs to the dot of a point of
    // that level.
    for (int row = 0; row < kScreenHeight; ++row)
        for (int column = 0; column < kScreenWidth; ++column) {
            if (column < kLegendRight && row < kLegendBottom) continue;
            for (int level = 1; level <= 4; ++level) {
                if (!(plotted.at(column, row) == kStandardPalette[kLevelColours[level]])) continue;
                bool near = false;
                for (const Point& p : points)
                    near = near || (p.level == level && std::abs(p.column - column) <= kDotReachX &&
                                    std::abs(p.row - row) <= kDotReachY);
                EXPECT_TRUE(near) << "a pixel of level " << level << " at " << column << ", " << row;
            }
        }
}

}  // namespace
}  // namespace nimbra
