/*
 * Leads the user from an extension to one file name, through an extension menu and then a menu of
 * the matching files. A single loop drives both: leaving for the main menu ends it with no value,
 * while an empty list, an empty name or an ambiguous delete starts it again at the extensions. The
 * purpose, showing or deleting, decides how files are grouped and how strictly a typed name is
 * taken.
 */
#include "common/FileByExtension.h"

#include <vector>

#include "common/NoticeScreen.h"
#include "common/ProgramServices.h"
#include "common/TypedEntry.h"
#include "machine/StandardColours.h"
#include "toolkit/StringFilters.h"

namespace nimbra {

namespace {

// Menu 5: the extensions, "Other" and "Main Menu".
void fillExtensionMenu(ProgramState& state, std::span<const std::string> extensions) {
    std::vector<std::string>& items = state.menus.menuItems[kExtensionMenu];
    // Item 0 is an empty placeholder, so menu choices count from 1.
    items.assign(1, std::string());
    for (const std::string& extension : extensions) items.push_back("     ." + extension + "       ");
    items.push_back("     Other      ");
    items.push_back("   Main Menu    ");
    state.menus.menuHeaders[kExtensionMenu] = "Select extension";
    // The placeholder is not counted: five extensions make 8 items and a count of 7, with "Other"
    // as 6 and "Main Menu" as 7.
    state.menus.menuItemCounts[kExtensionMenu] = static_cast<int>(items.size()) - 1;
}

void showNoFilesNotice(ProgramState& state, const std::string& extension) {
    std::string first = "No files with the extension ." + extension + " exist at this time";
    showNotice(state, {state.parameters.textForeground, state.parameters.menuBackground,
                       {{10, 16, first}, {12, 21, "Please select another extension and retry"}, {15, 9, kNoticeRule}},
                       kPressToRetry});
}

// The extension menu, and "Other" typed; nothing when the user leaves for the main menu.
std::optional<std::string> chooseExtension(ProgramState& state, std::span<const std::string> extensions) {
    Machine& machine = state.machine;
    machine.setColours(state.parameters.textForeground, state.parameters.menuBackground);
    machine.clearScreen();
    fillExtensionMenu(state, extensions);
    machine.locate(5, 13);
    machine.print("Select the target file extension you wish to search for:");
    int choice = showMenu(state, kExtensionMenu);
    // Must follow the order in fillExtensionMenu, where "Other" comes right after the last
    // extension.
    int otherChoice = static_cast<int>(extensions.size()) + 1;
    // Choices count from 1 and the span from 0, hence the step back.
    if (choice >= 1 && choice < otherChoice) return extensions[static_cast<std::size_t>(choice - 1)];
    // "Main Menu" and any choice outside the menu both end here as leaving.
    if (choice != otherChoice) return std::nullopt;
    machine.clearScreen();
    machine.locate(6, 18);
    machine.print("Enter the target extention (3 letters)", LineEnd::stay);
    return askExtension(state);
}

// A name typed for a delete must hold its period; for showing, any character may
// stand where it belongs.
PeriodRule periodRuleFor(FileChoice purpose) {
    return purpose == FileChoice::toDelete ? PeriodRule::required : PeriodRule::anyCharacter;
}

// What the user did on the file menu.
enum class FilePick { file, again, mainMenu };

// Typed names come in capitals, so a typed name that several files on disk answer to,
// spelt differently in case, cannot say which of them is meant.
bool namesSeveralFiles(const ProgramState& state, const std::string& name) {
    // No match at all is not several, so a name that finds nothing passes this test.
    return state.machine.files.search(name, 0).size() > 1;
}

void showSeveralFilesNotice(ProgramState& state, const std::string& name) {
    std::string first = "MORE THAN ONE FILE IS CALLED " + name + "!";
    showNotice(state, {14, 4,
                       {{12, 15, first},
                        {15, 9, kNoticeRule},
                        {18, 14, "Their Names Differ Only In Upper And Lower Case."},
                        {19, 14, "Nothing Was Deleted: Choose The File From The List."}},
                       kPressToRetry});
}

// Expects the file menu to be filled already, with the listed files first: for 3 files, choices 1
// to 3 are files, 4 is a typed name and 5 the main menu. The result lands in chosen, which holds a
// usable name only when FilePick::file is returned.
FilePick chooseFile(ProgramState& state, const FileList& list, FileChoice purpose, ChosenFile& chosen) {
    Machine& machine = state.machine;
    machine.setColours(kBrightWhite, state.parameters.menuBackground);
    machine.clearScreen();
    int choice = showMenu(state, kTextFileMenu);
    if (choice == list.count + 2) return FilePick::mainMenu;
    if (choice == list.count + 1) {
        chosen = {askTextFileName(state, periodRuleFor(purpose)), NameSource::typed};
        // Only a typed name for a delete is tested. A listed name comes from the list entry
        // itself, and showing the wrong one of two files loses nothing.
        if (purpose == FileChoice::toDelete && !chosen.name.empty() && namesSeveralFiles(state, chosen.name)) {
            showSeveralFilesNotice(state, chosen.name);
            // Dropping the choice here is what makes the notice's "Nothing Was Deleted" true.
            return FilePick::again;
        }
    } else if (choice >= 1 && choice <= list.count)
        chosen = {list.entry(choice).fileName, NameSource::listed};
    else
        chosen = {};
    return chosen.name.empty() ? FilePick::again : FilePick::file;
}

}  // namespace

std::optional<ChosenFile> chooseFileByExtension(ProgramState& state, std::span<const std::string> extensions,
                                                 FileChoice purpose) {
    for (;;) {
        std::optional<std::string> extension = chooseExtension(state, extensions);
        if (!extension) return std::nullopt;
        FileListRule rule = textFileRule(*extension);
        // The rule is a local copy made anew each round, so this grouping does not carry over to
        // other lists.
        if (purpose == FileChoice::toDelete) rule.grouping = PlaneGrouping::onePerFrame;
        FileList list;
        if (buildFileList(state, rule, list) == 0) {
            showNoFilesNotice(state, *extension);
            // Back to the extension menu, as there is no file to offer.
            continue;
        }
        ChosenFile chosen;
        FilePick pick = chooseFile(state, list, purpose, chosen);
        if (pick == FilePick::mainMenu) return std::nullopt;
        if (pick == FilePick::again) continue;
        // Listed and typed names are trimmed alike. The source stays with the name, so the caller
        // can still tell which kind it got.
        trimBlanks(chosen.name, kTrimFront | kTrimEnd);
        return chosen;
    }
}

}  // namespace nimbra
