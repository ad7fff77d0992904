#pragma once

#include <string>

namespace nimbra {

// What the signal handlers noted since the last look.
struct SessionNotes {
    bool resized = false;  // the terminal changed size
    bool resumed = false;  // the program went on after a stop: the screen is to be drawn anew
};

// The terminal as the display holds it: the settings found at start are kept, and
// while the terminal is taken it is in raw mode (Ctrl-C arrives as a key, Ctrl-Z
// still suspends) on the alternate screen with the cursor hidden and the mouse
// reported. Handlers give it back on every way out: SIGINT, SIGTERM, SIGHUP and SIGQUIT
// and crashes restore it and end the program with the signal's default action; Ctrl-Z
// restores it and stops, going on takes it again. Only one session exists at a time.
class TerminalSession {
public:
    TerminalSession() = default;
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;
    ~TerminalSession();  // gives the terminal back and removes the handlers

    // Keeps the terminal's settings and installs the handlers; false, with one line in
    // `error`, when standard input and output are not a terminal that can be set up.
    bool open(std::string& error);

    void take();
    // Leaves the terminal as it was found, to another program too: signals then leave
    // it alone. Taking it again is allowed.
    void release();

    // While the terminal is taken: the terminal stops reporting the mouse, the rest
    // stays as it is.
    void stopMouseReports();
    // Drops what the terminal has sent and nobody has read yet.
    void dropPendingInput();

    // Readable when a handler noted something; takeNotes empties it.
    int wakeDescriptor() const;
    SessionNotes takeNotes();

private:
    bool open_ = false;
};

}  // namespace nimbra
