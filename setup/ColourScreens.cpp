/*
 * Asks for the display colours one item at a time, then shows a sample menu in them until the user
 * accepts. Answers are kept as two-digit text in the setup state and converted to numbers when
 * something has to be drawn. The sample copies the menu colours into the live program parameters
 * before opening the menu, which must have been prepared beforehand. A redo asks again from the
 * menu background onward and leaves the earlier items alone.
 */
#include "setup/ColourScreens.h"

#include <string>

#include "common/ProgramServices.h"
#include "machine/NumberFormat.h"
#include "setup/FieldChecks.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {

const std::array<std::string_view, 16> kColourNames = {
    "BLACK", "BLUE",     "GREEN",     "CYAN",     "RED",     "MAGENTA",  "BROWN",  "WHITE",
    "GREY",  "LT. BLUE", "LT. GREEN", "LT. CYAN", "LT. RED", "LT. MAG.", "YELLOW", "H.I. WHITE",
};

const std::array<ColourItem, kColourCount + 1> kColourItems = {
    ColourItem{"", 0},
    ColourItem{"Echo Level #1 - Low", 15},
    ColourItem{"Echo Level #2 - Med. Low", 15},
    ColourItem{"Echo Level #3 - Med. High", 15},
    ColourItem{"Echo Level #4 - High", 15},
    ColourItem{"Range rings & text", 15},
    ColourItem{"Credits text and options line", 15},
    ColourItem{"North pointer", 15},
    ColourItem{"Menu screen backround (0 or 1 suggested)", 7},
    ColourItem{"Popup menu backround", 7},
    ColourItem{"Popup menu foreground", 15},
    ColourItem{"Popup menu header backround", 7},
    ColourItem{"Popup menu header foreground", 15},
    ColourItem{"Text file view foreground", 15},
};

namespace {

// These are positions in kColourItems and in the stored colours, so reordering that table means
// changing them too.
constexpr int kMenuBackgroundItem = 8;
constexpr int kPopupBackgroundItem = 9;
constexpr int kPopupForegroundItem = 10;
constexpr int kHeaderBackgroundItem = 11;
constexpr int kHeaderForegroundItem = 12;
constexpr int kTextForegroundItem = 13;

// Item 0 is a filler because choices count from 1. Choices 1 and 3 accept and 2 and 4 redo, which
// showSampleMenu relies on when it tests the choice.
constexpr std::array<std::string_view, 5> kSampleMenuItems = {
    "", "  These colors OK  ", "  Redo selections  ", "  These colors OK  ", "  Redo selections  ",
};

constexpr int kChartFirstRow = 15;
constexpr int kChartEntriesPerRow = 5;
constexpr int kChartColumnStep = 14;  // entries start at columns 1, 15, 29, 43 and 57

// Holds for 0 to 99 only; 7 becomes "07" and 15 becomes "15", so a stored colour has a fixed
// width.
std::string twoDigits(int value) { return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; }

void drawColourScreen(SetupState& state, int item) {
    Machine& machine = state.machine();
    machine.setColours(kGrey, kBlack);
    machine.clearScreen();
    machine.locate(5, 15);
    machine.print("SELECT THE COLOR FOR :", LineEnd::stay);
    machine.setColours(kBrightWhite);
    machine.print(kColourItems[static_cast<std::size_t>(item)].label, LineEnd::stay);
    if (offersDefault(state, state.text.colours[static_cast<std::size_t>(item)])) {
        int current = colourValue(state.text, item);
        machine.setColours(kWhite);
        machine.locate(7, 1);
        machine.print("          Hit <ENTER> for the current color, which is ", LineEnd::stay);
        // Black would be invisible on this screen's black background, so its name is printed in
        // white.
        machine.setColours(current == kBlack ? kWhite : current);
        machine.print(kColourNames[static_cast<std::size_t>(current)], LineEnd::stay);
    }
    machine.setColours(kGrey);
    machine.locate(10, 1);
    machine.print("                         SELECTION :", LineEnd::stay);
    showColourChart(machine);
}

// One item's screen until its answer is accepted.
void askColour(SetupState& state, int item) {
    Machine& machine = state.machine();
    std::string& field = state.text.colours[static_cast<std::size_t>(item)];
    for (;;) {
        // Redrawing the whole screen on each pass also wipes a refused answer and its message.
        drawColourScreen(state, item);
        machine.setColours(kGrey);
        machine.locate(10, 37);
        std::string answer = machine.inputLine();
        if (answer.empty() && offersDefault(state, field)) return;
        // Only digits make a colour: text the number reading would take as 0 (black)
        // is refused like a number out of range.
        double value = valueOf(answer);
        // The range is tested on the double, before the conversion to int, so a very long row of
        // digits is refused instead of overflowing. The limit depends on the item: 12 is accepted
        // for a ring colour but refused for a menu background, whose highest is 7.
        if (!answer.empty() && onlyDigits(answer) && value <= kColourItems[static_cast<std::size_t>(item)].highest) {
            field = twoDigits(static_cast<int>(value));
            return;
        }
        machine.setColours(kRed);
        machine.locate(10, 42);
        machine.print("NOT A VALID COLOR", LineEnd::stay);
        waitSeconds(machine, kMsgWait);
    }
}

// The sample menu is shown through the program's own menu service, so its colours are
// those of the fields as they stand.
void takeMenuColours(SetupState& state) {
    ParameterRecord& parameters = state.program.parameters;
    parameters.popupBackground = static_cast<std::int16_t>(colourValue(state.text, kPopupBackgroundItem));
    parameters.popupForeground = static_cast<std::int16_t>(colourValue(state.text, kPopupForegroundItem));
    parameters.headerBackground = static_cast<std::int16_t>(colourValue(state.text, kHeaderBackgroundItem));
    parameters.headerForeground = static_cast<std::int16_t>(colourValue(state.text, kHeaderForegroundItem));
}

}  // namespace

