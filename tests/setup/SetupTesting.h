#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/Machine.h"
#include "setup/ParameterText.h"
#include "setup/SetupState.h"
#include "support/ParameterFixture.h"
#include "support/TestSupport.h"

namespace nimbra::testing {

// The name of a case of a table test: the case's `name` with every character that
// cannot stand in a test name made '_'.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The record a parameter file holds in these tests, as the configuration program writes it.
inline const std::string kStoredRecord = ParameterFields().record();

// One procedure of the dialogue run on a headless machine with a script; the working
// copy starts from kStoredRecord when a parameter file counts as read, empty otherwise.
enum class StoredFile { found, missing };

class SetupRun {
public:
    SetupRun(std::string_view script, StoredFile file) : headless(script), state(headless.machine()) {
        if (file == StoredFile::found) {
            state.text = parameterTextFromRecord(kStoredRecord);
            state.parameterFileFound = true;
        }
        state.program.mousePresent = true;
    }

    // Runs `body` on the state; the exit status (3 when the script ran out first).
    template <typename Body>
    int run(Body&& body) {
        return headless.run([&](Machine&) { body(state); });
    }

    HeadlessMachine headless;
    SetupState state;
};

// Watches rows of the screen on every timer tick, so that a message shown during a wait
// can be checked after it has been erased again. One watch per machine: it is the tick
// handler.
class RowWatch {
public:
    RowWatch(HeadlessMachine& headless, std::vector<int> rows) : rows_(std::move(rows)), seen_(rows_.size()) {
        headless.machine().setTickHandler([this, &headless] {
            for (std::size_t i = 0; i < rows_.size(); ++i) {
                std::string text = headless.textRow(rows_[i]);
                if (text.find_first_not_of(' ') == std::string::npos) continue;
                Row& row = seen_[i];
                ++row.ticksShown;
                if (row.texts.empty() || row.texts.back() != text) {
                    row.texts.push_back(text);
                    row.attributes.push_back(headless.attributeRow(rows_[i]));
                }
            }
        });
    }
    RowWatch(HeadlessMachine& headless, int row) : RowWatch(headless, std::vector<int>{row}) {}

    // The different non-blank contents of a watched row, in the order they were shown.
    const std::vector<std::string>& seen(int row = 0) const { return find(row).texts; }
    const std::vector<std::string>& attributes(int row = 0) const { return find(row).attributes; }
    // The number of ticks that passed while the row was not blank.
    int ticksShown(int row = 0) const { return find(row).ticksShown; }

private:
    struct Row {
        std::vector<std::string> texts;
        std::vector<std::string> attributes;
        int ticksShown = 0;
    };

    // Row 0 stands for the first row watched.
    const Row& find(int row) const {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (row == 0 || rows_[i] == row) return seen_[i];
        throw std::out_of_range("row " + std::to_string(row) + " is not watched");
    }

    std::vector<int> rows_;
    std::vector<Row> seen_;
};

// `text` placed at 1-based `column` of an 80-column row of blanks.
inline std::string rowWith(int column, std::string_view text) {
    std::string row(80, ' ');
    row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return row;
}

}  // namespace nimbra::testing
