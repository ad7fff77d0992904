// The watch's web page in a real browser: headless chromium loads index.html from a
// static server on 127.0.0.1 (and as a file) and shows the newest picture at 4:3,
// then the next one without being reloaded.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "BrowserSession.h"
#include "host/PngReader.h"
#include "support/ParameterFixture.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::BackgroundRun;
using testing::BrowserSession;

const fs::path kPython = "/usr/bin/python3";
constexpr auto kDeadline = std::chrono::seconds(60);

// Looks once more after the deadline, so a condition that came true during the last sleep still
// counts.
bool eventually(const std::function<bool()>& ready) {
    auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ready();
}

// A data file of a few heavy echoes about a place `east` tenths of a degree east of home.
std::string stormAt(int east) {
    std::string items = "030588\r\n";
    // Five rows of four levels, 20 echoes in all. Each line is three digits, three digits and one,
    // so the sums must keep three digits: with `east` 0, `north` -6 and `level` 1 it is 386, 348
    // and 1, written 3863481.
    for (int north = -6; north <= 6; north += 3)
        for (int level = 1; level <= 4; ++level)
            items +=
                std::to_string(380 - north) + std::to_string(345 - east + 3 * level) + std::to_string(level) + "\r\n";
    return items;
}

// Where a picture lies on the page, in screenshot pixels.
struct Placement {
    double left = 0, top = 0, width = 0, height = 0;
};

// The browser measures in CSS pixels, and the ratio turns them into those of the screenshot. `id`
// is pasted into the script between quotes, so it must not contain one.
std::optional<Placement> placementOf(BrowserSession& browser, const std::string& id) {
    std::optional<std::string> text =
        browser.evaluate("const r = document.getElementById('" + id +
                         "').getBoundingClientRect();"
                         "return [r.left, r.top, r.width, r.height].map(v => v * devicePixelRatio).join(' ');");
    Placement placed;
    // No answer from the browser and an answer with fewer than four numbers both count as no
    // placement.
    if (!text ||
        std::sscanf(text->c_str(), "%lf %lf %lf %lf", &placed.left, &placed.top, &placed.width, &placed.height) != 4)
        return std::nullopt;
    return placed;
}

// How the shown picture agrees with the single render `expected` and differs from
// `other`: at the screenshot pixels whose picture pixel (nearest) differs between the
// two, the share that shows `expected`'s colour; and the share of all that do.
struct Agreement {
    double whereTheyDiffer = 0;
    double overall = 0;
};

Agreement agreement(const PngImage& shot, const Placement& placed, const PngImage& expected, const PngImage& other) {
    int differing = 0, differingMatched = 0, all = 0, allMatched = 0;
    // Leaves out a border of one pixel, where the picture's edge may fall inside a screenshot
    // pixel and blend with the page.
    for (int y = static_cast<int>(placed.top) + 1; y < static_cast<int>(placed.top + placed.height) - 1; ++y)
        for (int x = static_cast<int>(placed.left) + 1; x < static_cast<int>(placed.left + placed.width) - 1; ++x) {
            // Measured from the middle of the screenshot pixel. A picture 640 wide shown 800 wide
            // from 10 gives, at x = 410, 400.5 * 640 / 800 = 320.4 and so column 320.
            int column = static_cast<int>((x + 0.5 - placed.left) * expected.width / placed.width);
            int row = static_cast<int>((y + 0.5 - placed.top) * expected.height / placed.height);
            bool matches = shot.at(x, y) == expected.at(column, row);
            ++all;
            allMatched += matches;
            // `other` is read at the same place as `expected`, so the two must have the same size.
            if (!(expected.at(column, row) == other.at(column, row))) {
                ++differing;
                differingMatched += matches;
            }
        }
    // With nothing to compare the share is 0, which fails the limits the caller sets.
    return {differing == 0 ? 0.0 : static_cast<double>(differingMatched) / differing,
            all == 0 ? 0.0 : static_cast<double>(allMatched) / all};
}

class WatchPageBrowser : public ::testing::Test {
protected:
    // A missing program, browser or interpreter skips the test. `TearDown` may then find neither
    // process started.
    void SetUp() override {
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
        if (std::string missing = BrowserSession::missingReason(); !missing.empty()) GTEST_SKIP() << missing;
        if (access(kPython.c_str(), X_OK) != 0) GTEST_SKIP() << kPython.string() << " is not installed";
        directory.write("ZEPHO.PRM", testing::ParameterFields().file());
        fs::create_directories(directory.path() / "incoming");
        fs::create_directories(directory.path() / "staging");
    }
    void TearDown() override {
        if (watch) kill(watch->process(), SIGTERM);
        if (server) kill(server->process(), SIGTERM);
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }
    fs::path out() const { return directory.path() / "out"; }

