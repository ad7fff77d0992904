#include "ProcessWatch.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include "TestSupport.h"

namespace nimbra::testing {

namespace {

constexpr auto kDeadline = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(5);

// Whether the process still runs: it is there and not a zombie.
bool running(pid_t pid) {
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    std::size_t name = stat.rfind(')');
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'Z';
}

}  // namespace

std::string sleeperCommand(const std::filesystem::path& pidFile) {
    return "sh -c 'echo $$ > \"$0\".new && mv \"$0\".new \"$0\" && exec sleep 600' '" + pidFile.string() + "'";
}

std::optional<pid_t> awaitProcessId(const std::filesystem::path& pidFile) {
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        std::string text = readFile(pidFile);
        if (!text.empty()) return static_cast<pid_t>(std::stol(text));
        std::this_thread::sleep_for(kPoll);
    }
    return std::nullopt;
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
