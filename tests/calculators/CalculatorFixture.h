#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "plotter/Plotter.h"
#include "support/TestSupport.h"

namespace nimbra::testing {

// Colours of the fixture's parameter record, chosen apart from the calculators' own.
inline constexpr int kMenuForeground = 14;
inline constexpr int kMenuBackground = 6;
inline constexpr int kClockAttribute = 0x4F;

// A plotter on a headless machine driven by `script`, with parameters and the calculator
// menu as start-up leaves them.
class CalculatorRun {
public:
    explicit CalculatorRun(std::string_view script, char beepMode = 'Q') : headless_(script), plotter_(headless_.machine()) {
        ParameterRecord& parameters = plotter_.common.parameters;
        parameters.beepMode = beepMode;
        parameters.textForeground = kMenuForeground;
        parameters.menuBackground = kMenuBackground;
        parameters.popupForeground = 0;
        parameters.popupBackground = 7;
        parameters.headerForeground = 15;
        parameters.headerBackground = 4;
        parameters.clockAttribute = kClockAttribute;
        MenuTable& menus = plotter_.common.menus;
        menus.menuHeaders[7] = " Select Computation Desired  ";
        menus.menuItems[7] = {"",
                              " Weather Forecasting        ",
                              " Wind Chill Calculation     ",
                              " Temperature Humidity Index ",
                              " Heat Index Calculation     ",
                              " Dew Point Calculation      ",
                              " Main Menu                  "};
        menus.menuItemCounts[7] = 6;
        plotter_.common.mousePresent = true;
        // The calculators start in the colours the calculator menu leaves.
        headless_.machine().setColours(kMenuForeground, kMenuBackground);
    }

    // Runs one calculator (or the menu) on the script; the exit status, 0 when it returned.
    int run(void (*procedure)(Plotter&)) {
        return headless_.run([&](Machine&) { procedure(plotter_); });
    }

    Plotter& plotter() { return plotter_; }
    Machine& machine() { return headless_.machine(); }
    HeadlessMachine& headless() { return headless_; }
    const std::vector<std::string>& events() const { return headless_.events(); }

    // Row `row` of the snapshot `name` taken by a `snap` step: its text (UTF-8) and its
    // attributes, two hexadecimal digits a cell.
    std::string snapshotText(std::string_view name, int row) const { return snapshotRow(name, ".txt", row); }
    std::string snapshotAttributes(std::string_view name, int row) const { return snapshotRow(name, ".attr", row); }

    // The characters of the shown text screen from (row, column) on, and the attribute
    // of one cell.
    std::string text(int row, int column, int length) {
        std::string result;
        for (int i = 0; i < length && column + i <= kTextColumns; ++i)
            result += static_cast<char>(cellCharacter(machine().text.shownCell(row, column + i)));
        return result;
    }
    std::string textFrom(int row, int column) { return text(row, column, kTextColumns - column + 1); }
    int attribute(int row, int column) { return cellAttribute(machine().text.shownCell(row, column)); }
    // True when `length` cells from (row, column) all have `attribute`.
    bool allAttribute(int row, int column, int length, int wanted) {
        for (int i = 0; i < length; ++i)
            if (attribute(row, column + i) != wanted) return false;
        return true;
    }

private:
    std::string snapshotRow(std::string_view name, std::string_view extension, int row) const {
        std::string content = readFile(headless_.directory().path() / (std::string(name) + std::string(extension)));
        std::size_t start = 0;
        for (int i = 1; i < row && start != std::string::npos; ++i) {
            start = content.find('\n', start);
            if (start != std::string::npos) ++start;
        }
        if (start == std::string::npos || start >= content.size()) return "";
        return content.substr(start, content.find('\n', start) - start);
    }

    HeadlessMachine headless_;
    Plotter plotter_;
};

// Text with the blanks at its end removed.
inline std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A script that enters each of `answers` as a line.
inline std::string lines(const std::vector<std::string_view>& answers) {
    std::string script;
    for (std::string_view answer : answers) script += "line " + std::string(answer) + "\n";
    return script;
}

// The attribute of foreground on background.
constexpr int colours(int foreground, int background) { return background * 16 + foreground; }

}  // namespace nimbra::testing
