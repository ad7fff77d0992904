// The window display is a module loaded only when a window is wanted: runs that never
// open a window never load SDL2, and a missing module is said in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChildUnderTest.h"
#include "support/ProgramRunner.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ChildUnderTest;
using testing::ErrorOutput;

// The limit for a single readLine or waitForExit, not for a whole run.
constexpr int kGuardSeconds = 60;

// Every line the program writes, the dynamic loader's report of each library it loads
// included, and its exit status.
struct LoaderReport {
    std::vector<std::string> lines;
    // Stays empty when the program did not start, so a comparison with an expected status fails
    // then.
    std::optional<int> status;

    bool mentions(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

// LD_DEBUG=libs makes the dynamic loader write its library searches to standard error, which
// withOutput brings into the lines read here. The display settings keep the program off the
// desktop of whoever runs the tests.
LoaderReport runReportingLibraries(const std::vector<std::string>& argv, const fs::path& directory) {
    ChildUnderTest program(argv, {"LD_DEBUG=libs", "DISPLAY=:4711", "WAYLAND_DISPLAY="}, ErrorOutput::withOutput,
                           directory);
    LoaderReport report;
    if (!program.started()) return report;
    while (std::optional<std::string> line = program.readLine(kGuardSeconds)) report.lines.push_back(*line);
    report.status = program.waitForExit(kGuardSeconds);
    return report;
}

// Each test works in its own copy of the sample directory, so pictures and scripts written there
// leave the source tree alone.
class WindowModule : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
        fs::copy(fs::path(NIMBRA_SOURCE_DIR) / "sample", directory.path(), fs::copy_options::recursive);
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }

    testing::TempDirectory directory;
};

TEST_F(WindowModule, PicturesAndHeadlessRunsNeverLoadSdl2) {
    std::string dataFile;
    // The extension is compared with its case. If several files match, the last one visited is
    // used, in whatever order the directory gives them.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory.path()))
        if (entry.path().extension() == ".DAT") dataFile = entry.path().filename().string();
    ASSERT_FALSE(dataFile.empty()) << "the sample directory has a data file";

    LoaderReport render = runReportingLibraries({zepho().string(), "--render=OUT.PNG", dataFile}, directory.path());
    EXPECT_EQ(render.status, 0);
    EXPECT_TRUE(fs::exists(directory.path() / "OUT.PNG"));
    // An empty report would pass both checks for absence below; finding a library that a picture
    // run does load shows that the report arrived.
    EXPECT_TRUE(render.mentions("libpng")) << "the loader's report is read";
    EXPECT_FALSE(render.mentions("libSDL2")) << "a picture-only run loaded SDL2";
    EXPECT_FALSE(render.mentions("libnimbra_window")) << "a picture-only run loaded the window module";

    fs::path script = directory.write("QUIT.TXT", "key Esc\n");
    LoaderReport headless = runReportingLibraries(
        {zepho().string(), "--display=headless", "--script=" + script.string()}, directory.path());
    // Asks only for an ordinary exit; which status it gave is not checked.
    EXPECT_TRUE(headless.status.has_value());
    EXPECT_FALSE(headless.mentions("libSDL2")) << "a headless run loaded SDL2";

    // Asking for a window loads the module and SDL2 with it, even where no window opens.
    LoaderReport window = runReportingLibraries({zepho().string(), "--display=window"}, directory.path());
    EXPECT_EQ(window.status, 2);
    EXPECT_TRUE(window.mentions("libnimbra_window"));
    EXPECT_TRUE(window.mentions("libSDL2"));
}

TEST_F(WindowModule, AProgramWithoutTheModuleBesideItSaysSoInOneLine) {
    fs::path lonely = directory.path() / "zepho";
    // Only the executable is copied, so there is no module beside it in the new place.
    fs::copy_file(zepho(), lonely);
    // Started without LD_DEBUG, unlike runReportingLibraries: the loader's lines would come in the
    // same output and spoil the check for a single line.
    ChildUnderTest program({lonely.string(), "--display=window"}, {"DISPLAY=:4711", "WAYLAND_DISPLAY="},
                           ErrorOutput::withOutput, directory.path());
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.readLine(kGuardSeconds),
              "zepho: cannot open a window: the window module libnimbra_window.so is not installed");
    EXPECT_EQ(program.readLine(kGuardSeconds), std::nullopt) << "one line only";
    EXPECT_EQ(program.waitForExit(kGuardSeconds), 2);
}

}  // namespace
}  // namespace nimbra
