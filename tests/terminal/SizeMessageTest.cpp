/*
 * Checks the text shown in a terminal that is too small, and the smallest size that counts as
 * large enough, by composing the message into a 60 x 5 frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "displays/terminal/SizeMessage.h"

namespace nimbra {
namespace {

TEST(SizeMessage, AsksForALargerTerminal) {
    TerminalFrame frame(60, 5);
    composeSizeMessage(frame);
    auto rowText = [&](int row) {
        std::string text;
        for (int column = 0; column < frame.columns; ++column) text += static_cast<char>(frame.at(row, column).character);
        return text;
    };
    EXPECT_EQ(rowText(0), std::string(60, ' '));
    // Centred: 56 characters leave 2 blanks on each side, and the 26 below leave 17.
    EXPECT_EQ(rowText(1), "  NIMBRA needs a terminal of at least 80 x 25; this one is  ");
    EXPECT_EQ(rowText(2), "                 60 x 5. Please enlarge it.                 ");
    EXPECT_FALSE(terminalLargeEnough(79, 25));
    EXPECT_FALSE(terminalLargeEnough(80, 24));
    EXPECT_TRUE(terminalLargeEnough(80, 25));
}

}  // namespace
}  // namespace nimbra
