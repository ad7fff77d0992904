/*
 * Draws the two credit-bearing screens in the menu background colour. Each sets its colours and
 * clears before printing, and printInColour then changes the foreground alone, so every line keeps
 * that background. The credits screen waits and clears itself; the main screen stays up with the
 * clock running.
 */
#include "common/TitleScreens.h"

#include <string>

#include "common/Credits.h"
#include "common/ProgramServices.h"
#include "machine/StandardColours.h"

namespace nimbra {

namespace {
constexpr char kBullet = static_cast<char>(249);  // the small centred dot of code page 437
constexpr int kCreditsForeground = 14;
constexpr int kDistributionRow = 14;
constexpr int kDistributionColumn = 21;
constexpr int kMenuNotesColumn = 39;
constexpr int kMenuNotesForeground = 3;
}  // namespace

void showCreditsScreen(ProgramState& state, const CreditsLayout& layout) {
    Machine& machine = state.machine;
    machine.setColours(kBrightWhite, state.parameters.menuBackground);
    machine.clearScreen();
    printInColour(machine, 8, layout.titleColumn, 15, layout.title);
    printInColour(machine, 10, layout.authorsColumn, kCreditsForeground, kAuthorsLine);
    printInColour(machine, 12, layout.publicationColumn, kCreditsForeground, kPublicationLine);
    // The lines go on rows 14, 15 and so on; a tenth would land on row 23, where the prompt is
    // printed.
    for (std::size_t i = 0; i < kDistributionLines.size(); ++i)
        printInColour(machine, kDistributionRow + static_cast<int>(i), kDistributionColumn, kCreditsForeground,
                      std::string(1, kBullet) + " " + std::string(kDistributionLines[i]) + " " + kBullet);
    printInColour(machine, 23, 24, 4, "Press a key or click to continue ...");
    waitKeyOrClick(state);
    machine.clearScreen();
}

void drawMainScreen(ProgramState& state, const MainScreenTexts& texts) {
    Machine& machine = state.machine;
    // Set without asking for the current mode, so the caller may come from graphics or text.
    machine.setScreenMode(ScreenMode::text);
    machine.setColours(kBrightWhite, state.parameters.menuBackground);
    machine.clearScreen();
    printInColour(machine, 2, 2, 15, texts.title);
    printInColour(machine, 3, 2, 14, kAuthorsLine);
    printInColour(machine, 5, 2, 13, texts.egaNote);
    printInColour(machine, 6, 2, 13, "      Or VGA System To Plot");
    // Only the first two distribution lines appear here, so the table must hold at least two.
    printInColour(machine, 21, kMenuNotesColumn, kMenuNotesForeground, kDistributionLines[0]);
    printInColour(machine, 22, kMenuNotesColumn, kMenuNotesForeground, kDistributionLines[1]);
    printInColour(machine, 23, kMenuNotesColumn, kMenuNotesForeground, texts.closingLine);
    // The clock comes last, since the clearing above would wipe it; its row 25 lies below the
    // closing line.
    switchClockOn(state);
}

}  // namespace nimbra
