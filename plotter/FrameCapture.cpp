/*
 * Lets the user store the plot last drawn as one of nine numbered frames. A text screen first
 * marks the frames already taken, and the menu on it gives a frame, the help text or the way back
 * to the main menu. That screen replaces the picture, so the view is drawn afresh and gets its
 * title and a date and time stamp before it is saved. The outcome goes back to the caller through
 * flags in the plotter.
 */
#include "plotter/FrameCapture.h"

#include <array>
#include <string>
#include <string_view>

#include "common/FileList.h"
#include "common/FrameImage.h"
#include "common/NoticeScreen.h"
#include "common/ProgramServices.h"
#include "machine/StandardColours.h"
#include "plotter/PlotCaptions.h"
#include "plotter/ViewDrawing.h"

namespace nimbra {

namespace {

constexpr int kFrameCaptureMenu = 4;
// The choices below this one, 1 to 9, are the frame numbers themselves.
constexpr int kCaptureHelpChoice = 10;
constexpr int kCaptureMainMenuChoice = 11;
constexpr int kTitleColour = 6;  // colour 6 of the parameters
constexpr int kFirstMarkRow = 7;  // frame i is marked on row 7 + i, beside its menu item
constexpr int kStampRow = 25;

constexpr std::array<std::string_view, 10> kCaptureHelpLines = {
    "Saving multiple frames in sequence while adjusting the playback",
    "timing in config will allow you to enjoy placing the radar maps",
    "in motion.",
    " ",
    "Selecting this option will save the screen last reviewed.",
    " ",
    " ",
    " ",
    " ",
    "PRESS A KEY TO RETURN",
};

// The capture screen: which frame numbers are taken and when they were saved.
void showCaptureScreen(Plotter& plotter) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    if (machine.screenMode() != ScreenMode::text) machine.setScreenMode(ScreenMode::text);
    machine.setColours(kBrightWhite, state.parameters.menuBackground);
    machine.clearScreen();
    machine.print("");
    machine.setColours(kRed);
    // The red stars and the white text after them form one line, "***'ed frame(s) exist", so no
    // line end comes between them.
    machine.print("                      ***", LineEnd::stay);
    machine.setColours(kBrightWhite);
    machine.print("'ed frame(s) exist at this time.", LineEnd::stay);
    machine.print("             If you select an existing frame, it will be overwritten.");

    FrameDateTable dates;
    fillFrameDates(state, dates);
    // An empty date means there is no such frame, and its row stays unmarked. Frame 1 is marked on
    // row 8, frame 9 on row 16.
    for (int frame = 1; frame <= 9; ++frame) {
        const std::string& date = dates[static_cast<std::size_t>(frame)];
        if (date.empty()) continue;
        machine.locate(kFirstMarkRow + frame, 27);
        machine.print("***");
        machine.locate(kFirstMarkRow + frame, 52);
        machine.print("saved  " + date);
    }
}

// Prints a text on row `row` of the graphics screen, centred as the plot's title is.
void printCentred(Plotter& plotter, int row, const std::string& text) {
    printInColour(plotter.common.machine, row, titleColumn(text.size()), plotter.common.parameters.colours[kTitleColour],
                  text, LineEnd::stay);
}

void showSaveFailure(Plotter& plotter, int frame) {
    std::string first = "Frame " + std::to_string(frame) + " could not be saved: the disk may be full";
    std::string second = "or one of its files may be protected. Nothing was changed.";
    showNotice(plotter.common, {14, 4, {{10, 11, first}, {12, 11, second}, {15, 9, kNoticeRule}}, kPressToReturn});
}

}  // namespace

void showFrameCaptureHelp(Plotter& plotter) {
    showHelpText(plotter.common, kCaptureHelpLines);
}

void captureFrame(Plotter& plotter) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    int choice = 0;
    // Help leads back to a newly drawn capture screen, with the frame dates looked up again; a
    // different choice ends the loop.
    for (;;) {
        showCaptureScreen(plotter);
        choice = showMenu(state, kFrameCaptureMenu);
        if (choice != kCaptureHelpChoice) break;
        showFrameCaptureHelp(plotter);
    }
    // Help never gets this far, so what passes this test is a frame number from 1 to 9.
    if (choice < 1 || choice >= kCaptureMainMenuChoice) {
        plotter.returnToMainMenu = true;
        return;
    }

    machine.clearScreen();
    machine.setScreenMode(ScreenMode::graphics);
    drawView(pictureOf(plotter), plotter.currentView);
    // The title and the stamp must follow the view, whose drawing clears the screen, and come
    // before the save, or the frame would lack them.
    printCentred(plotter, 1, plotter.lastPlotTitle);
    printCentred(plotter, kStampRow, " " + machine.dateText() + "  " + machine.timeText() + " ");

    // One digit names the frame, which works because the choice is 1 to 9 here: 3 gives '3'.
    FrameImage frame = frameImageFor(static_cast<char>('0' + choice));
    if (transferFrameImage(machine, frame.baseName, kFrameGraphicsMode, FrameDirection::save)) {
        plotter.frameJustSaved = true;
        return;
    }
    // The plot comes back, and the plot loop asks for options on it as after any view.
    showSaveFailure(plotter, choice);
    drawView(pictureOf(plotter), plotter.currentView);
}

}  // namespace nimbra
