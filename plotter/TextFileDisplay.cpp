/*
 * Lets the user choose among files with the parameters' text extensions and hands the name to
 * showTextFile; without a choice it simply returns.
 */
#include "plotter/TextFileDisplay.h"

#include <optional>
#include <string>

#include "common/FileByExtension.h"
#include "plotter/TextViewer.h"

namespace nimbra {

void displayTextFile(Plotter& plotter) {
    ProgramState& state = plotter.common;
    std::optional<ChosenFile> chosen = chooseFileByExtension(state, state.parameters.textExtensions, FileChoice::toShow);
    if (chosen) showTextFile(plotter, chosen->name);
}

}  // namespace nimbra
