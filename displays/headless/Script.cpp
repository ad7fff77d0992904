/*
 * Turns script text into the steps of a headless run. A line is trimmed and split at its first
 * space into a verb and a rest; the verb picks the step's kind and how the rest is read, and a
 * step is appended only when its line was accepted. A whole script and a single line read later go
 * through the same line parser, so both take the same steps and give the same messages. Nothing is
 * remembered between lines; the caller supplies the line number.
 */
#include "displays/headless/Script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string>

#include "machine/TextScreen.h"

namespace nimbra {

namespace {

struct NamedKey {
    std::string_view name;
    KeyEvent key;
};

constexpr std::array kNamedKeys = {
    NamedKey{"Enter", ordinaryKey(Key::kEnter)},      NamedKey{"Esc", ordinaryKey(Key::kEscape)},
    NamedKey{"Escape", ordinaryKey(Key::kEscape)},    NamedKey{"Tab", ordinaryKey(Key::kTab)},
    NamedKey{"Backspace", ordinaryKey(Key::kBackspace)}, NamedKey{"Space", ordinaryKey(' ')},
    NamedKey{"Up", extendedKey(Key::kUp)},            NamedKey{"Down", extendedKey(Key::kDown)},
    NamedKey{"Left", extendedKey(Key::kLeft)},        NamedKey{"Right", extendedKey(Key::kRight)},
    NamedKey{"Home", extendedKey(Key::kHome)},        NamedKey{"End", extendedKey(Key::kEnd)},
    NamedKey{"PgUp", extendedKey(Key::kPageUp)},      NamedKey{"PgDn", extendedKey(Key::kPageDown)},
    NamedKey{"Insert", extendedKey(Key::kInsert)},    NamedKey{"Delete", extendedKey(Key::kDelete)},
};

// What each step takes, for the message about a step whose verb is known but whose
// rest is not what it takes.
struct StepForm {
    std::string_view verb;
    std::string_view takes;
};
// The verbs type and line have no entry because parseStep accepts whatever follows them. A new
// verb that can be refused needs one here, or stepProblem calls it unknown.
constexpr std::array kStepForms = {
    StepForm{"key", "a key name (Enter, Esc, Up, F1 to F10, ...) or one character"},
    StepForm{"move", "ROW COLUMN, a row 1-25 and a column 1-80"},
    StepForm{"click", "left or right, then ROW COLUMN if given, a row 1-25 and a column 1-80"},
    StepForm{"press", "left or right"},
    StepForm{"release", "left or right"},
    StepForm{"wheel", "up or down, then a number of notches, 1 or more, if given"},
    StepForm{"wait", "a number of ticks, 0 or more"},
    StepForm{"snapwaits", "on or off"},
    StepForm{"snap", "one name without '/'"},
};

std::string stepProblem(std::string_view verb, std::string_view line) {
    for (const StepForm& form : kStepForms)
        if (form.verb == verb) return "'" + std::string(line) + "': " + std::string(verb) + " takes " + std::string(form.takes);
    return "unknown step '" + std::string(line) + "'";
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The whole text must be a number: 12x is refused although from_chars reads the 12, and so are an
// empty text, a leading plus and a value too large for int.
bool parseInt(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A text cell of the screen: row 1-25, column 1-80. A place off the screen is refused,
// so that no position a display works out from it can overflow.
bool parsePlace(std::string_view row, std::string_view column, ScriptStep& step) {
    return parseInt(row, step.row) && parseInt(column, step.column) && step.row >= 1 && step.row <= kTextRows &&
           step.column >= 1 && step.column <= kTextColumns;
}

bool parseButton(std::string_view text, MouseButton& button) {
    if (text == "left") button = MouseButton::left;
    else if (text == "right") button = MouseButton::right;
    else return false;
    return true;
}

// Splits at runs of spaces, so no empty word comes out; a tab counts as part of a word. The
// results are views into `text` and must not outlive its characters.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) result.push_back(text.substr(start, i - start));
    }
    return result;
}

// Makes one key of each byte, so a character written in several bytes becomes several keys.
void addTyped(ScriptStep& step, std::string_view text) {
    for (char c : text) step.keys.push_back(ordinaryKey(static_cast<std::uint8_t>(c)));
}

// Parses one step; the verb decides how the rest of the line is read.
bool parseStep(std::string_view verb, std::string_view rest, ScriptStep& step) {
    std::vector<std::string_view> args = words(rest);
    if (verb == "key") {
        KeyEvent key;
        // Tested on the raw rest, so a single space after the separator is the space key, although
        // words() finds nothing there.
        if (rest.size() == 1) key = ordinaryKey(static_cast<std::uint8_t>(rest[0]));
        else if (args.size() != 1 || !keyNamed(args[0], key)) return false;
        step.keys.push_back(key);
        return true;
    }
    if (verb == "type") {
        addTyped(step, rest);
        return true;
    }
    if (verb == "line") {
        addTyped(step, rest);
        step.keys.push_back(ordinaryKey(Key::kEnter));
        return true;
    }
    if (verb == "move") {
        step.kind = ScriptStep::Kind::move;
        return args.size() == 2 && parsePlace(args[0], args[1], step);
    }
    if (verb == "click") {
        step.kind = ScriptStep::Kind::click;
        if (args.size() == 3) return parseButton(args[0], step.button) && parsePlace(args[1], args[2], step);
        // Without a place the row stays 0, which tells awaitInput to click without moving the
        // mouse first.
        return args.size() == 1 && parseButton(args[0], step.button);
    }
    if (verb == "press" || verb == "release") {
        step.kind = verb == "press" ? ScriptStep::Kind::press : ScriptStep::Kind::release;
        return args.size() == 1 && parseButton(args[0], step.button);
    }
    if (verb == "wheel") {
        step.kind = ScriptStep::Kind::wheel;
        int count = 1;
        if (args.empty() || args.size() > 2 || (args.size() == 2 && (!parseInt(args[1], count) || count < 1)))
            return false;
        if (args[0] != "up" && args[0] != "down") return false;
        // For example, "wheel down 3" gives 3, and "wheel up" gives -1 from the default count.
        step.notches = args[0] == "down" ? count : -count;
        return true;
    }
    if (verb == "wait") {
        step.kind = ScriptStep::Kind::wait;
        return args.size() == 1 && parseInt(args[0], step.ticks) && step.ticks >= 0;
    }
    if (verb == "snapwaits") {
        step.kind = ScriptStep::Kind::snapWaits;
        step.on = args.size() == 1 && args[0] == "on";
        return args.size() == 1 && (args[0] == "on" || args[0] == "off");
    }
    if (verb == "snap") {
        step.kind = ScriptStep::Kind::snap;
        if (args.size() != 1) return false;
        step.name = std::string(args[0]);
        // The name becomes the start of a file name in the snapshot directory, and a '/' would
        // lead into another one.
        return step.name.find('/') == std::string::npos && step.name != "." && step.name != "..";
    }
    return false;
}

}  // namespace

// Tries the table first, then F1 to F10, then a single character, so F alone is the letter while
// F11 is refused. `key` is changed only on success.
bool keyNamed(std::string_view name, KeyEvent& key) {
    for (const NamedKey& named : kNamedKeys) {
        if (sameName(name, named.name)) {
            key = named.key;
            return true;
        }
    }
    int number = 0;
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') && parseInt(name.substr(1), number) && number >= 1 &&
        number <= 10) {
        // F3 gives kF1 + 2, which relies on the codes of the function keys following one another
        // without a gap.
        key = extendedKey(static_cast<std::uint8_t>(Key::kF1 + number - 1));
        return true;
    }
    if (name.size() == 1) {
        key = ordinaryKey(static_cast<std::uint8_t>(name[0]));
        return true;
    }
    return false;
}

