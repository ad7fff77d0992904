// The shortcuts of echo drawing and loading against the plain rules, on seeded random
// files: every dot drawn with a circle and a fill in turn, every item read by the
// item reader. The pictures and lists must be the same to the last pixel and bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "PlotFixture.h"
#include "machine/ItemReader.h"
#include "plotter/DataFileLoading.h"
#include "plotter/EchoDecoding.h"
#include "plotter/FirstDots.h"
#include "plotter/Cities.h"
#include "plotter/Echoes.h"
#include "plotter/MapOverlays.h"

namespace nimbra {
namespace {

using testing::PlotFixture;

// drawEchoes as the rules say it, with nothing left out.
void drawEchoesPlainly(GraphicsScreen& graphics, const ParameterRecord& parameters, const EchoList& echoes) {
    for (int level = 1; level <= 4; ++level) {
        for (std::size_t row = 1; row < echoes.count; ++row) {
            const EchoSample& sample = echoes.samples[row];
            if (sample.level != static_cast<float>(level)) continue;
            drawFilledDot(graphics, parameters.home.longitude - sample.longitude,
                          parameters.home.latitude - sample.latitude, kEchoDotRadius,
                          parameters.colours[static_cast<std::size_t>(level)]);
        }
    }
}

// Samples crowded into storm cells across and beyond the view, on its edges and
// corners, with a few levels that are never drawn.
std::vector<EchoSample> randomSamples(std::mt19937& random, const PlotView& view, const CityEntry& home,
                                      std::size_t count) {
    std::uniform_real_distribution<double> across(view.x1 - 1, view.x2 + 1), down(view.y1 - 1, view.y2 + 1);
    std::normal_distribution<double> spread(0, (view.x2 - view.x1) / 40);
    std::uniform_int_distribution<int> levelOf(0, 11), edgeOf(0, 3), chance(0, 99);
    const float oddLevels[] = {0, 5, 9, 2.5f, -1};
    std::vector<EchoSample> samples;
    double cellX = 0, cellY = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 200 == 0) {
            cellX = across(random);
            cellY = down(random);
        }
        double x = cellX + spread(random), y = cellY + spread(random);
        int roll = chance(random);
        if (roll < 10) {  // on an edge of the view
            int edge = edgeOf(random);
            if (edge == 0) x = view.x1;
            if (edge == 1) x = view.x2;
            if (edge == 2) y = view.y1;
            if (edge == 3) y = view.y2;
        }
        int level = levelOf(random);
        float drawnOrNot = level >= 1 && level <= 4 ? static_cast<float>(level) : oddLevels[level % 5];
        // Positions in tenths of a degree, as data files give them, most of the time.
        float latitude = home.latitude - static_cast<float>(y), longitude = home.longitude - static_cast<float>(x);
        if (roll >= 20) {
            latitude = static_cast<float>(std::lround(latitude * 10)) / 10.0f;
            longitude = static_cast<float>(std::lround(longitude * 10)) / 10.0f;
        }
        samples.push_back({latitude, longitude, drawnOrNot});
    }
    return samples;
}

struct ColourCase {
    const char* what;
    int colours[5];
};

class EchoFastPaths : public PlotFixture {};

TEST_F(EchoFastPaths, EveryViewShowsWhatDrawingEachDotInTurnShows) {
    const ColourCase colourCases[] = {
        {"four colours", {0, 10, 14, 12, 13}},
        {"two levels share a colour", {0, 12, 12, 14, 12}},
        {"a level in the ring and city colours", {0, 9, 3, 5, 4}},
    };
    std::mt19937 random(1988);
    for (const ColourCase& colours : colourCases) {
        for (const PlotView& view : kPlotViews) {
            SCOPED_TRACE(::testing::Message() << colours.what << ", view " << view.number);
            ParameterRecord& parameters = plotter().common.parameters;
            for (int k = 1; k <= 4; ++k) parameters.colours[static_cast<std::size_t>(k)] = colours.colours[k];
            setSamples(randomSamples(random, view, parameters.home, 6000));
            // Cities and rings first, so that dots meet pixels of other colours.
            GraphicsScreen& graphics = blankView(view.number);
            drawCities(pictureOf(plotter()));
            drawRangeRings(pictureOf(plotter()), kFullViewRings);
            GraphicsScreen plain = graphics;
            std::vector<std::uint8_t> withoutEchoes = graphics.pixels();
            drawEchoes(pictureOf(plotter()));
            drawEchoesPlainly(plain, parameters, plotter().echoes);
            ASSERT_NE(plain.pixels(), withoutEchoes) << "the dots show";
            ASSERT_EQ(graphics.pixels(), plain.pixels());
        }
    }
}

