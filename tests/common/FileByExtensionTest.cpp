/*
 * Drives chooseFileByExtension with scripted keys through its two menus, extension first and then
 * file, and checks the name returned, where it came from and the size of the extension menu. Two
 * frame files on disk serve all the cases, so the results differ by keys, extensions and purpose
 * alone.
 */
#include "common/FileByExtension.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "FileFeatureHelpers.h"
#include "support/TestSupport.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;

// The plotter passes its three text extensions, the utility its five delete extensions
// with frames grouped; Other and Main Menu always follow the extensions.
TEST(ChooseFileByExtension, AnyNumberOfExtensionsThenOtherAndMainMenu) {
    // Up from the first item wraps to Main Menu, and a second Up reaches Other. With Other in the
    // extension menu, "img" is typed as an extension and a list still follows; with Other in the
    // file menu, the name itself is typed, so its source is typed.
    const struct {
        std::vector<std::string> extensions;
        const char* keys;
        std::optional<std::string> chosen;
        NameSource source = NameSource::listed;
    } cases[] = {
        {{"DOC", "IMG", "BUL"}, "key Down\nkey Enter\nkey Enter", " 1RADAR0.IMG"},
        {{"DAT", "IMG", "TXT", "DOC", "BAK"}, "key Down\nkey Enter\nkey Enter", "1RADAR?.IMG"},
        {{"DAT", "IMG", "TXT", "DOC", "BAK"}, "key Up\nkey Enter", std::nullopt},
        {{"DAT", "IMG", "TXT", "DOC", "BAK"}, "key Up\nkey Up\nkey Enter\nline img\nkey Enter", "1RADAR?.IMG"},
        {{"DOC", "IMG", "BUL"}, "key Up\nkey Up\nkey Enter\nline img\nkey Down\nkey Enter", " 1RADAR1.IMG"},
        {{"DOC", "IMG", "BUL"}, "key Down\nkey Enter\nkey Up\nkey Up\nkey Enter\nline 1radar1.img", "1RADAR1.IMG",
         NameSource::typed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        HeadlessMachine headless(c.keys);
        ProgramState state(headless.machine());
        testing::useTestParameters(state);
        for (const char* name : {"1RADAR0.IMG", "1RADAR1.IMG"}) headless.directory().write(name, "a plane");
        // The number of extensions tells the two callers apart in this table: five means deleting,
        // which turns the two planes into one 1RADAR?.IMG.
        FileChoice purpose = c.extensions.size() == 5 ? FileChoice::toDelete : FileChoice::toShow;
        std::optional<ChosenFile> chosen;
        ASSERT_EQ(headless.run([&](Machine&) { chosen = chooseFileByExtension(state, c.extensions, purpose); }), 0);
        std::optional<std::string> expected = c.chosen;
        if (expected) expected->erase(0, expected->find_first_not_of(' '));
        EXPECT_EQ(chosen ? std::optional(chosen->name) : std::nullopt, expected)
            << "the blanks of the right-aligned name are removed";
        if (chosen) {
            EXPECT_EQ(chosen->source, c.source);
        }
        // Three extensions give 5 items and five give 7, even when the user leaves through Main
        // Menu.
        EXPECT_EQ(state.menus.menuItemCounts[kExtensionMenu], static_cast<int>(c.extensions.size()) + 2);
    }
}

}  // namespace
}  // namespace nimbra
