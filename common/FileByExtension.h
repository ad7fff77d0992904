#pragma once

#include <optional>
#include <span>
#include <string>

#include "common/FileList.h"
#include "common/ProgramState.h"

namespace nimbra {

inline constexpr int kExtensionMenu = 5;

// What the file is chosen for. The plotter shows it; the utility deletes it, so its
// list makes one entry of each saved frame's planes and a typed name must hold its
// period and name one file only (not several whose names differ only in case), a
// name that only might mean a file not being enough.
enum class FileChoice { toShow, toDelete };

// Whether the chosen name was picked from the file menu or typed after "Other".
enum class NameSource { listed, typed };
struct ChosenFile {
    std::string name;
    NameSource source = NameSource::listed;
};

// The screens that pick a file of the working directory by its extension, shared by the
// plotter's text file display and the utility's delete: the extension menu (menu 5) of
// the given extensions with "Other" (three letters typed) and "Main Menu"; the notice when
// no file has the extension; the file menu (menu 6) of that extension's files, with
// "Other" (a name typed) and "Main Menu", as `purpose` says. Escape on the file menu,
// or Enter alone at the typed name, starts again at the extension menu. The chosen
// name comes back with the blanks at both ends removed, and where it came from;
// nothing when the user left for the main menu.
std::optional<ChosenFile> chooseFileByExtension(ProgramState& state, std::span<const std::string> extensions,
                                                 FileChoice purpose);

}  // namespace nimbra
