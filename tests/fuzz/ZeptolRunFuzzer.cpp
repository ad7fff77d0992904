// The file utility as a whole program, driven by typed keys over a working directory of
// any files: whatever is typed, it ends at Quit or waiting for more keys, no file it
// leaves has other bytes than it had (but a frame plane, which recovering an unfinished
// save may settle), and it deletes no read-only file and none whose name the old
// directory could not hold. The input is parted by "\n=====\n": ZEPTOL.PRM, then the
// keys (one a byte), then files, each its name, a line feed and its bytes; a file whose
// bytes start with "keep" is made read-only. The batch file of the shell is never made.
#include <sys/stat.h>

#include <cctype>
#include <map>

#include "FuzzSupport.h"
#include "common/ParameterRecord.h"
#include "machine/DosFiles.h"
#include "support/ParameterFixture.h"
#include "utility/UtilitySettings.h"
#include "utility/UtilityStartUp.h"

using namespace nimbra;

namespace {

namespace fs = std::filesystem;

constexpr int kQuit = 0;
constexpr int kScriptRanOut = 3;
constexpr std::string_view kReadOnlyMark = "keep";
constexpr std::string_view kEventLog = "events.log";

using Files = std::map<std::string, std::string>;

Files filesIn(const fs::path& directory) {
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = testing::readFile(entry.path());
    return files;
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

bool isPlaneFile(const std::string& name) { return DosFiles::matchesPattern(name, "?RADAR?.IMG"); }

void makeFile(const testing::TempDirectory& directory, std::string_view part) {
    std::size_t lineFeed = part.find('\n');
    std::string_view name = part.substr(0, lineFeed);
    std::string_view bytes = lineFeed == std::string_view::npos ? std::string_view{} : part.substr(lineFeed + 1);
    if (name.empty() || name == "." || name == ".." || name.size() > 255 || name == kEventLog ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos || upper(name) == "DOSSHELL.BAT")
        return;
    fs::path path = directory.write(name, bytes);
    if (bytes.substr(0, kReadOnlyMark.size()) == kReadOnlyMark) chmod(path.c_str(), 0444);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> parts = fuzzing::partsOf(fuzzing::textOf(data, size), "\n=====\n");
    std::string_view keys = parts.size() > 1 ? parts[1] : std::string_view{};
    testing::HeadlessMachine headless(fuzzing::keyScriptOf(keys));
    headless.directory().write(kParameterFileName, testing::ParameterFields{}.file());
    headless.directory().write(kUtilitySettingsFileName, parts[0]);
    for (std::size_t i = 2; i < parts.size(); ++i) makeFile(headless.directory(), parts[i]);
    const fs::path& directory = headless.directory().path();
    Files before = filesIn(directory);

    int status = headless.run(runZeptol);
    fuzzing::require(status == kQuit || status == kScriptRanOut, "the utility ends at Quit or waits for keys");

    Files after = filesIn(directory);
    for (const auto& [name, bytes] : after) {
        if (name == kEventLog || isPlaneFile(name)) continue;
        fuzzing::require(before.count(name) && before.at(name) == bytes, "a file left has the bytes it had");
    }
    for (const auto& [name, bytes] : before) {
        if (after.count(name) || name[0] == '.') continue;
        fuzzing::require(DosFiles::isShortName(name), "a file whose name is no 8.3 name is never deleted");
        fuzzing::require(bytes.substr(0, kReadOnlyMark.size()) != kReadOnlyMark, "a read-only file is never deleted");
    }
    return 0;
}
