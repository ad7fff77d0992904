/*
 * Runs two keyboard entry loops that return only an acceptable answer. Each pass reads a line with
 * the typing locks set and checks its shape; a bad entry goes to refuse, which shows why, and is
 * then asked for again. The locks are off again before each return, and a file name must also get
 * past ensureFilePresent.
 */
#include "common/TypedEntry.h"

#include <string_view>

#include "common/ErrorScreen.h"
#include "machine/StandardColours.h"
#include "toolkit/DirectWrite.h"
#include "toolkit/KeysMouseTimer.h"
#include "toolkit/StringFilters.h"

namespace nimbra {

namespace {

constexpr std::uint8_t kTypingLocks = kCapsLock | kNumLock;
constexpr int kEntryRow = 6;
constexpr int kEntryColumn = 56;
constexpr int kMessageRow = 12;
// Lies left of both message columns, 21 and 30, so one clear from here wipes either message.
constexpr int kMessageClearColumn = 15;
constexpr int kExtensionMessageColumn = 30;
constexpr int kFileNameMessageColumn = 21;
constexpr int kMessageForeground = kBrightWhite;
constexpr int kMaskNotLetters = 62;
constexpr int kMaskNotLettersOrDigits = 60;

std::string readLocked(Machine& machine) {
    machine.setLockFlags(kTypingLocks);
    return machine.inputLine();
}

// Shows the refusal for two seconds, then wipes it and the refused entry; the cursor
// is left where the entry began.
void refuse(ProgramState& state, int column, std::string_view message) {
    Machine& machine = state.machine;
    machine.setColours(kMessageForeground);
    machine.locate(kMessageRow, column);
    machine.print(message, LineEnd::stay);
    waitSeconds(machine, kMsgWait);
    machine.setColours(state.parameters.textForeground);
    machine.locate(kMessageRow, kMessageClearColumn);
    clearToEndOfLine(machine);
    machine.locate(kEntryRow, kEntryColumn);
    clearToEndOfLine(machine);
}

bool isStandardFileName(const std::string& typed, PeriodRule period) {
    // Room for a period and three extension characters, with at most eight before them. This test
    // comes first because size() - 4 would wrap around on a shorter entry.
    if (typed.size() < 4 || typed.size() > 12) return false;
    std::string_view text = typed;
    if (period == PeriodRule::required && text[text.size() - 4] != '.') return false;
    std::string_view name = text.substr(0, text.size() - 4);
    std::string_view extension = text.substr(text.size() - 3);
    return findCharClass(name, kMaskNotLettersOrDigits) == 0 && findCharClass(extension, kMaskNotLettersOrDigits) == 0;
}

}  // namespace

std::string askExtension(ProgramState& state) {
    Machine& machine = state.machine;
    for (;;) {
        std::string typed = readLocked(machine);
        if (typed.size() == 3 && findCharClass(typed, kMaskNotLetters) == 0) {
            machine.setLockFlags(0);
            return typed;
        }
        // Enter alone is refused here too, so this entry has no way to escape.
        refuse(state, kExtensionMessageColumn, "MUST BE 3 LETTERS!");
    }
}

std::string askTextFileName(ProgramState& state, PeriodRule period) {
    Machine& machine = state.machine;
    for (;;) {
        // The whole screen is drawn again on each pass, so the part of the prompt that refuse
        // wiped comes back.
        machine.setColours(state.parameters.textForeground, state.parameters.menuBackground);
        machine.clearScreen();
        machine.locate(6, 10);
        machine.print("Enter the desired filename (standard filename format,");
        machine.locate(7, 10);
        machine.print("no wildcards, period included(<ENTER> to escape)) ", LineEnd::stay);
        std::string typed = readLocked(machine);
        if (typed.empty()) {
            machine.setLockFlags(0);
            return typed;
        }
        if (!isStandardFileName(typed, period)) {
            refuse(state, kFileNameMessageColumn, "MUST BE STANDARD FILENAME FORMAT!");
            continue;
        }
        machine.setLockFlags(0);
        // Puts a period in place of the fourth character from the end: with anyCharacter, ABCDTXT
        // becomes ABC.TXT. When ensureFilePresent turns the name down, the loop asks again and
        // readLocked sets the locks anew.
        std::string name = typed.substr(0, typed.size() - 4) + "." + typed.substr(typed.size() - 3);
        if (ensureFilePresent(state, name)) return name;
    }
}

}  // namespace nimbra
