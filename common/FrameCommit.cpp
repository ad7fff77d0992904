#include "common/FrameCommit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "common/FrameImage.h"
#include "host/EndingSignals.h"
#include "host/FileOperations.h"

namespace nimbra {

namespace {

namespace fs = std::filesystem;

// How long a program waits for another one's save (a few file operations) to end.
constexpr auto kLockPatience = std::chrono::seconds(1);
constexpr auto kLockRetry = std::chrono::milliseconds(10);

constexpr std::string_view kJournalSuffix = ".commit";
constexpr std::string_view kJournalHeader = "frame commit";
constexpr std::string_view kJournalEnd = "end";
constexpr std::string_view kStagingSuffix = ".new";
constexpr std::string_view kTemporarySuffix = ".tmp";
// Saves made before commits were journalled kept each old plane under this suffix
// while its new one moved in, and staged through temporaries of the staging names.
constexpr std::string_view kBackupSuffix = ".old";
constexpr std::string_view kStagingTemporaryMark = ".new.tmp";

// One staged plane and the file it replaces, both names in the working directory.
struct PlaneMove {
    std::string staging;
    std::string target;
    std::optional<mode_t> mode;  // the replaced file's, kept for the new one
};

enum class LockState { held, busy, unavailable };
// Whether to wait a moment for another program's save to end.
enum class LockWait { moment, none };

// The lock on the working directory that saves take alone and readers share; the
// kernel drops it when its holder ends, however it ends.
class DirectoryLock {
public:
    DirectoryLock(const fs::path& directory, LockWait wait)
        : descriptor_(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        state_ = lockAlone(wait);
    }
    ~DirectoryLock() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    LockState state() const { return state_; }
    // Turns the lock into one that readers share and hands it over; -1 when none is held.
    int keepShared() {
        if (state_ != LockState::held) return -1;
        flock(descriptor_, LOCK_SH);
        return std::exchange(descriptor_, -1);
    }

private:
    // A directory or file system without locks goes on unlocked.
    LockState lockAlone(LockWait wait) const {
        if (descriptor_ < 0) return LockState::unavailable;
        std::chrono::steady_clock::duration patience = kLockPatience;
        if (wait == LockWait::none) patience = std::chrono::steady_clock::duration::zero();
        auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return LockState::held;
            if (errno != EWOULDBLOCK && errno != EINTR) return LockState::unavailable;
            if (std::chrono::steady_clock::now() >= deadline) return LockState::busy;
            std::this_thread::sleep_for(kLockRetry);
        }
    }

    int descriptor_;
    LockState state_ = LockState::unavailable;
};

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A plane file of a frame, as saves name them: 3RADAR2.IMG. Only such names are taken
// for the hidden files of a commit, so that no other hidden file is ever touched.
bool isPlaneFileName(std::string_view name) {
    return name.size() == 11 && DosFiles::matchesPattern(name, "?RADAR?.IMG") && name[6] >= '0' && name[6] <= '3';
}

// The frame's base name of a plane file name: 3RADAR of 3RADAR2.IMG.
std::string_view frameBaseOf(std::string_view planeName) { return planeName.substr(0, 6); }

std::string stagingName(std::string_view planeName) { return "." + std::string(planeName) + std::string(kStagingSuffix); }
std::string journalName(std::string_view baseName) { return "." + std::string(baseName) + std::string(kJournalSuffix); }

// The plane file named inside a hidden name "." + plane + `suffix` (and, when `tail`,
// anything after the suffix); empty when the name is not one.
std::string planeInside(std::string_view name, std::string_view prefix, std::string_view suffix, bool tail) {
    if (name.substr(0, prefix.size()) != prefix) return {};
    std::size_t end = tail ? name.find(suffix, prefix.size()) : (endsWith(name, suffix) ? name.size() - suffix.size()
                                                                                         : std::string_view::npos);
    if (end == std::string_view::npos || end < prefix.size()) return {};
    std::string_view plane = name.substr(prefix.size(), end - prefix.size());
    return isPlaneFileName(plane) ? std::string(plane) : std::string();
}

bool isJournal(std::string_view name) {
    if (name.size() <= 1 + kJournalSuffix.size() || name[0] != '.' || !endsWith(name, kJournalSuffix)) return false;
    return isPlaneFileName(planeFileName(name.substr(1, name.size() - 1 - kJournalSuffix.size()), 0));
}

// Hidden files that only a finished or undone commit leaves: journals being written,
// staging, and the staging temporaries of earlier saves.
bool isRemovableLeftover(std::string_view name) {
    bool journalTemporary = endsWith(name, std::string(kJournalSuffix) + std::string(kTemporarySuffix)) &&
                            isJournal(name.substr(0, name.size() - kTemporarySuffix.size()));
    return journalTemporary || !planeInside(name, ".", kStagingSuffix, false).empty() ||
           !planeInside(name, "..", kStagingTemporaryMark, true).empty();
}

std::set<std::string> hiddenNames(const fs::path& directory) {
    std::set<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        std::string name = entry.path().filename().string();
        if (name.size() > 1 && name[0] == '.' && name != "..") names.insert(name);
    }
    return names;
}

