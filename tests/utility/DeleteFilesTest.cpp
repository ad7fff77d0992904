/*
 * Runs the delete action on a headless machine under scripted keys, then examines what it showed
 * and the menu it built. The script must be given when the fixture is made, and settings or a tick
 * handler must be in place before the action runs.
 */
#include "utility/DeleteFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UtilityFixture.h"

namespace nimbra {
namespace {

using testing::cellsOf;

// What row 12 shows on each tick of the waits: the refusal message stands there
// meanwhile, and time passes nowhere else.
TEST(DeleteFiles, AnOtherExtensionOfTwoLettersIsRefusedForTwoSeconds) {
    // The first answer, ab, is refused and the second, bak, is accepted; the notice names it in
    // capitals.
    testing::UtilityFixture f("key Up\nkey Up\nkey Enter\nline ab\nline bak\nsnap notice\nkey x\nkey Esc");
    std::vector<std::string> rowsDuringWait;
    f.machine().setTickHandler([&] { rowsDuringWait.push_back(cellsOf(f.headless.textRow(12), 30, 18)); });
    ASSERT_EQ(f.run(deleteFiles), 0);
    // The PC timer ticks about 18.2 times a second, so two seconds are 36 ticks.
    EXPECT_EQ(rowsDuringWait, std::vector<std::string>(36, "MUST BE 3 LETTERS!"));
    EXPECT_EQ(cellsOf(f.row("notice", 10), 16, 51), "No files with the extension .BAK exist at this time")
        << "the second entry was taken";
}

// The five extensions are followed by Other and Main Menu. Items count from 1, so entry 0 stays
// empty and the list has eight entries for a count of 7. A blank extension keeps its place as a
// lone dot, and bak keeps its small letters.
TEST(DeleteFiles, TheExtensionMenuHoldsSevenItemsUnderItsHeader) {
    testing::UtilityFixture f("key Esc");
    f.utility.settings.deleteExtensions = {"LOG", "   ", "bak", "TXT", "OLD"};
    ASSERT_EQ(f.run(deleteFiles), 0);
    const MenuTable& menus = f.utility.common.menus;
    EXPECT_EQ(menus.menuItemCounts[5], 7);
    EXPECT_EQ(menus.menuHeaders[5], "Select extension");
    const std::vector<std::string> items{"", "     .LOG       ", "     .          ", "     .bak       ", "     .TXT       ",
                                         "     .OLD       ", "     Other      ", "   Main Menu    "};
    EXPECT_EQ(menus.menuItems[5], items);
    EXPECT_TRUE(f.headless.events().empty());
}

}  // namespace
}  // namespace nimbra
