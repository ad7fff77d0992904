/*
 * Builds shell text that leaves a long sleep running below a batch, and watches through /proc
 * whether such processes go away. A sleeper leaves its pid in a file; awaitProcessId polls for
 * that file, and processEnds can then follow the pid. processesInEnd needs no pid, as it finds
 * processes by their working directory. The waits share one deadline and polling interval, and the
 * two that watch for an end kill what remains and still answer false.
 */
#include "ProcessWatch.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <vector>
#include <thread>

#include "TestSupport.h"

namespace nimbra::testing {

namespace {

constexpr auto kDeadline = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(5);

// Whether the process still runs: it is there and not a zombie.
bool running(pid_t pid) {
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The name in parentheses may itself hold spaces or ')', so the last ')' counts: in "42 (a) b)
    // S 1" the state is the 'S' two places after it. A process that is gone gives an empty text
    // and so does not run.
    std::size_t name = stat.rfind(')');
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'Z';
}

// The processes whose working directory is `directory`.
std::vector<pid_t> processesIn(const std::filesystem::path& directory) {
    std::vector<pid_t> found;
    std::error_code error;
    // The cwd links in /proc are resolved paths, so a directory named through a symbolic link
    // would match none of them.
    std::filesystem::path wanted = std::filesystem::canonical(directory, error);
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code unreadable;
        std::filesystem::path cwd = std::filesystem::read_symlink(entry.path() / "cwd", unreadable);
        pid_t pid = static_cast<pid_t>(std::stol(name));
        if (!unreadable && cwd == wanted && running(pid)) found.push_back(pid);
    }
    return found;
}

}  // namespace

std::string sleeperCommand(const std::filesystem::path& pidFile) {
    // The inner shell's $0 is the pid file. The rename makes the number appear whole or not at
    // all, and exec keeps the pid that $$ wrote.
    return "sh -c 'echo $$ > \"$0\".new && mv \"$0\".new \"$0\" && exec sleep 600' '" + pidFile.string() + "'";
}

const SleeperStart kSleeperStarts[4] = {
    {"below the batch", [](const std::filesystem::path& pidFile) { return sleeperCommand(pidFile) + "\n"; }},
    {"in a session and group of its own, ignoring the signals",
     [](const std::filesystem::path& pidFile) { return "trap '' TERM INT QUIT\nsetsid " + sleeperCommand(pidFile) + "\n"; }},
    {"as an orphan left in the batch's group",
     [](const std::filesystem::path& pidFile) { return "(" + sleeperCommand(pidFile) + " &)\nsleep 600\n"; }},
    {"by a trap on the ending signals that then exits", [](const std::filesystem::path& pidFile) {
         // No sleeper exists until a signal comes, so "started", written once the trap is set,
         // tells that the batch is ready.
         return "start() { " + sleeperCommand(pidFile) + " & exit 0; }\ntrap start INT TERM HUP QUIT\n"
                "echo $$ > started\nwhile :; do sleep 1; done\n";
     }, "started"},
};

std::optional<pid_t> awaitProcessId(const std::filesystem::path& pidFile) {
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        std::string text = readFile(pidFile);
        if (!text.empty()) return static_cast<pid_t>(std::stol(text));
        std::this_thread::sleep_for(kPoll);
    }
    return std::nullopt;
}

bool processesInEnd(const std::filesystem::path& directory) {
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        if (processesIn(directory).empty()) return true;
        std::this_thread::sleep_for(kPoll);
    }
    for (pid_t pid : processesIn(directory)) kill(pid, SIGKILL);
    return false;
}

bool processEnds(pid_t pid) {
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!running(pid)) return true;
        std::this_thread::sleep_for(kPoll);
    }
    kill(pid, SIGKILL);
    return false;
}

}  // namespace nimbra::testing