bool nameExists(const fs::path& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

std::string journalText(const std::vector<PlaneMove>& moves) {
    std::string text = std::string(kJournalHeader) + "\n";
    for (const PlaneMove& move : moves) text += move.staging + "/" + move.target + "\n";
    return text + std::string(kJournalEnd) + "\n";
}

// The moves of a journal; none when it is not a whole journal of frame planes. Names
// never hold '/', so it parts them, and each move stays within the plane's own names.
std::optional<std::vector<PlaneMove>> parseJournal(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kJournalHeader) return std::nullopt;
    std::vector<PlaneMove> moves;
    while (std::getline(lines, line)) {
        if (line == kJournalEnd) return moves;
        std::size_t slash = line.find('/');
        if (slash == std::string::npos) return std::nullopt;
        PlaneMove move{line.substr(0, slash), line.substr(slash + 1), std::nullopt};
        std::string plane = planeInside(move.staging, ".", kStagingSuffix, false);
        if (plane.empty() || !DosFiles::matchesPattern(move.target, plane)) return std::nullopt;
        moves.push_back(std::move(move));
    }
    return std::nullopt;
}

// Moves in every staged plane still there; one already gone was moved before.
bool rollForward(const fs::path& directory, const std::vector<PlaneMove>& moves) {
    bool allMoved = true;
    for (const PlaneMove& move : moves) {
        if (!nameExists(directory / move.staging)) continue;
        allMoved = renameFile(directory / move.staging, directory / move.target) && allMoved;
    }
    return allMoved;
}

void finishJournal(const DosFiles& files, const std::string& name) {
    const fs::path& directory = files.workingDirectory();
    std::optional<std::string> text = files.readAll((directory / name).string());
    std::optional<std::vector<PlaneMove>> moves = text ? parseJournal(*text) : std::nullopt;
    if (moves) {
        rollForward(directory, *moves);
        syncDirectory(directory);
    }
    removeFile(directory / name);
}

// Whether any plane of the frame still has its staging file: its save never ended.
bool hasStaging(const std::set<std::string>& names, std::string_view baseName) {
    for (int plane = 0; plane <= 3; ++plane)
        if (names.count(stagingName(planeFileName(baseName, plane)))) return true;
    return false;
}

void recoverUnlocked(const DosFiles& files) {
    const fs::path& directory = files.workingDirectory();
    bool changed = false;
    for (const std::string& name : hiddenNames(directory)) {
        if (!isJournal(name)) continue;
        finishJournal(files, name);
        changed = true;
    }
    std::set<std::string> names = hiddenNames(directory);
    for (const std::string& name : names) {
        std::string plane = planeInside(name, ".", kBackupSuffix, false);
        if (plane.empty()) continue;
        if (hasStaging(names, frameBaseOf(plane)))
            renameFile(directory / name, files.pathForWriting(plane));
        else
            removeFile(directory / name);
        changed = true;
    }
    for (const std::string& name : names) {
        if (!isRemovableLeftover(name)) continue;
        removeFile(directory / name);
        changed = true;
    }
    if (changed) syncDirectory(directory);
}

// A target a new plane file may be put at: nothing there yet, or a plain file that is
// not protected against writing.
bool mayReplace(const fs::path& target) {
    struct stat status;
    if (stat(target.c_str(), &status) != 0) return errno == ENOENT && !nameExists(target);
    return S_ISREG(status.st_mode) && access(target.c_str(), W_OK) == 0;
}

// Removes what an undecided commit staged.
void discardStaging(const fs::path& directory, const std::vector<PlaneMove>& moves, const fs::path& journalTemporary) {
    for (const PlaneMove& move : moves)
        if (nameExists(directory / move.staging)) removeFile(directory / move.staging);
    if (nameExists(journalTemporary)) removeFile(journalTemporary);
}

}  // namespace

bool commitFramePlanes(const DosFiles& files, std::string_view baseName, const std::vector<std::string>& planeFiles) {
    const fs::path& directory = files.workingDirectory();
    DirectoryLock lock(directory, LockWait::moment);
    if (lock.state() == LockState::busy) return false;
    recoverUnlocked(files);

    std::vector<PlaneMove> moves;
    for (std::size_t plane = 0; plane < planeFiles.size(); ++plane) {
        std::string name = planeFileName(baseName, static_cast<int>(plane));
        fs::path target = files.pathForWriting(name);
        if (!mayReplace(target)) return false;
        PlaneMove move{stagingName(name), target.filename().string(), std::nullopt};
        struct stat old;
        if (stat(target.c_str(), &old) == 0) move.mode = old.st_mode & 07777;
        moves.push_back(std::move(move));
    }

    fs::path journal = directory / journalName(baseName);
    fs::path journalTemporary = journal.string() + std::string(kTemporarySuffix);
    bool staged = true;
    for (std::size_t plane = 0; plane < moves.size() && staged; ++plane)
        staged = writeFileDurably(directory / moves[plane].staging, planeFiles[plane], moves[plane].mode);
    staged = staged && syncDirectory(directory) && writeFileDurably(journalTemporary, journalText(moves), std::nullopt);
    if (!staged) {
        discardStaging(directory, moves, journalTemporary);
        return false;
    }

    EndingSignalsHeld held;
    if (!renameFile(journalTemporary, journal)) {
        discardStaging(directory, moves, journalTemporary);
        return false;
    }
    // The decision and then the moves reach the disk before the journal goes; a
    // journal that a power cut brings back finds nothing left to move.
    syncDirectory(directory);
    if (rollForward(directory, moves) && syncDirectory(directory)) removeFile(journal);
    return true;
}

void recoverFrameCommits(const DosFiles& files) {
    DirectoryLock lock(files.workingDirectory(), LockWait::none);
    if (lock.state() != LockState::busy) recoverUnlocked(files);
}

FrameFilesReading::FrameFilesReading(const DosFiles& files) {
    DirectoryLock lock(files.workingDirectory(), LockWait::moment);
    if (lock.state() == LockState::busy) return;
    recoverUnlocked(files);
    directory_ = lock.keepShared();
}

FrameFilesReading::~FrameFilesReading() {
    if (directory_ >= 0) close(directory_);
}

}  // namespace nimbra
