#include "displays/window/CommandEndReport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <cstdlib>

namespace nimbra {
namespace {

// $1 the FIFO, $2 the folder, then the command. Opening the FIFO does not wait: its
// reader is open before the wrapper starts.
constexpr char kWrapper[] =
    "exec 3>\"$1\" || exit 127; printf s >&3; shift; cd \"$1\" && shift && \"$@\" 3>&-; printf %d \"$?\" >&3";
constexpr char kWrapperName[] = "nimbra-command";

}  // namespace

CommandEndReport::CommandEndReport() {
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") + "/nimbra-command-XXXXXX";
    if (!mkdtemp(folder.data())) return;
    folder_ = folder;
    path_ = folder_ + "/end";
    if (mkfifo(path_.c_str(), 0600) != 0) return;
    fifo_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

CommandEndReport::~CommandEndReport() {
    if (fifo_ >= 0) close(fifo_);
    if (!path_.empty()) unlink(path_.c_str());
    if (!folder_.empty()) rmdir(folder_.c_str());
}

std::vector<std::string> CommandEndReport::wrapped(const std::vector<std::string>& argv,
                                                   const std::string& directory) const {
    std::vector<std::string> command{"/bin/sh", "-c", kWrapper, kWrapperName, path_, directory.empty() ? "." : directory};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

// Before the wrapper has opened the FIFO, reading finds no writer and says "end" too:
// only an end after the start byte counts.
CommandEndReport::State CommandEndReport::state() {
    while (fifo_ >= 0 && state_ != State::ended) {
        char bytes[64];
        ssize_t count = read(fifo_, bytes, sizeof bytes);
        if (count > 0) {
            std::string_view text(bytes, static_cast<std::size_t>(count));
            if (state_ == State::notStarted) text.remove_prefix(1);
            state_ = State::running;
            reported_ += text;
        } else if (count == 0) {
            if (state_ == State::running) state_ = State::ended;
            break;
        } else if (errno != EINTR) {
            break;
        }
    }
    return state_;
}

int CommandEndReport::status() const {
    int status = 0;
    auto [end, error] = std::from_chars(reported_.data(), reported_.data() + reported_.size(), status);
    bool told = !reported_.empty() && error == std::errc() && end == reported_.data() + reported_.size();
    return told ? status : 128 + SIGHUP;
}

}  // namespace nimbra
