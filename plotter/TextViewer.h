#pragma once

#include <string_view>

#include "plotter/Plotter.h"
#include "toolkit/KeysMouseTimer.h"

namespace nimbra {

inline constexpr int kViewerRows = 24;     // rows of text on a page; row 25 is the status line
inline constexpr int kViewerLineWidth = 80;
inline constexpr int kViewerBlankLines = 26;  // empty lines after the text, for the last page
inline constexpr std::string_view kHelpDocumentName = "zepho40.doc";

// Loads a file's bytes into the store by the viewer's rules: a tab is five blanks (or
// what is left of the 80 columns), a line end pads the line to 80, other control codes
// and codes above 126 are dropped, a longer line goes on in the next from its 81st
// character, so that every stored line fills at most one row. Every line read is
// stored however long the file is; 26 empty lines follow the last.
void loadTextLines(TextLineStore& store, std::string_view bytes);

// The first line shown after a key, from the one shown before; unchanged for other keys.
int nextTopLine(int topLine, int lineCount, ConsoleKey key);
// The first line shown after the mouse wheel turned `notches` (down positive): a line a
// notch, as far as Up and Down go.
int wheelTopLine(int topLine, int lineCount, int notches);

// The built-in viewer: loads the file, pages through it, returns on Esc.
void viewTextFile(Plotter& plotter, std::string_view fileName);
// Runs SHOW (SHOW.BAT, SHOW.EXE or SHOW.COM) on the file, named as it is on disk, and
// waits for it.
void runExternalViewer(Plotter& plotter, std::string_view fileName);
// The viewer the parameters choose: "E" the external one, anything else the built-in one.
void showTextFile(Plotter& plotter, std::string_view fileName);

// Main menu: the help document in the built-in viewer.
void showHelpDocument(Plotter& plotter);

}  // namespace nimbra