    // The file gets its text and its time outside the watched directory and is then moved in with
    // one rename, so the watch cannot meet it half written or with the wrong time.
    void land(const std::string& name, const std::string& items, int minute) {
        fs::path staged = directory.write("staging/" + name, items);
        // The first entry is the time of access, the second that of modification.
        timespec times[2] = {{1715522820 + 60 * minute, 0}, {1715522820 + 60 * minute, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, staged.c_str(), times, 0), 0);
        fs::rename(staged, directory.path() / "incoming" / name);
    }
    // The single render of a data file, read back.
    PngImage render(const std::string& name, const std::string& items) {
        // Written beside the watched directory and not in it, so the watch does not take it for a
        // new file.
        directory.write(name, items);
        testing::ProgramRunResult result =
            testing::runPlain(zepho(), directory.path(), {"--render=" + name + ".png", name});
        EXPECT_EQ(result.status, 0) << result.errors;
        return readPng((directory.path() / (name + ".png")).string()).value_or(PngImage{});
    }
    // The port the static server took, once it says.
    int startServer() {
        // Port 0 lets the system choose a free one, so tests running side by side do not collide.
        // With -u the interpreter does not buffer, and the line that names the port can be read at
        // once.
        server =
            std::make_unique<BackgroundRun>(kPython, directory.path(),
                                            std::vector<std::string>{"-u", "-m", "http.server", "--bind", "127.0.0.1",
                                                                     "--directory", out().string(), "0"});
        static const std::regex kServing("port ([0-9]+)");
        std::smatch found;
        // Lives outside the lambda because `found` points into it, and the port is read from
        // `found` after the wait has ended.
        std::string said;
        eventually([&] {
            said = server->outputSoFar();
            return std::regex_search(said, found, kServing);
        });
        return found.empty() ? 0 : std::stoi(found[1]);
    }
    // Waits until the page's caption names the file and its picture is loaded.
    bool pageShows(BrowserSession& browser, const std::string& name) {
        return eventually([&] {
            std::optional<std::string> state = browser.evaluate(
                "const p = document.getElementById('picture');"
                "return document.getElementById('caption').textContent + '|' + (p.complete && p.naturalWidth);");
            // The comma ends the name in the caption. The picture's own width of 640 appears only
            // once it has loaded; until then the script gives false or 0, and the wait goes on.
            return state && state->starts_with(name + ",") && state->ends_with("|640");
        });
    }
    std::optional<PngImage> screenshot(BrowserSession& browser) {
        std::optional<std::string> bytes = browser.screenshot();
        if (!bytes) return std::nullopt;
        // `readPng` takes a path, so the bytes go through a file, which the next screenshot
        // overwrites.
        return readPng(directory.write("screenshot.png", *bytes).string());
    }
    void expectShown(BrowserSession& browser, const PngImage& expected, const PngImage& other) {
        std::optional<Placement> picture = placementOf(browser, "picture");
        std::optional<Placement> loop = placementOf(browser, "loop");
        ASSERT_TRUE(picture && loop);
        for (const Placement& placed : {*picture, *loop}) {
            EXPECT_GT(placed.width, 400);
            EXPECT_NEAR(placed.width / placed.height, 4.0 / 3.0, 0.01) << "shown at 4:3";
        }
        EXPECT_NEAR(loop->top, picture->top, 1) << "side by side";
        std::optional<PngImage> shot = screenshot(browser);
        ASSERT_TRUE(shot.has_value());
        // The screenshot must reach the picture's right and lower edges, since `agreement` reads
        // every pixel inside them.
        ASSERT_GE(shot->width, picture->left + picture->width);
        ASSERT_GE(shot->height, picture->top + picture->height);
        Agreement seen = agreement(*shot, *picture, expected, other);
        EXPECT_GT(seen.overall, 0.95) << "the picture, pixel for pixel as it is stretched";
        // Two renders may share much of their picture, so a high overall share could also come
        // from the wrong one. Only the places where they differ can tell them apart.
        EXPECT_GT(seen.whereTheyDiffer, 0.85) << "this picture, not the other";
    }

    // Declared first and so destroyed last: the objects for the two processes go before the
    // directory they work in.
    testing::TempDirectory directory;
    std::unique_ptr<BackgroundRun> watch;
    std::unique_ptr<BackgroundRun> server;
};

TEST_F(WatchPageBrowser, ShowsTheNewestPictureAt4To3AndTheNextWithoutAReload) {
    // The three places lie far apart, so the storms do not cover each other and the renders differ
    // enough to be told apart.
    PngImage first = render("A.DAT", stormAt(0));
    PngImage second = render("B.DAT", stormAt(90));
    PngImage third = render("C.DAT", stormAt(-60));
    land("A.DAT", stormAt(0), 0);
    watch = std::make_unique<BackgroundRun>(zepho(), directory.path(),
                                            std::vector<std::string>{"--watch=incoming", "--render=out/"});
    // The server is given the output directory, so it starts only once the watch has made it and
    // described a picture.
    ASSERT_TRUE(eventually([&] { return fs::exists(out() / "latest.json"); })) << watch->errorsSoFar();
    int port = startServer();
    ASSERT_GT(port, 0) << server->errorsSoFar();

    BrowserSession browser(directory.path());
    ASSERT_EQ(browser.problem(), "");
    ASSERT_TRUE(browser.navigate("http://127.0.0.1:" + std::to_string(port) + "/index.html"));
    ASSERT_TRUE(pageShows(browser, "A.DAT"));
    expectShown(browser, first, second);

    // A value set on the window is lost when the page is loaded again, so finding it later proves
    // that the page changed its picture in place.
    ASSERT_TRUE(browser.evaluate("window.stillTheSamePage = 'yes'; return 'set';").has_value());
    land("B.DAT", stormAt(90), 1);
    ASSERT_TRUE(pageShows(browser, "B.DAT"));
    EXPECT_EQ(browser.evaluate("return window.stillTheSamePage || 'reloaded';"), "yes");
    expectShown(browser, second, first);

    // Opened as a file, where the browser refuses to fetch, the page still follows.
    ASSERT_TRUE(browser.navigate("file://" + (out() / "index.html").string()));
    ASSERT_TRUE(pageShows(browser, "B.DAT"));
    land("C.DAT", stormAt(-60), 2);
    ASSERT_TRUE(pageShows(browser, "C.DAT"));
    // Compared with the picture shown just before, so a page that stayed on the old one fails.
    expectShown(browser, third, second);
}

}  // namespace
}  // namespace nimbra
