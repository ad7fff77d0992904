// What a watch's user waits for: from a data file's rename into the watched directory to
// the new latest.png in place, with the real `zepho --watch=DIR --render=OUT/` running.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/samplegen/EchoGenerator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The limit holds for a single poll, so events for other names start it afresh.
constexpr int kGiveUpMilliseconds = 20000;
// Seconds for the staged files' times: stage adds the file's number, so file 3 is one second newer
// than file 2.
constexpr time_t kFirstTime = 1715522820;

// A watch running in a directory of its own: DIR is incoming/, OUT is out/.
class RunningWatch {
public:
    // Builds the directories, listens on out/, then starts the watch. A failed mkdtemp leaves top_
    // empty and ready_ false, and the destructor then has nothing to stop or remove.
    RunningWatch() {
        std::string pattern = (fs::temp_directory_path() / "nimbra-watch-benchmark-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        top_ = pattern;
        fs::create_directories(top_ / "incoming");
        fs::create_directories(top_ / "staging");
        fs::create_directories(top_ / "out");
        fs::copy_file(fs::path(NIMBRA_SOURCE_DIR) / "sample" / "ZEPHO.PRM", top_ / "ZEPHO.PRM");
        // Listening starts before the program does, so its first output cannot slip by unseen.
        // Close-on-exec keeps the descriptor out of the child.
        outputs_ = inotify_init1(IN_CLOEXEC);
        // Only renames into out/ are reported, so a temporary file still being written there does
        // not count as an output.
        inotify_add_watch(outputs_, (top_ / "out").c_str(), IN_MOVED_TO);
        std::string program = std::string(NIMBRA_BINARY_DIR) + "/bin/zepho";
        std::string watch = "--watch=" + (top_ / "incoming").string();
        std::string render = "--render=" + (top_ / "out").string() + "/";
        char* argv[] = {program.data(), watch.data(), render.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child starts in top_, where the parameter file was copied, while the benchmark's own
        // directory stays as it was.
        posix_spawn_file_actions_addchdir_np(&actions, top_.c_str());
        if (posix_spawn(&watcher_, program.c_str(), &actions, nullptr, argv, environ) != 0) watcher_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The arrival of index.html marks the end of start-up, which keeps start-up out of the
        // measured times.
        ready_ = watcher_ > 0 && awaitOutput("index.html");
    }
    ~RunningWatch() {
        if (watcher_ > 0) {
            // The child is stopped and waited for before its directory goes, so it cannot write
            // there during the removal.
            kill(watcher_, SIGTERM);
            waitpid(watcher_, nullptr, 0);
        }
        if (outputs_ >= 0) close(outputs_);
        std::error_code ignored;
        if (!top_.empty()) fs::remove_all(top_, ignored);
    }
    bool ready() const { return ready_; }

    // A data file written beside the watched directory, each newer than the one before.
    fs::path stage(const std::string& bytes, int number) const {
        fs::path staged = top_ / "staging" / ("RADAR" + std::to_string(number) + ".DAT");
        std::ofstream(staged, std::ios::binary | std::ios::trunc) << bytes;
        // The stream above was a temporary and is closed by now. Were it still open, its last
        // write would replace the modification time set here.
        timespec times[2] = {{kFirstTime + number, 0}, {kFirstTime + number, 0}};
        utimensat(AT_FDCWD, staged.c_str(), times, 0);
        return staged;
    }
    // Both directories lie under top_, so this is a plain rename: the file appears whole, and the
    // time to write it is not measured.
    void moveIn(const fs::path& staged) const { fs::rename(staged, top_ / "incoming" / staged.filename()); }

    // Waits until the watch renames `name` into OUT; false when it does not within 20 s.
    bool awaitOutput(std::string_view name) const {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            // A timeout gives 0 and an error -1; both end the wait with false.
            pollfd watched{outputs_, POLLIN, 0};
            if (poll(&watched, 1, kGiveUpMilliseconds) != 1) return false;
            ssize_t got = read(outputs_, buffer, sizeof buffer);
            for (char* at = buffer; got > 0 && at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && std::string_view(event->name) == name) return true;
                // Records vary in length: a fixed header, then len bytes of name with its null
                // padding. One read may bring several, so the step must include len.
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

private:
    fs::path top_;
    int outputs_ = -1;
    pid_t watcher_ = -1;
    bool ready_ = false;
};

// The file's bytes are generated once, before the watch starts. Each round stages them under a new
// name outside the timed span, then times from just before the rename to the sight of latest.png.
void BM_WatchLatestPicture(benchmark::State& state) {
    std::string bytes =
        nimbra::samplegen::generateSpreadFile(static_cast<std::size_t>(state.range(0)), {38.04, 84.50}, 42, "030588");
    RunningWatch watch;
    if (!watch.ready()) {
        state.SkipWithError("the watch did not start");
        return;
    }
    int number = 0;
    for (auto _ : state) {
        fs::path staged = watch.stage(bytes, ++number);
        auto start = std::chrono::steady_clock::now();
        watch.moveIn(staged);
        bool placed = watch.awaitOutput("latest.png");
        auto end = std::chrono::steady_clock::now();
        // The rest of the outputs, before the next file comes.
        if (!placed || !watch.awaitOutput("latest.json")) {
            state.SkipWithError("the watch wrote no picture");
            return;
        }
        // The time is handed over by hand, which needs UseManualTime at the registration; staging
        // and the wait for latest.json stay out of it.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // One file a round is the item here, so the rate is files a second, not echoes.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_WatchLatestPicture)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
