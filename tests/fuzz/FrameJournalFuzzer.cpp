// The frame commit journal and its recovery: a working directory of any files, hidden
// journals, staging and backups of frames among them, recovers into one where no
// leftover of a commit is left, every file that is no frame's stays as it was, and a
// plane file holds its own old bytes or those a commit of its own frame staged for that
// very plane (or its backup) — never another frame's or another plane's. The input is
// files, each its name, a line feed and its bytes, parted by "\n=====\n".
#include <cctype>
#include <map>

#include "FuzzSupport.h"
#include "common/FrameCommit.h"
#include "machine/DosFiles.h"

using namespace nimbra;

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

Files filesIn(const fs::path& directory) {
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = testing::readFile(entry.path());
    return files;
}

bool isFrameDigit(char c) { return c >= '0' && c <= '9'; }
bool isPlaneDigit(char c) { return c >= '0' && c <= '3'; }
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// The frame and plane digits of a plane file name (3RADAR2.IMG, any case), or nothing.
std::optional<std::pair<char, char>> planeOf(std::string_view name) {
    if (name.size() != 11 || !isFrameDigit(name[0]) || !sameLetters(name.substr(1, 5), "RADAR") ||
        !isPlaneDigit(name[6]) || !sameLetters(name.substr(7), ".IMG"))
        return std::nullopt;
    return std::pair{name[0], name[6]};
}

// The plane inside a hidden name "." + plane file + suffix (".3RADAR2.IMG.new"), or nothing.
std::optional<std::pair<char, char>> planeInside(std::string_view name, std::string_view suffix) {
    if (name.size() <= 1 + suffix.size() || name[0] != '.' || name.substr(name.size() - suffix.size()) != suffix)
        return std::nullopt;
    return planeOf(name.substr(1, name.size() - 1 - suffix.size()));
}

// Whether the directory held a journal of that frame (".3RADAR.commit").
bool hadJournal(const Files& before, char frame) {
    for (const auto& [name, bytes] : before)
        if (name.size() == 14 && name[0] == '.' && name[1] == frame && sameLetters(name.substr(2, 5), "RADAR") &&
            name.substr(7) == ".commit")
            return true;
    return false;
}

// Whether recovery may leave these bytes in the plane file `name`.
bool mayHold(const Files& before, const std::string& name, const std::string& bytes) {
    auto plane = *planeOf(name);
    auto old = before.find(name);
    if (old != before.end() && old->second == bytes) return true;
    for (const auto& [hidden, staged] : before) {
        if (staged != bytes) continue;
        if (planeInside(hidden, ".old") == plane) return true;
        if (planeInside(hidden, ".new") == plane && hadJournal(before, plane.first)) return true;
    }
    return false;
}

// A hidden name of a frame commit: what recovery removes or takes in.
bool isCommitLeftover(std::string_view name) {
    if (name.size() < 2 || name[0] != '.') return false;
    return planeInside(name, ".new") || planeInside(name, ".old") || name.ends_with(".commit") ||
           name.ends_with(".commit.tmp") || name.find(".new.tmp") != std::string_view::npos;
}

void makeFile(const testing::TempDirectory& directory, std::string_view part) {
    std::size_t lineFeed = part.find('\n');
    std::string_view name = part.substr(0, lineFeed);
    std::string_view bytes = lineFeed == std::string_view::npos ? std::string_view{} : part.substr(lineFeed + 1);
    if (name.empty() || name == "." || name == ".." || name.size() > 255 ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return;
    directory.write(name, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing::HeadlessMachine headless;
    const fs::path& directory = headless.directory().path();
    for (std::string_view part : fuzzing::partsOf(fuzzing::textOf(data, size), "\n=====\n"))
        makeFile(headless.directory(), part);
    Files before = filesIn(directory);

    DosFiles files(directory);
    recoverFrameCommits(files);
    Files after = filesIn(directory);
    for (const auto& [name, bytes] : after) {
        if (planeOf(name))
            fuzzing::require(mayHold(before, name, bytes),
                             "a plane holds its own bytes, or those its own frame's commit staged for it");
        else if (!isCommitLeftover(name))
            fuzzing::require(before.count(name) && before.at(name) == bytes, "a file of no frame stays as it was");
    }
    for (const auto& [name, bytes] : before) {
        if (planeOf(name)) fuzzing::require(after.count(name) == 1, "no plane file goes");
        if (!planeOf(name) && !isCommitLeftover(name))
            fuzzing::require(after.count(name) == 1, "no file of no frame goes");
    }
    recoverFrameCommits(files);
    fuzzing::require(filesIn(directory) == after, "a second recovery finds nothing left to do");
    return 0;
}
