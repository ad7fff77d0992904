#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TerminalReplica.h"

namespace nimbra::testing {

// A program run in a fresh pseudo-terminal of a given size, with what it writes read
// into a TerminalReplica. Answers the device attributes query with `deviceAttributes`,
// the sixel geometry query with `sixelGeometry` and the kitty graphics query with
// `kittyGraphics`, each when given one (and stays silent otherwise). Reading gives up after a generous
// deadline, so a broken program fails the test instead of hanging it.
class PtyProgram {
public:
    struct Options {
        std::vector<std::string> argv;
        std::vector<std::string> environment;  // NAME=VALUE set on top of TERM=xterm-256color
        int columns = 80;
        int rows = 25;
        int pixelWidth = 0;  // the text area in pixels, 0 when the terminal does not say
        int pixelHeight = 0;
        std::optional<std::string> deviceAttributes;
        std::optional<std::string> sixelGeometry;
        std::optional<std::string> kittyGraphics;
        // Sent when the program first turns the mouse reports off, as a terminal that
        // had sent a report before it read the request would have it arrive then.
        std::string afterMouseReportsOff;
        // Runs the program in a process group of its own below a small job-control
        // parent, so that Ctrl-Z stops it as under a shell; the parent writes
        // "[stopped]" and continues it at once.
        bool underJobControl = false;
    };

    explicit PtyProgram(Options options);
    ~PtyProgram();
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    // Reads until `done()` holds; false when the deadline passed or the program ended first.
    bool readUntil(const std::function<bool()>& done);
    // Reads until the program has ended; its exit status, or 128 + the signal.
    int finish();
    void send(std::string_view bytes);
    void resize(int columns, int rows, int pixelWidth = 0, int pixelHeight = 0);
    void signal(int number);
    // The terminal settings as the program left them.
    termios settings() const;

    TerminalReplica replica;
    std::string output;  // everything received

private:
    bool readOnce(int timeoutMs);

    Options options_;
    bool mouseReportsOffSeen_ = false;
    int master_ = -1;
    pid_t child_ = -1;
    std::optional<int> status_;
};

// The row of the replica as UTF-8, trailing blanks cut.
std::string rowOf(const TerminalReplica& replica, int row);

}  // namespace nimbra::testing
