// zepho --watch=DIR --render=OUT/: the real program kept running while files land in DIR.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GifDecoding.h"
#include "host/PngReader.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/ScopedVariable.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::BackgroundRun;
using testing::ProgramRunResult;

constexpr auto kDeadline = std::chrono::seconds(30);
// In sorted order, as `namesIn` returns names, so the two can be compared directly.
const std::vector<std::string> kOutputNames = {"index.html", "latest.json", "latest.png", "loop.gif"};

// A data file of a few echoes of every level about a place `east` tenths of a degree east
// of home, so that files of different places give different pictures.
std::string stormAt(int east) {
    std::string items = "030588\r\n";
    // The two sums must keep three digits each, as nothing separates them in the line. With `east`
    // 0 and `level` 1 they are 379 and 347, and the line is 3793471.
    for (int level = 1; level <= 4; ++level) {
        int latitude = 380 - level;              // tenths of a degree north
        int longitude = 345 - east + 2 * level;  // tenths of a degree west, less 50 degrees
        items += std::to_string(latitude) + std::to_string(longitude) + std::to_string(level) + "\r\n";
    }
    return items;
}

// Seconds since 1970 of 2024-05-12 14:07:00 UTC, and a minute later for each later file.
constexpr time_t kFirstTime = 1715522820;
time_t minute(int n) { return kFirstTime + 60 * n; }

bool setTime(const fs::path& path, time_t seconds) {
    // Both the time of access and that of modification are set.
    timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// Waits until `ready` holds; false when it does not within a generous deadline.
bool eventually(const std::function<bool()>& ready) {
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ready();
}

// A directory gives its entries in no certain order, so they are sorted. Names that begin with a
// dot are included, so a temporary left behind would be seen.
std::vector<std::string> namesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WatchRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
        testing::ParameterFields parameters;
        parameters.delay = "005";  // 27 hundredths of a second, the last picture 82
        directory.write("ZEPHO.PRM", parameters.file());
        fs::create_directories(incoming());
        fs::create_directories(directory.path() / "staging");
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }
    fs::path incoming() const { return directory.path() / "incoming"; }
    fs::path out() const { return directory.path() / "out"; }

    // A data file written beside the watched directory, given its time, and moved in.
    void land(const std::string& name, const std::string& items, time_t modified) {
        // The rename shows the watch a whole file that already has its time. Both directories lie
        // in the same temporary one, so it is a plain move and not a copy.
        fs::path staged = directory.write("staging/" + name, items);
        ASSERT_TRUE(setTime(staged, modified));
        fs::rename(staged, incoming() / name);
    }
    // A data file there before the watch starts.
    void place(const std::string& name, const std::string& items, time_t modified) {
        // The time is set after the file is in the directory. A running watch could see it before
        // that with the present time, so files that land later go through `land`.
        ASSERT_TRUE(setTime(directory.write("incoming/" + name, items), modified));
    }

    std::unique_ptr<BackgroundRun> start(std::vector<std::string> options = {}) {
        // The fixed options go in front, and the caller's follow them.
        options.insert(options.begin(), {"--watch=incoming", "--render=out/"});
        auto run = std::make_unique<BackgroundRun>(zepho(), directory.path(), options);
        // The page is written once the watch is on.
        EXPECT_TRUE(eventually([this] { return fs::exists(out() / "index.html"); })) << run->errorsSoFar();
        return run;
    }

    // Empty as long as nothing has been plotted, which lets `awaitLatest` ask before the file
    // exists.
    std::string latest() const { return testing::readFile(out() / "latest.json"); }
    // The closing quote and comma are part of the search, so a longer name that begins the same
    // way does not match.
    bool latestIs(const std::string& name) const { return latest().find("{\"file\": \"" + name + "\",") == 0; }
    // Waits until latest.json names the file.
    void awaitLatest(const std::string& name, const BackgroundRun& run) const {
        // A failure here ends only this helper; the test goes on to its next check.
        ASSERT_TRUE(eventually([&] { return latestIs(name); }))
            << "latest.json: " << latest() << "\nerrors: " << run.errorsSoFar();
    }

    // The bytes of `zepho --render` of that data file, given by its name alone in a
    // directory of its own with the same parameters.
    std::string singleRender(const std::string& name, const std::string& items,
                             const std::vector<std::string>& options = {}) {
        // Kept apart from the watched and the output directory, so a reference render cannot
        // change what is being tested.
        fs::path place = directory.path() / "reference";
        fs::create_directories(place);
        // Called several times in one test, so the copy from the last call may be there already.
        fs::copy_file(directory.path() / "ZEPHO.PRM", place / "ZEPHO.PRM", fs::copy_options::overwrite_existing);
        // The stream is a temporary and closes at the end of the statement, so the program finds
        // the whole file.
        std::ofstream(place / name, std::ios::binary | std::ios::trunc) << items;
        std::vector<std::string> arguments = {"--render=picture.png", name};
        arguments.insert(arguments.begin(), options.begin(), options.end());
        ProgramRunResult result = testing::runPlain(zepho(), place, arguments);
        EXPECT_EQ(result.status, 0) << result.errors;
        return testing::readFile(place / "picture.png");
    }

    // The loop's pictures compared with single renders of the files, oldest first, and
    // timed as the replay times them.
    void expectLoopOf(const std::vector<std::pair<std::string, std::string>>& files) {
        std::optional<testing::DecodedGif> loop = testing::decodeGif(out() / "loop.gif");
        ASSERT_TRUE(loop.has_value());
        EXPECT_TRUE(loop->loopsForEver);
        // Ends the check when the counts differ, as the loop below uses one index for both lists.
        ASSERT_EQ(loop->pictures.size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(files[i].first);
            fs::path reference = directory.write("reference.png", singleRender(files[i].first, files[i].second));
            std::optional<PngImage> single = readPng(reference.string());
            ASSERT_TRUE(single.has_value());
            const testing::DecodedGif::Picture& picture = loop->pictures[i];
            ASSERT_EQ(picture.width, single->width);
            ASSERT_EQ(picture.height, single->height);
            // Compared as a bool, so a mismatch reports the picture's number and does not print
            // every pixel.
            EXPECT_TRUE(picture.pixels == single->pixels) << "picture " << i;
            // The last picture stays longer before the loop starts again: of three pictures the
            // first two have 27 and the third 82.
            EXPECT_EQ(picture.delayHundredths, i + 1 == files.size() ? 82 : 27);
        }
    }

    testing::TempDirectory directory;
};