bool parseScriptLine(std::string_view line, int lineNumber, std::vector<ScriptStep>& steps, std::string& error) {
    // Lets a script with CRLF line ends work; left in place, the '\r' would be typed as a key by
    // type and line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') return true;
    line.remove_prefix(first);
    std::size_t space = line.find(' ');
    std::string_view verb = line.substr(0, space);
    // Only the one separating space is dropped, so further blanks belong to the text: "type", two
    // spaces and x types a space and then x.
    std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);

    ScriptStep step;
    step.lineNumber = lineNumber;
    // runTakingSteps hands this text to another program as a script line, so it must parse to the
    // same step again.
    step.source = std::string(line);
    if (!parseStep(verb, rest, step)) {
        error = "script line " + std::to_string(lineNumber) + ": " + stepProblem(verb, line);
        return false;
    }
    steps.push_back(std::move(step));
    return true;
}

bool parseScript(std::string_view text, std::vector<ScriptStep>& steps, std::string& error) {
    steps.clear();
    int lineNumber = 0;
    std::size_t position = 0;
    // The end of the text also ends a line, so a last line without '\n' is still read and an empty
    // text counts as one blank line. Afterwards position is past the size, which stops the loop.
    while (position <= text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        if (!parseScriptLine(line, ++lineNumber, steps, error)) return false;
    }
    return true;
}

}  // namespace nimbra
