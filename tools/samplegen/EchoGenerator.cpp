/*
 * Builds /L text files of weather echoes from a seed. A storm file first lays out cells about
 * home, then samples their intensity on a jittered grid and turns the points of level 1 or more
 * into items; a spread file draws its points and levels directly at random. Both end in encodeItem
 * and fileOf and so share one format. Random numbers come from a running state, so adding,
 * dropping or reordering a draw changes what is drawn after it.
 */
#include "tools/samplegen/EchoGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace nimbra::samplegen {

namespace {

constexpr int kItemsPerLine = 10;
constexpr double kGridStep = 0.2;     // degrees between the points a scene is sampled at
constexpr double kEastPerStep = 0.45; // degrees of longitude the weather moves an hour
constexpr double kNorthPerStep = 0.12;

// A small generator of our own, so that a seed gives the same files everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // SplitMix64: the state steps by a constant and the result is a mixed copy of it, so a seed of
    // 0 works too. The arithmetic wraps at 64 bits.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits over 2^53 give a fraction from 0 up to, but not including, 1.
    double uniform(double low, double high) {
        return low + (high - low) * static_cast<double>(next() >> 11) / 9007199254740992.0;
    }
    // Gives 0 to bound - 1; `bound` must be above 0, since it divides.
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state_;
};

// One storm cell: its intensity falls off from `peak` at the core.
struct Cell {
    MapPoint centre;
    double radius;  // degrees
    double peak;    // level units, up to about 4.6
};

// Cell i falls in the i-th of `count` equal stretches, which keeps the line free of wide gaps: of
// 16 cells, cell 3 lies between 3/16 and 4/16 of the way, before its shift of up to 0.25 degrees.
void addLine(std::vector<Cell>& cells, Random& random, MapPoint from, MapPoint to, int count, double peak) {
    for (int i = 0; i < count; ++i) {
        double t = (i + random.uniform(0.0, 1.0)) / count;
        // Braces evaluate their parts left to right, which fixes the order of the draws; as plain
        // function arguments they would have no set order.
        MapPoint centre{from.latitude + (to.latitude - from.latitude) * t + random.uniform(-0.25, 0.25),
                        from.longitude + (to.longitude - from.longitude) * t + random.uniform(-0.25, 0.25)};
        cells.push_back({centre, random.uniform(0.35, 0.7), peak * random.uniform(0.75, 1.05)});
    }
}

void addCluster(std::vector<Cell>& cells, Random& random, MapPoint centre, double spread, int count, double peak) {
    for (int i = 0; i < count; ++i) {
        MapPoint at{centre.latitude + random.uniform(-spread, spread), centre.longitude + random.uniform(-spread, spread)};
        cells.push_back({at, random.uniform(0.25, 0.55), peak * random.uniform(0.6, 1.0)});
    }
}

// The weather about home: positions are offsets from home, moved by the hours gone by.
std::vector<Cell> sceneCells(const SceneOptions& options) {
    // The step takes no part in the draws, so a seed gives the same cells at each step, only
    // moved: two steps shift them 0.24 degrees north and 0.9 east.
    Random random(options.seed);
    MapPoint home = options.home;
    auto at = [&](double north, double west) {
        // Longitude counts west as positive, so moving east subtracts.
        return MapPoint{home.latitude + north + kNorthPerStep * options.step,
                        home.longitude + west - kEastPerStep * options.step};
    };
    std::vector<Cell> cells;
    addLine(cells, random, at(-3.5, 5.5), at(2.8, 1.8), 16, 4.6);  // the squall line
    addLine(cells, random, at(-3.0, 6.6), at(2.4, 3.0), 10, 1.9);  // light rain behind it
    addCluster(cells, random, at(-1.2, -2.6), 0.9, 6, 3.4);        // cells to the south-east
    addCluster(cells, random, at(3.6, -3.2), 1.4, 8, 2.2);         // showers to the north-east
    return cells;
}

// Takes the strongest cell, not the sum, so overlapping cells never exceed the highest peak. At
// one radius from the core a cell is down to about 37%: a peak of 4.6 gives 1.7.
double intensityAt(const std::vector<Cell>& cells, MapPoint point) {
    double strongest = 0;
    for (const Cell& cell : cells) {
        double dy = (point.latitude - cell.centre.latitude) / cell.radius;
        double dx = (point.longitude - cell.centre.longitude) / cell.radius;
        strongest = std::max(strongest, cell.peak * std::exp(-(dx * dx + dy * dy)));
    }
    return strongest;
}

std::string fileOf(const std::string& header, const std::vector<std::string>& items) {
    std::string file = header + "\r\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        file += items[i];
        // The last item ends its line even when the line is short, with no comma after it.
        bool lineEnds = (i + 1) % kItemsPerLine == 0 || i + 1 == items.size();
        file += lineEnds ? "\r\n" : ",";
    }
    return file;
}

}  // namespace

std::string encodeItem(MapPoint point, int level) {
    // 38.04 north, 84.50 west at level 3 gives 380, 345 and 3, so "3803453". The clamps keep the
    // item at seven digits.
    int latitude = std::clamp(static_cast<int>(std::lround(point.latitude * 10)), 0, 999);
    int longitude = std::clamp(static_cast<int>(std::lround((point.longitude - 50) * 10)), 0, 999);
    char item[16];
    std::snprintf(item, sizeof item, "%03d%03d%d", latitude, longitude, std::clamp(level, 0, 9));
    return item;
}

std::string generateStormFile(const SceneOptions& options) {
    std::vector<Cell> cells = sceneCells(options);
    Random jitter(options.seed ^ 0x5EEDull);
    std::vector<std::string> items;
    // North to south and west to east, as a summary chart is read.
    for (double north = 8; north >= -8; north -= kGridStep) {
        for (double west = 10; west >= -10; west -= kGridStep) {
            MapPoint point{options.home.latitude + north + jitter.uniform(-0.05, 0.05),
                           options.home.longitude + west + jitter.uniform(-0.05, 0.05)};
            double intensity = intensityAt(cells, point) + jitter.uniform(-0.2, 0.2);
            // The point's three draws come before this skip, so a grid point gets the same noise
            // at each step of a seed. Kept values are cut to whole levels: 2.9 gives 2, and 5.1 is
            // held at 4.
            if (intensity < 1) continue;
            items.push_back(encodeItem(point, std::min(4, static_cast<int>(intensity))));
        }
    }
    return fileOf(options.header, items);
}

std::string generateSpreadFile(std::size_t count, MapPoint home, std::uint64_t seed, const std::string& header) {
    Random random(seed);
    std::vector<std::string> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        MapPoint point{home.latitude - random.uniform(-20, 20), home.longitude - random.uniform(-30, 20)};
        items.push_back(encodeItem(point, 1 + random.below(4)));
    }
    return fileOf(header, items);
}

}  // namespace nimbra::samplegen