TEST_F(WatchRender, StartsWithTheNewestFilesAndKeepsEveryOutputCurrentAsFilesLand) {
    place("A.DAT", stormAt(0), minute(0));
    place("B.DAT", stormAt(20), minute(1));
    place("C.DAT", stormAt(40), minute(2));
    place("D.DAT", stormAt(60), minute(3));
    // The newest time of all, and still neither the latest picture nor part of the loop: a file
    // whose name does not end like a data file's is ignored.
    place("notes.txt", "not a data file", minute(9));
    // Four data files and room for three, so A.DAT, the oldest, is left out.
    auto run = start({"--loop=3"});
    awaitLatest("D.DAT", *run);
    // Three minutes after 14:07 gives 14:10. The description is compared to the last byte, since
    // the page must contain exactly this text as well.
    EXPECT_EQ(latest(),
              "{\"file\": \"D.DAT\", \"modified\": \"2024-05-12T14:10:00Z\", \"echoes\": 5, \"picture\": "
              "\"latest.png\", \"loop\": \"loop.gif\"}\n");
    EXPECT_EQ(testing::readFile(out() / "latest.png"), singleRender("D.DAT", stormAt(60)));
    expectLoopOf({{"B.DAT", stormAt(20)}, {"C.DAT", stormAt(40)}, {"D.DAT", stormAt(60)}});
    std::string page = testing::readFile(out() / "index.html");
    EXPECT_NE(page.find(latest()), std::string::npos) << "the page holds the description";
    EXPECT_NE(page.find("aspect-ratio: 4 / 3"), std::string::npos);
    EXPECT_NE(page.find("image-rendering: pixelated"), std::string::npos);

    // An extension in small letters counts too. With this file the loop is full again, and B.DAT
    // drops out at the old end.
    land("storm5.dat", stormAt(80), minute(4));
    awaitLatest("storm5.dat", *run);
    EXPECT_EQ(testing::readFile(out() / "latest.png"), singleRender("storm5.dat", stormAt(80)));
    expectLoopOf({{"C.DAT", stormAt(40)}, {"D.DAT", stormAt(60)}, {"storm5.dat", stormAt(80)}});

    // Written in the directory itself and closed: it counts as it is closed.
    directory.write("incoming/F.DAT", stormAt(100));
    awaitLatest("F.DAT", *run);
    EXPECT_EQ(testing::readFile(out() / "latest.png"), singleRender("F.DAT", stormAt(100)));

    // A run ended by this signal is a normal end: status 0 and no message.
    kill(run->process(), SIGTERM);
    ProgramRunResult ended = run->finish();
    EXPECT_EQ(ended.status, 0);
    EXPECT_EQ(ended.errors, "");
    // Only the four outputs, so no temporary outlives the run.
    EXPECT_EQ(namesIn(out()), kOutputNames);
}