// Dots of different levels on the same centres and on each other's outlines, in the
// corners and half off every edge: where skipping a repeated centre is most at stake.
TEST_F(EchoFastPaths, OverlappingDotsOfDifferentLevelsAtTheEdges) {
    std::vector<EchoSample> samples;
    const double places[][2] = {{-30, -20}, {20, 20}, {-30, 20}, {20, -20}, {-30.2, 0}, {20.3, 5},
                                {0, -20.4}, {3, 20.2}, {0, 0},    {0.1, 0},  {0.2, 0.1}, {-30.5, -20.4}};
    for (int round = 0; round < 3; ++round)
        for (const auto& place : places)
            for (int level : {1, 4, 2, 1, 3, 4, 1})
                samples.push_back(sampleAt(place[0] + 0.1 * round, place[1] - 0.1 * round, level));
    setSamples(samples);
    for (const PlotView& view : kPlotViews) {
        SCOPED_TRACE(::testing::Message() << "view " << view.number);
        GraphicsScreen& graphics = blankView(view.number);
        GraphicsScreen plain = graphics;
        drawEchoes(pictureOf(plotter()));
        drawEchoesPlainly(plain, plotter().common.parameters, plotter().echoes);
        ASSERT_EQ(graphics.pixels(), plain.pixels());
    }
}

// readEchoItems as the rules say it: every item from the item reader, decoded when it
// is all digits.
EchoList readPlainly(std::string_view text) {
    EchoList echoes;
    ItemReader reader(text);
    while (!reader.atEnd()) {
        std::string_view item = reader.next();
        if (isAllDigits(item)) echoes.samples.push_back(decodeEchoItem(item));
    }
    echoes.count = echoes.samples.size();
    return echoes;
}

// Texts of plain items mixed with every kind of item and separator that is not plain.
std::string randomText(std::mt19937& random, std::size_t items) {
    const char* separators[] = {"\r\n", "\r\n", "\r\n", ",", "\n", "\r", ", ", " \r\n", "\t,", ",,", "\r\n\r\n"};
    const std::string oddItems[] = {"\"3853453\"", "\"38534\"53,", "ABC",      "3853453 ",     " 3853453",
                                    "38534531",      "385345",         "",         "12",           "385 3453",
                                    "3853453\x1a",   std::string(300, '7'), "\"38\r\n534\"", "\"3853453",
                                    "  3853453  "};
    std::uniform_int_distribution<int> digit(0, 9), chance(0, 99), separatorOf(0, 10), oddOf(0, 14);
    std::string text;
    for (std::size_t i = 0; i < items; ++i) {
        if (chance(random) < 80) {
            for (int d = 0; d < 7; ++d) text += static_cast<char>('0' + digit(random));
        } else {
            text += oddItems[oddOf(random)];
        }
        text += separators[separatorOf(random)];
    }
    if (chance(random) < 50) text.resize(text.size() - 1);  // ends inside an item or a line end
    return text;
}

