#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "BackUp.h"
#include "TestSupport.h"

namespace nimbra {
namespace {

using testing::HeadlessMachine;

using Files = std::map<std::string, std::string>;  // name on disk, content

struct BackUpCase {
    std::string name;
    Files before;
    Files after;
};

void PrintTo(const BackUpCase& entry, std::ostream* out) { *out << entry.name; }

Files filesIn(const std::filesystem::path& directory) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::string name = entry.path().filename().string();
        if (name != "events.log") files[name] = testing::readFile(entry.path());
    }
    return files;
}

class BackUpTest : public ::testing::TestWithParam<BackUpCase> {};

TEST_P(BackUpTest, KeepsTheOldFiles) {
    const BackUpCase& entry = GetParam();
    HeadlessMachine headless;
    for (const auto& [name, content] : entry.before) headless.directory().write(name, content);
    headless.machine().setColours(14, 1);
    headless.machine().print("shell output");
    headless.machine().setColours(7, 0);
    backUpOldFiles(headless.machine());
    EXPECT_EQ(filesIn(headless.directory().path()), entry.after);
    EXPECT_EQ(headless.textRow(1), std::string(80, ' ')) << "the screen is cleared";
    EXPECT_EQ(headless.attributeRow(1).substr(0, 2), "07");
}

INSTANTIATE_TEST_SUITE_P(
    Directories, BackUpTest,
    ::testing::Values(
        BackUpCase{"nothing", {}, {}},
        BackUpCase{"data renamed", {{"ZEPHO.DAT", "data"}}, {{"ZEPHODAT.OLD", "data"}}},
        BackUpCase{"old data back-up kept", {{"ZEPHO.DAT", "new"}, {"ZEPHODAT.OLD", "old"}},
                   {{"ZEPHO.DAT", "new"}, {"ZEPHODAT.OLD", "old"}}},
        BackUpCase{"parameters copied", {{"ZEPHO.PRM", "prm"}}, {{"ZEPHO.PRM", "prm"}, {"ZEPHOPRM.OLD", "prm"}}},
        BackUpCase{"parameter back-up replaced", {{"ZEPHO.PRM", "new"}, {"ZEPHOPRM.OLD", "old"}},
                   {{"ZEPHO.PRM", "new"}, {"ZEPHOPRM.OLD", "new"}}},
        BackUpCase{"names in any case", {{"zepho.dat", "data"}, {"Zepho.Prm", "prm"}, {"zephoprm.old", "old"}},
                   {{"ZEPHODAT.OLD", "data"}, {"Zepho.Prm", "prm"}, {"zephoprm.old", "prm"}}},
        BackUpCase{"both", {{"ZEPHO.DAT", "data"}, {"ZEPHO.PRM", "prm"}},
                   {{"ZEPHODAT.OLD", "data"}, {"ZEPHO.PRM", "prm"}, {"ZEPHOPRM.OLD", "prm"}}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace nimbra