TEST_F(WatchRender, ASlowWriterIsPlottedOnlyOnceItsFileIsClosed) {
    place("A.DAT", stormAt(0), minute(0));
    auto run = start();
    awaitLatest("A.DAT", *run);
    // Half a file, still open: newer than anything, and not plotted.
    std::string whole = stormAt(30) + stormAt(90);
    int slow = open((incoming() / "SLOW.DAT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(slow, 0);
    std::string half = stormAt(30);
    ASSERT_EQ(write(slow, half.data(), half.size()), static_cast<ssize_t>(half.size()));
    // A file that lands meanwhile is plotted, although the open one is newer.
    land("B.DAT", stormAt(60), minute(1));
    // By now the watch has handled a file that came after the open one, so it has passed over
    // SLOW.DAT and not merely been slow to see it.
    awaitLatest("B.DAT", *run);
    std::string rest = whole.substr(half.size());
    ASSERT_EQ(write(slow, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    // Closing is what makes the file count; the second write alone must not.
    close(slow);
    awaitLatest("SLOW.DAT", *run);
    EXPECT_EQ(testing::readFile(out() / "latest.png"), singleRender("SLOW.DAT", whole));
    // The loop goes by time of modification. SLOW.DAT was written just now and so comes last.
    expectLoopOf({{"A.DAT", stormAt(0)}, {"B.DAT", stormAt(60)}, {"SLOW.DAT", whole}});
}

TEST_F(WatchRender, ABurstOfFilesIsPlottedOnceForTheNewest) {
    place("A.DAT", stormAt(0), minute(0));
    auto run = start();
    awaitLatest("A.DAT", *run);
    // Stopped, the watch finds the whole burst waiting when it goes on.
    kill(run->process(), SIGSTOP);
    land("B.DAT", stormAt(20), minute(3));
    land("C.DAT", stormAt(40), minute(5));
    // Lands last but is a minute older than C.DAT. The newest is chosen by time and not by order
    // of arrival.
    land("D.DAT", stormAt(60), minute(4));
    kill(run->process(), SIGCONT);
    awaitLatest("C.DAT", *run);
    // B.DAT and D.DAT are missing because they were never plotted: of the burst only C.DAT enters
    // the loop.
    expectLoopOf({{"A.DAT", stormAt(0)}, {"C.DAT", stormAt(40)}});
}

TEST_F(WatchRender, FilesThatGoCannotBeReadOrAreOlderAreSkippedAndTheWatchGoesOn) {
    place("A.DAT", stormAt(0), minute(5));
    auto run = start();
    awaitLatest("A.DAT", *run);
    // Stopped, the watch cannot look at the file before it is removed, so it meets the name with
    // nothing behind it.
    kill(run->process(), SIGSTOP);
    land("GONE.DAT", stormAt(20), minute(6));
    fs::remove(incoming() / "GONE.DAT");
    kill(run->process(), SIGCONT);
    // Larger than the loader takes (a sparse file costs no space), and the newest: the
    // watch says so and goes on.
    fs::path big = directory.path() / "staging" / "BIG.DAT";
    ASSERT_EQ(truncate(directory.write("staging/BIG.DAT", "").c_str(), 600LL * 1024 * 1024), 0);
    ASSERT_TRUE(setTime(big, minute(7)));
    fs::rename(big, incoming() / "BIG.DAT");
    const std::string tooLarge = "zepho: incoming/BIG.DAT: is larger than 512 MB, too large to load\n";
    // This wait must come before the next files land. B.DAT is newer than BIG.DAT, and in one
    // burst with it BIG.DAT might be passed over without its message.
    EXPECT_TRUE(eventually([&] { return run->errorsSoFar().find(tooLarge) != std::string::npos; }))
        << run->errorsSoFar();
    // Older than A.DAT, which is already shown, so it is neither plotted nor added to the loop.
    land("OLDER.DAT", stormAt(40), minute(1));
    // Newer than what is shown, but a name that begins with a dot does not count.
    land(".HIDDEN.DAT", stormAt(50), minute(8));
    land("B.DAT", stormAt(60), minute(9));
    // Both skipped files landed before B.DAT, so once this one is shown the checks below can tell
    // that they were passed over.
    awaitLatest("B.DAT", *run);
    expectLoopOf({{"A.DAT", stormAt(0)}, {"B.DAT", stormAt(60)}});
    std::string errors = run->errorsSoFar();
    EXPECT_NE(errors.find("zepho: incoming/GONE.DAT: went before it could be plotted\n"), std::string::npos) << errors;
    // Being older or hidden is no error, so the watch says nothing of these two.
    EXPECT_EQ(errors.find("OLDER"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("HIDDEN"), std::string::npos) << errors;
}

TEST_F(WatchRender, TheWatchedDirectoryGoingEndsTheRun) {
    auto run = start();
    // The page exists from the start and holds null in place of a description, so it can be opened
    // before any file lands.
    EXPECT_EQ(latest(), "") << "nothing to describe before the first file";
    EXPECT_NE(testing::readFile(out() / "index.html").find(">null</script>"), std::string::npos);
    fs::remove_all(incoming());
    ProgramRunResult ended = run->finish();
    // Unlike the end by a signal, losing the directory is a failure and gives status 1.
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.errors, "zepho: incoming: the watched directory is gone\n");
}

TEST_F(WatchRender, SignalsDuringTheWritesEndTheRunOnceTheFilesAreWhole) {
    place("A.DAT", stormAt(0), minute(0));
    // Rendered before the variables are set, so the program run for the reference does not inherit
    // them.
    std::string picture = singleRender("A.DAT", stormAt(0));
    testing::ScopedVariable signal("NIMBRA_FAULT_SIGNAL", std::to_string(SIGTERM));
    // Four files of four steps each (made, written, flushed, renamed) as the run starts.
    for (int step = 1; step <= 16; ++step) {
        SCOPED_TRACE("SIGTERM after file step " + std::to_string(step));
        // Without this, whole files from the step before could hide one that this run left out.
        fs::remove_all(out());
        testing::ScopedVariable after("NIMBRA_FAULT_AFTER_FILE_OPS", std::to_string(step));
        BackgroundRun run(zepho(), directory.path(), {"--watch=incoming", "--render=out/"});
        // The test sends nothing itself: the signal comes from within the program, at the step the
        // variable names.
        ProgramRunResult ended = run.finish();
        EXPECT_EQ(ended.status, 0) << ended.errors;
        // Even after step 1, when only the first file has been begun, the run must finish all four
        // before it ends.
        ASSERT_EQ(namesIn(out()), kOutputNames) << "complete files only, no temporary";
        EXPECT_EQ(testing::readFile(out() / "latest.png"), picture);
        EXPECT_TRUE(latestIs("A.DAT"));
        EXPECT_TRUE(testing::decodeGif(out() / "loop.gif").has_value());
    }
}

TEST_F(WatchRender, TemporariesThatAnEndedWatchLeftAreRemoved) {
    // The process number in the name tells whose temporary it is. This one belongs to a process
    // that has ended, the next to the test itself, which is still running.
    std::string ended = ".latest.png.tmp" + std::to_string(testing::endedProcessId()) + "-0";
    std::string writing = ".latest.json.tmp" + std::to_string(getpid()) + "-0";
    directory.write("out/" + ended, "half a picture");
    directory.write("out/" + writing, "a description being written");
    place("A.DAT", stormAt(0), minute(0));
    auto run = start();
    // Once a picture is out the start is over, so what the watch removes then is already gone.
    awaitLatest("A.DAT", *run);
    EXPECT_FALSE(fs::exists(out() / ended));
    EXPECT_TRUE(fs::exists(out() / writing)) << "its writer still runs";
}

TEST_F(WatchRender, PicturesInTheShapeAsked) {
    place("A.DAT", stormAt(0), minute(0));
    auto run = start({"--aspect=4:3", "--scale=2"});
    awaitLatest("A.DAT", *run);
    EXPECT_EQ(testing::readFile(out() / "latest.png"),
              singleRender("A.DAT", stormAt(0), {"--aspect=4:3", "--scale=2"}));
    std::optional<testing::DecodedGif> loop = testing::decodeGif(out() / "loop.gif");
    ASSERT_TRUE(loop.has_value());
    // The scale doubles the width of 640 to 1280, and 4:3 makes the height 1280 * 3 / 4 = 960.
    EXPECT_EQ(loop->width, 1280);
    EXPECT_EQ(loop->height, 960);
}

TEST_F(WatchRender, WhatCannotStartIsRefused) {
    const struct {
        std::vector<std::string> arguments;
        bool withParameters;
        int status;
        // The beginning of the message, not the whole of it. Status 1 goes with something missing
        // on disk, status 2 with options that do not fit together or are out of range.
        std::string error;
    } cases[] = {
        {{"--watch=missing", "--render=out/"}, true, 1, "zepho: missing: no such directory to watch\n"},
        {{"--watch=incoming", "--render=out/"}, false, 1, "zepho: ZEPHO.PRM"},
        {{"--watch=incoming", "--render=out.png"}, true, 2, "zepho: --watch with --render wants a directory"},
        {{"--watch=incoming", "--render=out/", "A.DAT"}, true, 2, "zepho: --watch with --render wants a directory"},
        {{"--render=out.png", "--loop=3", "A.DAT"}, true, 2, "zepho: --loop goes with --watch"},
        {{"--watch=incoming", "--loop=3"}, true, 2, "zepho: option '--loop' goes with --render"},
        {{"--watch=incoming", "--render=out/", "--loop=0"}, true, 2, "zepho: option '--loop' wants"},
        {{"--watch=incoming", "--render=out/", "--loop=100"}, true, 2, "zepho: option '--loop' wants"},
        {{"--watch=incoming", "--gif=x.gif"}, true, 2, "zepho: option '--watch' cannot go with --gif"},
    };
    fs::path parameters = directory.path() / "ZEPHO.PRM";
    // One case removes the parameters, so the text is kept and written again for the others.
    std::string kept = testing::readFile(parameters);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        if (c.withParameters)
            directory.write("ZEPHO.PRM", kept);
        else
            fs::remove(parameters);
        ProgramRunResult result = testing::runPlain(zepho(), directory.path(), c.arguments);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.errors.rfind(c.error, 0), 0u) << result.errors;
        // A refused start must leave no description behind, whichever check refused it.
        EXPECT_FALSE(fs::exists(out() / "latest.json"));
    }
}

}  // namespace
}  // namespace nimbra
