/*
 * Tells whether a terminal holds the text screen, and fills a frame with a message that names the
 * size needed and the size found. The words are wrapped to the frame's width, then written
 * centred, one character to a cell. What does not fit is cut off at the right and bottom edges.
 */
#include "displays/terminal/SizeMessage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "machine/TextScreen.h"

namespace nimbra {
namespace {

// Lines of at most `width` characters, breaking only between words.
std::vector<std::string> wrapWords(const std::vector<std::string>& words, int width) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        // The 1 is the space before the word. A word wider than the frame still gets a line of its
        // own, since an empty line takes whatever comes next.
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

bool terminalLargeEnough(int columns, int rows) { return columns >= kTextColumns && rows >= kTextRows; }

void composeSizeMessage(TerminalFrame& frame) {
    // The sizes are kept whole on one line.
    std::vector<std::string> words = {"NIMBRA", "needs", "a", "terminal", "of", "at", "least", "80 x 25;", "this",
                                      "one", "is", std::to_string(frame.columns) + " x " + std::to_string(frame.rows) + ".",
                                      "Please", "enlarge", "it."};
    std::vector<std::string> lines = wrapWords(words, frame.columns);
    frame.cells.assign(frame.cells.size(), TerminalCell{});
    // With more lines than rows the text starts in row 0 and its last lines are dropped.
    int top = std::max(0, (frame.rows - static_cast<int>(lines.size())) / 2);
    for (int index = 0; index < static_cast<int>(lines.size()) && top + index < frame.rows; ++index) {
        const std::string& line = lines[static_cast<std::size_t>(index)];
        int left = std::max(0, (frame.columns - static_cast<int>(line.size())) / 2);
        for (int offset = 0; offset < static_cast<int>(line.size()) && left + offset < frame.columns; ++offset) {
            frame.at(top + index, left + offset).character = static_cast<unsigned char>(line[static_cast<std::size_t>(offset)]);
        }
    }
}

}  // namespace nimbra