TEST(EchoLoadingFastPath, RandomTextsGiveTheSamplesOfTheItemRules) {
    std::mt19937 random(42);
    for (int round = 0; round < 40; ++round) {
        std::string text = randomText(random, 400);
        EchoList fast;
        fast.samples.reserve(text.size() + 3);
        readEchoItems(text, fast);
        EchoList plain = readPlainly(text);
        ASSERT_EQ(fast.count, plain.count) << "round " << round;
        for (std::size_t i = 0; i < plain.count; ++i) {
            const EchoSample &a = fast.samples[i], &b = plain.samples[i];
            ASSERT_TRUE(std::memcmp(&a, &b, sizeof a) == 0) << "round " << round << " sample " << i;
        }
    }
}

TEST(EchoLoadingFastPath, PlainItemsAtTheEndOfTheText) {
    const char* texts[] = {"3853453", "1,3853453", "3853453,", "3853453\r", "38534531", "385345", "3853453 "};
    for (const char* text : texts) {
        EchoList fast;
        fast.samples.reserve(16);
        readEchoItems(text, fast);
        EchoList plain = readPlainly(text);
        ASSERT_EQ(fast.count, plain.count) << text;
        for (std::size_t i = 0; i < plain.count; ++i)
            EXPECT_TRUE(std::memcmp(&fast.samples[i], &plain.samples[i], sizeof(EchoSample)) == 0) << text;
    }
}

void expectSameSamples(const EchoList& fast, const EchoList& plain, const std::string& what) {
    ASSERT_EQ(fast.count, plain.count) << what;
    ASSERT_EQ(fast.samples.size(), plain.count) << what;
    for (std::size_t i = 0; i < plain.count; ++i)
        ASSERT_TRUE(std::memcmp(&fast.samples[i], &plain.samples[i], sizeof(EchoSample)) == 0) << what << ", sample " << i;
}

// The samples of reading `text` cut at `cut`: the piece before the cut read as a text
// that goes on, in a buffer of exactly its size, then what it left together with the
// rest read as the end of the file.
EchoList samplesReadCutAt(std::string_view text, std::size_t cut) {
    EchoList echoes;
    std::vector<EchoDigits> digits(text.size() + 1);
    std::vector<char> piece(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cut));
    ItemsRead first = readEchoDigits({piece.data(), piece.size()}, TextEnd::continues, digits);
    EXPECT_LE(first.bytes, cut);
    std::vector<char> rest(text.begin() + static_cast<std::ptrdiff_t>(first.bytes), text.end());
    ItemsRead second = readEchoDigits({rest.data(), rest.size()}, TextEnd::ends,
                                      std::span(digits).subspan(first.items));
    EXPECT_EQ(second.bytes, rest.size());
    for (std::size_t i = 0; i < first.items + second.items; ++i) echoes.samples.push_back(sampleOf(digits[i]));
    echoes.count = echoes.samples.size();
    return echoes;
}

// Where a file is read in pieces, an item may be cut anywhere: in its digits, between
// it and its line end, in a quoted item or the field after one, in blanks, at the end
// of a file without a line end.
TEST(EchoLoadingFastPath, ATextCutAnywhereGivesTheSamplesOfTheWholeText) {
    std::vector<std::string> texts = {
        "3853453\r\n4004102\r\n0000001",
        "3853453,4004102,0000001,",
        "\"3853453\"\r\n\"38534\"53,1234567\r\n",
        "\"38\r\n534\",1234567\r\n\"1234567",
        "  3853453  \r\n\t,,3853453 \r\n\r\n",
        std::string(300, '7') + "\r\n1234567\r\n" + std::string(255, '1') + ",2",
        "12\r3\n\"\"\r\n\"\",1234567",
    };
    std::mt19937 random(22);
    for (int round = 0; round < 12; ++round) texts.push_back(randomText(random, 30));
    for (const std::string& text : texts) {
        EchoList plain = readPlainly(text);
        for (std::size_t cut = 0; cut <= text.size(); ++cut)
            expectSameSamples(samplesReadCutAt(text, cut), plain, "cut at " + std::to_string(cut) + " of " + text);
    }
}

class EchoFilePieces : public PlotFixture {};

