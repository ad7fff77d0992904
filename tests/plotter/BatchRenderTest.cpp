// zepho --render: the picture without the menus.
#include <gtest/gtest.h>

#include <filesystem>

#include "ParameterFixture.h"
#include "PngReader.h"
#include "ProgramRunner.h"
#include "TestSupport.h"

namespace nimbra {
namespace {

namespace fs = std::filesystem;
using testing::ParameterFields;
using testing::ProgramRunResult;

class BatchRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(zepho())) GTEST_SKIP() << "zepho is not built at " << zepho().string();
        // Level 4 (colour 13) a degree and a half east of home; captions in colour 15.
        directory.write("storm.dat", "030588\r\n3803304\r\n");
    }
    static fs::path zepho() { return testing::builtProgram("zepho"); }
    ProgramRunResult render(const std::vector<std::string>& arguments) {
        return testing::runPlain(zepho(), directory.path(), arguments);
    }
    fs::path output() const { return directory.path() / "out.png"; }

    testing::TempDirectory directory;
};

// True when a pixel of text cell (row, column) of the picture has the colour.
bool cellHas(const PngImage& image, int row, int column, int colour) {
    for (int y = (row - 1) * 14; y < row * 14; ++y)
        for (int x = (column - 1) * 8; x < column * 8; ++x)
            if (image.at(x, y) == kStandardPalette[colour]) return true;
    return false;
}

TEST_F(BatchRender, DrawsTheFullViewWithTitleAndCaptionsButNoPrompt) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    ProgramRunResult result = render({"--render=out.png", "storm.dat"});
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    std::optional<PngImage> image = readPng(output().string());
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 640);
    ASSERT_EQ(image->height, 350);
    EXPECT_EQ(image->at(383, 175), kStandardPalette[3]);  // home
    EXPECT_EQ(image->at(0, 200), kStandardPalette[5]);    // outer frame
    EXPECT_EQ(image->at(383 + 19, 175), kStandardPalette[13]);  // the echo 1.5 degrees east
    EXPECT_TRUE(cellHas(*image, 22, 5, 15));               // "NIMBRA"
    EXPECT_TRUE(cellHas(*image, 1, 35, 15));               // " STORM.DAT " from column 34
    for (int column = 23; column <= 58; ++column)
        EXPECT_FALSE(cellHas(*image, 25, column, 15)) << "prompt at column " << column;
}

TEST_F(BatchRender, DrawsAMagnifiedView) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    ProgramRunResult result = render({"--render=out.png", "--view=4", "STORM.DAT"});
    ASSERT_EQ(result.status, 0) << result.errors;
    std::optional<PngImage> image = readPng(output().string());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->at(320, 175), kStandardPalette[3]);
    EXPECT_EQ(image->at(360, 175), kStandardPalette[3]);  // the home dot is about 48 pixels across
    EXPECT_EQ(image->at(0, 200), kStandardPalette[0]);    // no frames
}

TEST_F(BatchRender, MissingInputsAreNamedAndNothingIsWritten) {
    const struct {
        bool parameters;
        std::string dataFile, named;
    } cases[] = {{false, "storm.dat", "ZEPHO.PRM"}, {true, "nothere.dat", "NOTHERE.DAT"}};
    for (const auto& c : cases) {
        fs::remove(directory.path() / "ZEPHO.PRM");
        if (c.parameters) directory.write("ZEPHO.PRM", ParameterFields().file());
        ProgramRunResult result = render({"--render=out.png", c.dataFile});
        EXPECT_EQ(result.status, 1) << c.named;
        EXPECT_NE(result.errors.find(c.named), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_FALSE(fs::exists(output())) << c.named;
    }
}

TEST_F(BatchRender, AMalformedCommandLineIsRefused) {
    directory.write("ZEPHO.PRM", ParameterFields().file());
    const std::vector<std::vector<std::string>> cases = {
        {"--render=out.png", "--view=5", "storm.dat"}, {"--render=out.png", "--view=x", "storm.dat"},
        {"--render=out.png", "--view=", "storm.dat"},  {"--render=out.png", "--view=-1", "storm.dat"},
        {"--render=out.png", "--view=12", "storm.dat"}, {"--render=out.png"},
        {"--render=", "storm.dat"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        ProgramRunResult result = render(arguments);
        EXPECT_EQ(result.status, 2) << arguments[1];
        EXPECT_FALSE(result.errors.empty()) << arguments[1];
        EXPECT_FALSE(fs::exists(output())) << arguments[1];
    }
}

}  // namespace
}  // namespace nimbra
