#include "common/FrameCommit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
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

constexpr int kPlanesPerFrame = 4;
constexpr char kFirstFrame = '1';
constexpr char kLastFrame = '9';

constexpr std::string_view kJournalSuffix = ".commit";
constexpr std::string_view kJournalHeader = "frame commit";
constexpr std::string_view kJournalEnd = "end";
constexpr std::string_view kStagingSuffix = ".new";
constexpr std::string_view kTemporarySuffix = ".tmp";
// A journal of four planes is about 130 bytes; anything much larger is not one, and
// is refused without being read.
constexpr off_t kLongestJournalBytes = 512;

// One staged plane and the file it replaces, both names in the working directory.
struct PlaneMove {
    std::string staging;
    std::string target;
    std::optional<mode_t> mode;  // the replaced file's, kept for the new one
};

enum class LockState { held, busy, unavailable };
// Whether to wait a moment for another program's save to end.
enum class LockWait { moment, none };

std::chrono::steady_clock::duration patienceOf(LockWait wait) {
    if (wait == LockWait::none) return std::chrono::steady_clock::duration::zero();
    return kLockPatience;
}

// The lock on the working directory that saves, deletes and recoveries take alone and
// readers share; the kernel drops it when its holder ends, however it ends.
class DirectoryLock {
public:
    DirectoryLock(const fs::path& directory, LockWait wait)
        : descriptor_(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          deadline_(std::chrono::steady_clock::now() + patienceOf(wait)) {
        state_ = lock(LOCK_EX);
    }
    ~DirectoryLock() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    LockState state() const { return state_; }
    // Turns the lock into one that readers share. The kernel lets go of the lock for a
    // moment while it does so, so another program's save may come in between: false
    // then, with no lock held, and the caller starts again.
    bool share() {
        if (state_ != LockState::held) return state_ == LockState::unavailable;
        if (flock(descriptor_, LOCK_SH | LOCK_NB) == 0) return true;
        state_ = LockState::busy;
        return false;
    }
    // Takes the lock alone again, within what is left of the patience.
    void relock() { state_ = lock(LOCK_EX); }
    // Hands the descriptor holding the lock over; -1 when none is held.
    int release() { return state_ == LockState::held ? std::exchange(descriptor_, -1) : -1; }

private:
    // A directory or file system without locks goes on unlocked.
    LockState lock(int operation) const {
        if (descriptor_ < 0) return LockState::unavailable;
        for (;;) {
            if (flock(descriptor_, operation | LOCK_NB) == 0) return LockState::held;
            if (errno != EWOULDBLOCK && errno != EINTR) return LockState::unavailable;
            if (std::chrono::steady_clock::now() >= deadline_) return LockState::busy;
            std::this_thread::sleep_for(kLockRetry);
        }
    }

    int descriptor_;
    std::chrono::steady_clock::time_point deadline_;
    LockState state_ = LockState::unavailable;
};

std::string stagingName(std::string_view planeName) { return "." + std::string(planeName) + std::string(kStagingSuffix); }
std::string journalName(std::string_view baseName) { return "." + std::string(baseName) + std::string(kJournalSuffix); }
std::string journalTemporaryName(std::string_view baseName) {
    return journalName(baseName) + std::string(kTemporarySuffix);
}

bool isRegularName(const fs::path& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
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

// The journal's bytes when it is a plain file small enough to be one; nothing otherwise.
std::optional<std::string> readJournalFile(const fs::path& path) {
    int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status;
    std::optional<std::string> text;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kLongestJournalBytes) {
        std::string bytes(static_cast<std::size_t>(kLongestJournalBytes) + 1, '\0');
        ssize_t got = pread(descriptor, bytes.data(), bytes.size(), 0);
        if (got >= 0 && got <= kLongestJournalBytes) text = bytes.substr(0, static_cast<std::size_t>(got));
    }
    close(descriptor);
    return text;
}

// The file a save of plane `planeName` would replace now: the existing spelling that
// `DosFiles::find` opens, or the name itself.
std::string replacedName(const DosFiles& files, std::string_view planeName) {
    return files.pathForWriting(planeName).filename().string();
}

// The moves of the frame's journal, when it holds one that a save of this frame could
// have written: planes 0 to n-1 in turn, n a plane count a save writes, each from its
// exact staging name (a plain file, where it is still there) onto the file a save of
// that plane would replace now; nothing otherwise.
std::optional<std::vector<PlaneMove>> readJournal(const DosFiles& files, std::string_view baseName) {
    const fs::path& directory = files.workingDirectory();
    std::optional<std::string> text = readJournalFile(directory / journalName(baseName));
    if (!text) return std::nullopt;
    std::istringstream lines(*text);
    std::string line;
    if (!std::getline(lines, line) || line != kJournalHeader) return std::nullopt;
    std::vector<PlaneMove> moves;
    while (std::getline(lines, line)) {
        if (line == kJournalEnd) {
            bool wholeText = lines.tellg() == static_cast<std::streampos>(text->size());
            if (!wholeText || !isSavedPlaneCount(static_cast<int>(moves.size()))) return std::nullopt;
            return moves;
        }
        int plane = static_cast<int>(moves.size());
        if (plane >= kPlanesPerFrame) return std::nullopt;
        std::string planeName = planeFileName(baseName, plane);
        PlaneMove move{stagingName(planeName), replacedName(files, planeName), std::nullopt};
        if (line != move.staging + "/" + move.target) return std::nullopt;
        if (nameExists(directory / move.staging) && !isRegularName(directory / move.staging)) return std::nullopt;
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

// Removes the exact staging and journal temporary of an undecided save of the frame;
// true when anything went.
bool discardUndecided(const fs::path& directory, std::string_view baseName) {
    bool removed = false;
    std::vector<fs::path> names{directory / journalTemporaryName(baseName)};
    for (int plane = 0; plane < kPlanesPerFrame; ++plane) names.push_back(directory / stagingName(planeFileName(baseName, plane)));
    for (const fs::path& name : names)
        if (isRegularName(name)) removed = removeFile(name) || removed;
    return removed;
}

// Finishes the frame's decided save, or undoes its undecided one; true when a decided
// save is left unfinished (its moves could not be made).
bool settleFrame(const DosFiles& files, std::string_view baseName, bool& changed) {
    const fs::path& directory = files.workingDirectory();
    if (std::optional<std::vector<PlaneMove>> moves = readJournal(files, baseName)) {
        changed = true;
        if (!rollForward(directory, *moves)) return true;
        syncDirectory(directory);
        return !removeFile(directory / journalName(baseName));
    }
    changed = discardUndecided(directory, baseName) || changed;
    return false;
}

// Settles every frame; whether the frame `unfinishedOf` (when given) has a decided
// save left unfinished.
bool recoverUnlocked(const DosFiles& files, std::string_view unfinishedOf = {}) {
    bool changed = false;
    bool unfinished = false;
    for (char frame = kFirstFrame; frame <= kLastFrame; ++frame) {
        std::string baseName = frameImageFor(frame).baseName;
        if (settleFrame(files, baseName, changed) && baseName == unfinishedOf) unfinished = true;
    }
    if (changed) syncDirectory(files.workingDirectory());
    return unfinished;
}

// Settles the frame `baseName` alone, which is all a reader of it needs, and costs a
// reader of many frames one frame's names each; whether its decided save is left
// unfinished.
bool settleOneUnlocked(const DosFiles& files, std::string_view baseName) {
    bool changed = false;
    bool unfinished = settleFrame(files, baseName, changed);
    if (changed) syncDirectory(files.workingDirectory());
    return unfinished;
}

// A target a new plane file may be put at: nothing there yet, or a plain file that is
// not protected.
bool mayReplace(const fs::path& target) {
    struct stat status;
    if (stat(target.c_str(), &status) != 0) return errno == ENOENT && !nameExists(target);
    return S_ISREG(status.st_mode) && !isProtectedFile(target);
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
    fs::path journalTemporary = directory / journalTemporaryName(baseName);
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

FrameDeleteResult deleteFramePlanes(const DosFiles& files, std::string_view baseName) {
    DirectoryLock lock(files.workingDirectory(), LockWait::moment);
    std::string presence = planeFileName(baseName, 0);
    if (lock.state() == LockState::busy || recoverUnlocked(files, baseName))
        return {{DeleteOutcome::failed, EBUSY}, files.nameOnDisk(presence), true};

    std::vector<std::string> planes;
    for (int plane = 0; plane < kPlanesPerFrame; ++plane) {
        std::string name = planeFileName(baseName, plane);
        if (!files.find(name)) continue;
        DeleteResult refusal = files.deleteRefusal(name);
        if (refusal.outcome != DeleteOutcome::deleted) return {refusal, files.nameOnDisk(name), true};
        planes.push_back(name);
    }
    FrameDeleteResult result;
    for (const std::string& plane : planes) {
        std::string onDisk = files.nameOnDisk(plane);
        DeleteResult deleted = files.deleteFile(plane);
        if (deleted.outcome == DeleteOutcome::deleted || deleted.outcome == DeleteOutcome::missing) continue;
        bool first = plane == planes.front();
        if (result.keptPlane.empty()) result = {deleted, onDisk, first};
        if (first) break;  // nothing has gone yet: the frame stays whole
    }
    syncDirectory(files.workingDirectory());
    return result;
}

FrameFilesReading::FrameFilesReading(const DosFiles& files, std::string_view baseName) {
    DirectoryLock lock(files.workingDirectory(), LockWait::moment);
    for (;;) {
        if (lock.state() == LockState::busy) return;
        bool unfinished = settleOneUnlocked(files, baseName);
        if (lock.share()) {
            readable_ = !unfinished;
            directory_ = lock.release();
            return;
        }
        lock.relock();
    }
}

FrameFilesReading::~FrameFilesReading() {
    if (directory_ >= 0) close(directory_);
}

}  // namespace nimbra
