#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "plotter/PlotView.h"
#include "plotter/Plotter.h"
#include "plotter/ZephoMenus.h"
#include "support/TestSupport.h"

namespace nimbra::testing {

// Distinct colours for everything a plot draws, so that a pixel tells what drew it.
inline constexpr int kLevelColours[5] = {0, 10, 14, 12, 13};
inline constexpr int kRingColour = 9;
inline constexpr int kCaptionColour = 15;
inline constexpr int kPointerColour = 11;

// A plotter on a headless machine, with home at 38 N 84 W and the neighbours placed
// where tests do not look unless they say so: far to the south-west.
class PlotFixture : public ::testing::Test {
protected:
    PlotFixture() { restart(""); }

    // A fresh machine, in a fresh working directory, and plotter taking their input from
    // `script`: call it before writing the files a test needs.
    void restart(std::string_view script) {
        plotter_.reset();
        headless_ = std::make_unique<HeadlessMachine>(script);
        plotter_ = std::make_unique<Plotter>(headless_->machine());
        ParameterRecord& p = plotter_->common.parameters;
        p.home = {"HOM", 38.0f, 84.0f};
        for (std::size_t i = 0; i < p.neighbours.size(); ++i)
            p.neighbours[i] = {"NB" + std::to_string(i + 1), 22.0f, 100.0f + static_cast<float>(i)};
        for (int k = 1; k <= 4; ++k) p.colours[static_cast<std::size_t>(k)] = kLevelColours[k];
        p.colours[5] = kRingColour;
        p.colours[6] = kCaptionColour;
        p.colours[7] = kPointerColour;
        p.colours[8] = 1;
        p.menuBackground = 1;
        p.beepMode = 'S';
        p.popupForeground = 0;
        p.popupBackground = 7;
        p.headerForeground = 15;
        p.headerBackground = 4;
        fillMenuTable(plotter_->common.menus);
    }

    HeadlessMachine& headless() { return *headless_; }
    Plotter& plotter() { return *plotter_; }

    // A sample at window position (x, y): x degrees east of home, y degrees south.
    EchoSample sampleAt(double x, double y, int level) const {
        const CityEntry& home = plotter_->common.parameters.home;
        return {home.latitude - static_cast<float>(y), home.longitude - static_cast<float>(x),
                static_cast<float>(level)};
    }

    // The list as loaded from a file whose first item is a date header, then `samples`.
    void setSamples(const std::vector<EchoSample>& samples) {
        EchoList& echoes = plotter().echoes;
        echoes.samples.clear();
        echoes.samples.push_back({12.2f, 98.8f, 8.0f});
        echoes.samples.insert(echoes.samples.end(), samples.begin(), samples.end());
        echoes.capacity = echoes.samples.size() + 3;
        echoes.count = echoes.samples.size();
    }

    // The list exactly as given, no header in front.
    void setSamplesWithoutHeader(const std::vector<EchoSample>& samples) {
        plotter().echoes.samples = samples;
        plotter().echoes.capacity = samples.size() + 3;
        plotter().echoes.count = samples.size();
    }

    // A cleared graphics screen with the window of view `view`, ready for single layers.
    GraphicsScreen& blankView(int view) {
        Machine& machine = headless().machine();
        machine.setScreenMode(ScreenMode::graphics);
        const PlotView& v = kPlotViews[static_cast<std::size_t>(view)];
        machine.graphics.setWindow(v.x1, v.y1, v.x2, v.y2);
        return machine.graphics;
    }

    GraphicsScreen& graphics() { return headless().machine().graphics; }
    std::uint8_t pixelAt(double x, double y) {
        PixelPoint p = graphics().toPixel(x, y);
        return graphics().pixel(p.x, p.y);
    }

private:
    std::unique_ptr<HeadlessMachine> headless_;
    std::unique_ptr<Plotter> plotter_;
};

// True when some pixel of text cell (row, column) has `colour`.
inline bool cellHasColour(const GraphicsScreen& screen, int row, int column, int colour) {
    for (int y = (row - 1) * kGlyphHeight; y < row * kGlyphHeight; ++y)
        for (int x = (column - 1) * kGlyphWidth; x < column * kGlyphWidth; ++x)
            if (screen.pixel(x, y) == colour) return true;
    return false;
}

}  // namespace nimbra::testing
