#pragma once

#include <string>
#include <vector>

namespace nimbra {

// Tells when a command ends that runs where its process is not our child: inside a
// terminal window, whose program may hand the command to a window it already has open
// and return at once. A small shell wrapper runs the command: it opens a FIFO of ours
// for writing, writes one byte to say that the command starts, and runs the command
// without handing the FIFO on, then writes the command's exit status. The FIFO reads at
// its end once the wrapper has gone, however the command ended (a closed window hangs
// it up too).
class CommandEndReport {
public:
    enum class State { notStarted, running, ended };

    // Makes the FIFO in a folder of its own under TMPDIR (or /tmp).
    CommandEndReport();
    ~CommandEndReport();
    CommandEndReport(const CommandEndReport&) = delete;
    CommandEndReport& operator=(const CommandEndReport&) = delete;

    // False when the FIFO could not be made.
    bool ready() const { return fifo_ >= 0; }
    // The command as the wrapper runs it, in `directory` (where the terminal window
    // program starts its commands is its own affair).
    std::vector<std::string> wrapped(const std::vector<std::string>& argv, const std::string& directory) const;
    // What the wrapper has reported so far; never waits.
    State state();
    // The command's exit status once it has ended; 128 + SIGHUP when the wrapper was
    // ended before it could tell (its window was closed).
    int status() const;

private:
    std::string folder_;
    std::string path_;
    int fifo_ = -1;
    State state_ = State::notStarted;
    std::string reported_;  // what the wrapper wrote after its start byte
};

}  // namespace nimbra
