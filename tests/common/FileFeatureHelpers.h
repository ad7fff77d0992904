#pragma once

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ProgramServices.h"
#include "common/ProgramState.h"
#include "support/TestSupport.h"

namespace nimbra::testing {

// Colours and settings of a plain parameter file, so that tests need no "ZEPHO.PRM".
inline void useTestParameters(ProgramState& state) {
    ParameterRecord& parameters = state.parameters;
    for (int i = 1; i <= kColourCount; ++i) parameters.colours[static_cast<std::size_t>(i)] = i;
    parameters.replayDelayTicks = 5;
    parameters.textExtensions = {"DOC", "TXT", "BUL"};
    parameters.textViewMethod = 'B';
    parameters.beepMode = 'S';
    parameters.menuBackground = 1;
    parameters.popupForeground = 15;
    parameters.popupBackground = 3;
    parameters.headerForeground = 14;
    parameters.headerBackground = 4;
    parameters.textForeground = 10;
    parameters.clockAttribute = 0x1E;
    state.frameNameMap = buildFrameNameMap();
}

// Every name in a directory, sorted, hidden ones included.
inline std::vector<std::string> directoryNames(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Row `row` (1-25) of a text snapshot NAME.txt written by a script's `snap NAME`.
inline std::string snapshotRow(const std::filesystem::path& directory, const std::string& name, int row) {
    std::string text = readFile(directory / (name + ".txt"));
    std::size_t start = 0;
    for (int i = 1; i < row && start != std::string::npos; ++i) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos || start >= text.size()) return "";
    return text.substr(start, text.find('\n', start) - start);
}

// The characters of a UTF-8 screen row from 1-based column `column` on, `length` of them.
inline std::string cellsOf(const std::string& row, int column, int length) {
    std::size_t start = std::string::npos, end = row.size();
    int seen = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if ((static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) continue;
        ++seen;
        if (seen == column) start = i;
        if (seen == column + length) {
            end = i;
            break;
        }
    }
    return start == std::string::npos ? "" : row.substr(start, end - start);
}

inline std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

}  // namespace nimbra::testing