// Whole files read in pieces of a byte and more, a piece shorter than some items (which
// makes the reader's buffer grow), against the item rules over the whole text.
TEST_F(EchoFilePieces, SmallPiecesGiveTheSamplesOfTheItemRules) {
    std::vector<std::string> texts = {"", "3853453", "\"" + std::string(40, '3') + "\"\r\n1234567\r\n",
                                      std::string(70, '2') + ",\"12\r\n\"\r\n" + std::string(20, ' ')};
    std::mt19937 random(2022);
    for (int round = 0; round < 6; ++round) texts.push_back(randomText(random, 200));
    const std::size_t pieceSizes[] = {1, 2, 3, 7, 8, 9, 10, 11, 16, 33, 4096};
    for (std::size_t t = 0; t < texts.size(); ++t) {
        headless().directory().write("PIECES.DAT", texts[t]);
        EchoList plain = readPlainly(texts[t]);
        for (std::size_t pieceBytes : pieceSizes) {
            EchoList echoes;
            ASSERT_EQ(readEchoFile(headless().machine(), "PIECES.DAT", echoes, pieceBytes), EchoFileStatus::ready);
            EXPECT_EQ(echoes.capacity, texts[t].size() + 3);
            expectSameSamples(echoes, plain, "text " + std::to_string(t) + " in pieces of " + std::to_string(pieceBytes));
        }
    }
}

// Items of every level 0-9 in storm cells about home (38 N, 84 W: latitude 380 and
// longitude 340 in the items' tenths), spread over about the view and beyond it,
// between odd items of every kind.
std::string textAroundHome(std::mt19937& random, const PlotView& view, std::size_t items) {
    std::normal_distribution<double> cellSpread(0, (view.x2 - view.x1) * 10 / 2), spread(0, 3);
    std::uniform_int_distribution<int> level(0, 9), chance(0, 99);
    std::string text = "122488\r\n";
    double cellX = 0, cellY = 0;
    for (std::size_t i = 0; i < items; ++i) {
        if (i % 100 == 0) {
            cellX = cellSpread(random);
            cellY = cellSpread(random);
        }
        if (chance(random) < 10) {
            text += randomText(random, 1);
            text += "\r\n";
            continue;
        }
        auto tenths = [](double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 999); };
        char item[16];
        std::snprintf(item, sizeof item, "%03d%03d%d\r\n", tenths(380 + cellY + spread(random)),
                      tenths(340 + cellX + spread(random)), level(random));
        text += item;
    }
    return text;
}

// A picture drawn from the dots gathered while a file is read, without its list (as a
// render draws it), against every sample of the file drawn in turn, in every view.
TEST_F(EchoFilePieces, DotsGatheredFromTheFileDrawWhatEverySampleDrawn) {
    std::mt19937 random(1983);
    const std::size_t itemCounts[] = {10, 900, 20000};
    for (std::size_t items : itemCounts) {
        for (const PlotView& view : kPlotViews) {
            SCOPED_TRACE(::testing::Message() << items << " items, view " << view.number);
            std::string text = textAroundHome(random, view, items);
            headless().directory().write("GATHER.DAT", text);
            EchoList plain = readPlainly(text);
            GraphicsScreen& graphics = blankView(view.number);
            drawCities(pictureOf(plotter()));
            GraphicsScreen expected = graphics;
            drawEchoesPlainly(expected, plotter().common.parameters, plain);
            CircleOutline outline = graphics.circleOutline(kEchoDotRadius);
            FirstDots dots(graphics, plotter().common.parameters.home, outline);
            std::optional<FilePieces> file;
            ASSERT_EQ(openEchoFile(headless().machine(), "GATHER.DAT", file, 512), EchoFileStatus::ready);
            ASSERT_TRUE(readEchoDigitsInPieces(*file, [&](std::span<const EchoDigits> digits) { dots.addItems(digits); }));
            drawFirstDots(graphics, plotter().common.parameters, outline, dots);
            ASSERT_EQ(graphics.pixels(), expected.pixels());
        }
    }
}

}  // namespace
}  // namespace nimbra