void prepareSampleMenu(MenuTable& menus) {
    menus.menuHeaders[kSampleMenu] = "    Sample menu    ";
    menus.menuItems[kSampleMenu].assign(kSampleMenuItems.begin(), kSampleMenuItems.end());
    // The filler at index 0 is not counted, so five entries give a count of 4.
    menus.menuItemCounts[kSampleMenu] = static_cast<int>(kSampleMenuItems.size()) - 1;
}

void askColours(SetupState& state, int firstItem) {
    // Starting at 1 asks for everything; starting at 8 asks for the menu and text colours alone.
    for (int item = firstItem; item <= kColourCount; ++item) askColour(state, item);
}

void showColourChart(Machine& machine) {
    machine.setColours(kWhite);
    machine.locate(13, 2);
    machine.print("0 =BLACK", LineEnd::stay);
    // Colour 0 has its own line above, printed in white, because the loop prints each name in its
    // own colour and black would not show.
    for (int colour = 1; colour < static_cast<int>(kColourNames.size()); ++colour) {
        int index = colour - 1;
        machine.setColours(colour);
        // Five entries to a row, with rows two apart. Colour 8 has index 7, so it lands on row 15
        // + 2 * 1 = 17 and column 1 + 14 * 2 = 29.
        machine.locate(kChartFirstRow + 2 * (index / kChartEntriesPerRow), 1 + kChartColumnStep * (index % kChartEntriesPerRow));
        machine.print(" " + std::to_string(colour) + " =" + std::string(kColourNames[static_cast<std::size_t>(colour)]),
                      LineEnd::stay);
    }
}

void showSampleMenu(SetupState& state) {
    Machine& machine = state.machine();
    for (;;) {
        // The locks are off while the menu is up and set again below before colours are typed, so
        // each pass has to begin by clearing them.
        machine.setLockFlags(kNoLocks);
        machine.setColours(colourValue(state.text, kTextForegroundItem), colourValue(state.text, kMenuBackgroundItem));
        machine.clearScreen();
        machine.locate(4, 22);
        machine.print("<<<<THIS IS A SAMPLE MENU SCREEN>>>>", LineEnd::stay);
        machine.locate(6, 10);
        machine.print("(This text is in the color of your text view color selection)", LineEnd::stay);
        // Has to run on each pass before the menu opens; otherwise a redo would show the menu in
        // the previous colours.
        takeMenuColours(state);
        int choice = showMenu(state.program, kSampleMenu);
        // Any other result, not just 2 or 4, leads to the colours being asked again.
        if (choice == 1 || choice == 3) return;
        machine.setLockFlags(kEntryLocks);
        askColours(state, kFirstMenuColour);
    }
}

}  // namespace nimbra
