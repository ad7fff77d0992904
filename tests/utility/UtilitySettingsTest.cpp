/*
 * Checks how the delete extensions are read from the settings file in a headless machine's
 * directory. A file that can be read replaces all five, with blanks for what is missing, while one
 * that cannot be read leaves the current values alone. The sample file is checked byte for byte.
 */
#include "utility/UtilitySettings.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace nimbra {
namespace {

using Extensions = std::array<std::string, kDeleteExtensionCount>;

// Each call makes its own machine and directory, so no case can see the file of another.
Extensions loadedFrom(const std::string& file) {
    testing::HeadlessMachine headless;
    headless.directory().write(kUtilitySettingsFileName, file);
    UtilitySettings settings;
    loadUtilitySettings(headless.machine(), settings);
    return settings.deleteExtensions;
}

// The line is cut by position, without separators: five times three gives 15 characters. In
// "DATIM" the second extension is therefore "IM " and the other three are blank.
TEST(UtilitySettings, FiveExtensionsOfThreeCharactersInFileOrder) {
    struct Case {
        const char* file;
        Extensions expected;
    };
    const Case cases[] = {
        {"DATIMGTXTDOCBAK\r\n", {"DAT", "IMG", "TXT", "DOC", "BAK"}},
        {"DATIMGTXTDOCBAK\n", {"DAT", "IMG", "TXT", "DOC", "BAK"}},
        {"DATIMGTXTDOCBAK", {"DAT", "IMG", "TXT", "DOC", "BAK"}},
        // Taken as they stand; the 16th character and a second line are not read.
        {"datImgTX1DOCBAKX\r\nLOGLOGLOGLOGLOG\r\n", {"dat", "Img", "TX1", "DOC", "BAK"}},
        // A short line: what its line end leaves out reads as blanks.
        {"DATIMG\r\n", {"DAT", "IMG", "   ", "   ", "   "}},
        {"DATIM\n", {"DAT", "IM ", "   ", "   ", "   "}},
        {"DATIMGT", {"DAT", "IMG", "T  ", "   ", "   "}},
        {"", {"   ", "   ", "   ", "   ", "   "}},
    };
    for (const Case& c : cases) EXPECT_EQ(loadedFrom(c.file), c.expected) << "file \"" << c.file << "\"";
}

// Unlike an empty file, which gives five blank extensions, a failed read must change nothing.
TEST(UtilitySettings, AFileThatCannotBeReadKeepsTheSettingsInUse) {
    testing::HeadlessMachine headless;
    UtilitySettings settings;
    settings.deleteExtensions = {"DAT", "IMG", "TXT", "DOC", "BAK"};
    loadUtilitySettings(headless.machine(), settings);
    EXPECT_EQ(settings.deleteExtensions, (Extensions{"DAT", "IMG", "TXT", "DOC", "BAK"})) << "no file";
    // Now the name exists but cannot be read as a file, so a loader that tested just for existence
    // would go wrong here.
    std::filesystem::create_directory(headless.directory().path() / kUtilitySettingsFileName);
    loadUtilitySettings(headless.machine(), settings);
    EXPECT_EQ(settings.deleteExtensions, (Extensions{"DAT", "IMG", "TXT", "DOC", "BAK"})) << "a directory";
}

TEST(UtilitySettings, TheSampleDirectoryOffersFiveExtensions) {
    std::string file = testing::readFile(std::filesystem::path(NIMBRA_SOURCE_DIR) / "sample" / kUtilitySettingsFileName);
    // The line end is part of the comparison, so a copy saved with a bare line feed would fail.
    EXPECT_EQ(file, "DATIMGTXTDOCBAK\r\n");
}

}  // namespace
}  // namespace nimbra
