/*
 * Shows the introduction and holds the program there until the user goes on or leaves. Each pass
 * of one loop draws the whole screen from fixed tables, reads a line and compares it whole, so
 * "Exit" is no answer and brings the screen back. The parameter file must have been read before,
 * because parameterFileUnreadable decides whether the note appears.
 */
#include "setup/OpeningScreen.h"

#include <array>
#include <string>

#include "toolkit/PlacedText.h"

namespace nimbra {

namespace {

constexpr int kTextColumn = 12;

constexpr std::array kOpeningLines = {
    PlacedText{3, kTextColumn, "This program will ask you to provide some DEFAULT"},
    PlacedText{4, kTextColumn, "information about your city and its latitude & longitude"},
    PlacedText{5, kTextColumn, "should you wish to use a different center location than"},
    PlacedText{6, kTextColumn, "the default file provided for your radar maps."},
    PlacedText{8, kTextColumn, "It will create a data file named ZEPHO.PRM which will auto-"},
    PlacedText{9, kTextColumn, "matically load your default information in the future."},
    PlacedText{11, kTextColumn, "This file is required for the operation of the main program."},
    PlacedText{12, kTextColumn, "You must have either the default data file supplied or a"},
    PlacedText{13, kTextColumn, "file created by this program containing your local data on"},
    PlacedText{14, kTextColumn, "your working disk or in the subdirectory with the main program."},
    PlacedText{16, kTextColumn, "Continuing ahead REQUIRES that you have an atlas showing"},
    PlacedText{17, kTextColumn, "the latitude and longitude coordinates for your city, as"},
    PlacedText{18, kTextColumn, "well as those of SIX (6) other cities near your region."},
    PlacedText{20, kTextColumn, "This version of ZEPSETUP is for use with ZEPHO 4.0."},
};
constexpr PlacedText kOpeningQuestion{23, kTextColumn, "(C)ustomize, OR (E)xit, (<C>/E)"};
// Row 21 lies free between the last opening line on row 20 and the question on row 23, so the note
// covers neither.
constexpr PlacedText kUnreadableNote{21, kTextColumn, "ZEPHO.PRM CANNOT BE READ: NO ANSWERS ARE OFFERED AS DEFAULTS"};

}  // namespace

void showOpeningScreen(SetupState& state) {
    Machine& machine = state.machine();
    for (;;) {
        machine.setColours(kYellow, kRed);
        machine.clearScreen();
        printPlaced(machine, kOpeningLines);
        machine.setColours(kBrightWhite, kRed);
        // The clear at the top of the loop wipes the note, so it is printed again on each pass.
        // The span of one element lets a single line go through the same printing as a table.
        if (state.parameterFileUnreadable) printPlaced(machine, std::span(&kUnreadableNote, 1));
        printPlaced(machine, std::span(&kOpeningQuestion, 1));
        std::string answer = machine.inputLine();
        if (answer == "E" || answer == "e") machine.endProgram(0);
        if (answer.empty() || answer == "C" || answer == "c") return;
    }
}

}  // namespace nimbra
