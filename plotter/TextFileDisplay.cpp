#include <optional>
#include <string>

#include "FileByExtension.h"
#include "MenuActions.h"
#include "TextViewer.h"

namespace nimbra {

void displayTextFile(Plotter& plotter) {
    ProgramState& state = plotter.common;
    std::optional<std::string> chosen = chooseFileByExtension(state, state.parameters.textExtensions, FileChoice::toShow);
    if (chosen) showTextFile(plotter, *chosen);
}

}  // namespace nimbra
