// Commands run in terminal windows, with stand-ins for the terminal window programs:
// one that runs the command in its place, one that hands it on to a terminal server
// already running and returns at once, as a program with a window already open does,
// and ones that fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "displays/window/TerminalWindowRun.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// The terminal window programs' stand-ins, each taking "-e" and the command after it.
constexpr char kRunsInItsPlace[] = "#!/bin/sh\nshift\nexec \"$@\"\n";
// A terminal server already running, started apart from the program under test: it runs
// the command sent to it through the FIFO it is given.
constexpr char kServer[] = "#!/bin/sh\nexec xargs -0 -a \"$1\" sh -c 'exec \"$@\" > /dev/null 2>&1 < /dev/null' sh\n";
// Hands the command on to the server through the FIFO it is given as its first argument
// and ends at once, leaving its process number in the file given as its second.
constexpr char kHandsOn[] =
    "#!/bin/sh\nrequests=\"$1\"\nended=\"$2\"\nshift 3\nprintf '%s\\0' \"$@\" > \"$requests\"\necho $$ > \"$ended\"\n";
constexpr char kFails[] = "#!/bin/sh\nexit 1\n";

class TerminalWindowRunTest : public ::testing::Test {
protected:
    TerminalWindowProgram program(const std::string& name, const char* script, std::vector<std::string_view> options) {
        fs::path file = directory.write(name, script);
        fs::permissions(file, fs::perms::owner_all);
        return {file.string(), std::move(options)};
    }
    std::string path(const std::string& name) const { return (directory.path() / name).string(); }

    testing::TempDirectory directory;
    // A short wait for the caller's own events, as the window's are served.
    std::function<void()> meanwhile = [] { poll(nullptr, 0, 5); };
};

TEST_F(TerminalWindowRunTest, RunsTheCommandInItsDirectoryAndTellsItsStatus) {
    fs::create_directories(directory.path() / "work");
    TerminalWindowProgram inPlace = program("inplace", kRunsInItsPlace, {"-e"});
    Arguments command{"/bin/sh", "-c", "pwd > where; exit 7"};
    TerminalWindowRun run = runInTerminalWindows({inPlace}, command, path("work"), meanwhile);
    EXPECT_TRUE(run.ran);
    EXPECT_EQ(run.status, 7);
    EXPECT_EQ(run.tried, Arguments{inPlace.path});
    EXPECT_EQ(directory.read("work/where"), fs::canonical(directory.path() / "work").string() + "\n");
}

// True once the process has ended: it is gone, or a zombie waiting for its parent.
bool processEnded(const std::string& pidText) {
    if (pidText.empty()) return false;
    std::string status = testing::readFile("/proc/" + pidText.substr(0, pidText.find('\n')) + "/stat");
    std::size_t name = status.rfind(')');
    return status.empty() || (name != std::string::npos && status.substr(name + 2, 1) == "Z");
}

// The stand-in that hands the command on has ended long before the command does: the
// run goes on until the command itself has ended. The command waits for a line on a
// FIFO, which is written only once the stand-in has ended.
TEST_F(TerminalWindowRunTest, WaitsForTheCommandNotForTheProgramThatHandedItOn) {
    ASSERT_EQ(mkfifo(path("go").c_str(), 0600), 0);
    const std::string requests = path("requests");  // the options' texts live as long as the program's
    const std::string ended = path("ended");
    ASSERT_EQ(mkfifo(requests.c_str(), 0600), 0);
    const std::string serverScript = directory.write("server", kServer).string();
    fs::permissions(serverScript, fs::perms::owner_all);
    pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        execl(serverScript.c_str(), serverScript.c_str(), requests.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    TerminalWindowProgram handsOn = program("handson", kHandsOn, {requests, ended, "-e"});
    Arguments command{"/bin/sh", "-c", "read line < go; echo finished > finished"};
    bool letGo = false;
    auto watch = [&] {
        meanwhile();
        if (letGo || !processEnded(testing::readFile(ended))) return;
        int fifo = open(path("go").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // once the command reads it
        if (fifo < 0) return;
        letGo = write(fifo, "go\n", 3) == 3;
        close(fifo);
    };
    TerminalWindowRun run = runInTerminalWindows({handsOn}, command, directory.path().string(), watch);
    int serverStatus = 0;
    waitpid(server, &serverStatus, 0);
    EXPECT_TRUE(run.ran);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(letGo);
    EXPECT_EQ(directory.read("finished"), "finished\n") << "the run returned before the command ended";
}

TEST_F(TerminalWindowRunTest, AProgramThatFailsIsFollowedByTheNext) {
    TerminalWindowProgram fails = program("fails", kFails, {"-e"});
    TerminalWindowProgram inPlace = program("inplace", kRunsInItsPlace, {"-e"});
    Arguments command{"/bin/sh", "-c", "echo ran >> ran"};
    TerminalWindowRun run = runInTerminalWindows({fails, inPlace}, command, directory.path().string(), meanwhile);
    EXPECT_TRUE(run.ran);
    EXPECT_EQ(run.tried, (Arguments{fails.path, inPlace.path}));
    EXPECT_EQ(directory.read("ran"), "ran\n") << "run once, by the second program";
}

TEST_F(TerminalWindowRunTest, WhenNoneRunsItTheRunSaysWhichWereTried) {
    TerminalWindowProgram fails = program("fails", kFails, {"-e"});
    TerminalWindowProgram missing{path("missing"), {"-e"}};
    TerminalWindowRun run =
        runInTerminalWindows({fails, missing}, {"/bin/sh", "-c", "echo ran > ran"}, directory.path().string(), meanwhile);
    EXPECT_FALSE(run.ran);
    EXPECT_EQ(run.tried, (Arguments{fails.path, missing.path}));
    EXPECT_FALSE(fs::exists(path("ran")));
}

// A closed terminal window hangs up the wrapper before it can tell the status.
TEST_F(TerminalWindowRunTest, ACommandEndedByAHangUpRan) {
    TerminalWindowProgram inPlace = program("inplace", kRunsInItsPlace, {"-e"});
    TerminalWindowRun run =
        runInTerminalWindows({inPlace}, {"/bin/sh", "-c", "kill -HUP $PPID"}, directory.path().string(), meanwhile);
    EXPECT_TRUE(run.ran);
    EXPECT_EQ(run.status, 128 + SIGHUP);
}

}  // namespace
}  // namespace nimbra
