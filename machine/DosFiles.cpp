#include "machine/DosFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <limits>
#include <map>

#include "host/FileOperations.h"
#include "machine/EntryTime.h"

namespace nimbra {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNamePartLength = 8;
constexpr std::size_t kExtensionLength = 3;
constexpr int kTemporaryNameAttempts = 100;
constexpr std::size_t kCopyBlockBytes = 1 << 16;
// Read and write for the owner, read for the others, less what the umask takes away.
constexpr mode_t kOwnerReadWriteMode = 0644;

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperCopy(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), upperAscii);
    return result;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upperAscii(x) == upperAscii(y);
           });
}

// The directory a name lives in and its last component. A name without '/' is in the
// working directory; one with '/' is a path, relative to the working directory unless
// it is absolute.
struct Location {
    fs::path directory;
    std::string name;
};

Location locate(const fs::path& workingDirectory, std::string_view name) {
    std::size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) return {workingDirectory, std::string(name)};
    fs::path parent(std::string(name.substr(0, slash + 1)));
    return {parent.is_absolute() ? parent : workingDirectory / parent, std::string(name.substr(slash + 1))};
}

// One entry of a directory listing with its status (symbolic links followed).
struct DiskEntry {
    std::string name;
    struct stat status;
};

// The entries of a directory whose status can be read, sorted by name so that every
// choice made over them is the same on every run.
std::vector<DiskEntry> listDirectory(const fs::path& directory) {
    std::vector<DiskEntry> entries;
    DIR* stream = opendir(directory.c_str());
    if (stream == nullptr) return entries;
    int descriptor = dirfd(stream);
    while (dirent* item = readdir(stream)) {
        std::string_view name = item->d_name;
        if (name == "." || name == "..") continue;
        DiskEntry entry{std::string(name), {}};
        if (fstatat(descriptor, item->d_name, &entry.status, 0) == 0) entries.push_back(std::move(entry));
    }
    closedir(stream);
    std::sort(entries.begin(), entries.end(), [](const DiskEntry& a, const DiskEntry& b) { return a.name < b.name; });
    return entries;
}

bool isRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

// Whether we, as the running user, may read or write the file.
bool mayAccess(const fs::path& path, int mode) { return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

// An open regular file, closed when it goes. Opened without blocking, so that a pipe
// put in the file's place after it was looked up cannot hang the program.
class ReadableFile {
public:
    explicit ReadableFile(const fs::path& path)
        : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        struct stat status;
        if (descriptor_ >= 0 && (fstat(descriptor_, &status) != 0 || !isRegular(status))) {
            close(descriptor_);
            descriptor_ = -1;
        }
    }
    ~ReadableFile() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }

    // Up to `length` bytes at `offset`, fewer at the end of the file; no value on a
    // read error.
    std::optional<std::string> readAt(off_t offset, std::size_t length) const {
        std::string bytes(length, '\0');
        std::optional<std::size_t> got = fill(bytes.data(), length, offset);
        if (!got) return std::nullopt;
        bytes.resize(*got);
        return bytes;
    }

    // Everything to the end of the file, even when it changed size since it was
    // opened; no value on a read error.
    std::optional<std::string> readToEnd() const {
        struct stat status;
        if (fstat(descriptor_, &status) != 0) return std::nullopt;
        std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
        std::size_t filled = 0;
        for (;;) {
            std::optional<std::size_t> got = fill(bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
            if (!got) return std::nullopt;
            filled += *got;
            if (filled < bytes.size()) break;
            bytes.resize(bytes.size() * 2);
        }
        bytes.resize(filled);
        return bytes;
    }

private:
    // Reads into `buffer` until `length` bytes are there or the file ends.
    std::optional<std::size_t> fill(char* buffer, std::size_t length, off_t offset) const {
        std::size_t filled = 0;
        while (filled < length) {
            ssize_t got = pread(descriptor_, buffer + filled, length - filled, offset + static_cast<off_t>(filled));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return std::nullopt;
            if (got == 0) break;
            filled += static_cast<std::size_t>(got);
        }
        return filled;
    }

    int descriptor_;
};

constexpr std::string_view kTemporaryMark = ".tmp";

// The name of a temporary for `target`: a leading period, so that no search lists it,
// and the writing process's number, so that one left behind can be told from one in use.
std::string temporaryName(const fs::path& target, unsigned serial) {
    return "." + target.filename().string() + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" +
           std::to_string(serial);
}

// The process that wrote a temporary of `name` (any case), if `entry` is one.
std::optional<pid_t> temporaryWriter(std::string_view entry, std::string_view name) {
    std::size_t prefix = 1 + name.size() + kTemporaryMark.size();
    if (entry.size() <= prefix || entry[0] != '.' || !equalIgnoringCase(entry.substr(1, name.size()), name) ||
        entry.substr(1 + name.size(), kTemporaryMark.size()) != kTemporaryMark)
        return std::nullopt;
    std::string_view rest = entry.substr(prefix);
    std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return std::nullopt;
    auto digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// Creates a new temporary file beside `target`. Returns its descriptor, or -1.
int createTemporary(const fs::path& target, mode_t mode, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = target.parent_path() / temporaryName(target, counter++);
        int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

int errnoOr(int fallback) { return errno != 0 ? errno : fallback; }

// Replaces `target` by a complete new file or not at all: `fill` writes the content
// into a temporary beside it (0 or an errno value), which is made durable and renamed
// into place. A symbolic link keeps pointing at the file, which is what is replaced.
std::error_code replaceThroughTemporary(fs::path target, ReplacedMode replacedMode, const std::function<int(int)>& fill) {
    std::error_code error;
    if (fs::is_symlink(target, error)) {
        fs::path real = fs::canonical(target, error);
        if (!error) target = real;
    }
    struct stat old;
    bool keepOldMode = replacedMode == ReplacedMode::keepOld && stat(target.c_str(), &old) == 0 && isRegular(old);
    mode_t mode = keepOldMode ? (old.st_mode & 07777) : kOwnerReadWriteMode;

    fs::path temporary;
    int descriptor = createTemporary(target, mode, temporary);
    if (descriptor < 0) return {errno, std::generic_category()};
    fileOperationDone();
    struct stat made;
    if (!keepOldMode && fstat(descriptor, &made) == 0 && (made.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR))
        fchmod(descriptor, (made.st_mode & 07777) | S_IRUSR | S_IWUSR);  // a umask may not lock the owner out
    errno = 0;
    int failure = fill(descriptor);
    fileOperationDone();
    if (failure == 0 && keepOldMode && fchmod(descriptor, mode) != 0) failure = errno;
    if (failure == 0 && fsync(descriptor) != 0) failure = errno;
    fileOperationDone();
    if (close(descriptor) != 0 && failure == 0) failure = errno;
    if (failure == 0 && renameFile(temporary, target)) {
        // The new name reaches the disk too, so that a power cut cannot bring the old file back.
        syncDirectory(target.has_parent_path() ? target.parent_path() : fs::path("."));
        return {};
    }
    if (failure == 0) failure = errno;
    removeFile(temporary);
    return {failure, std::generic_category()};
}

// The 8.3 name and extension fields of a name or pattern, 11 characters padded with
// blanks: '*' fills the rest of its field with '?', characters past a field's length
// are ignored, letters are upper case.
std::string fixedFields(std::string_view text) {
    std::string fields(kNamePartLength + kExtensionLength, ' ');
    std::size_t period = text.find('.');
    auto fill = [&fields](std::string_view part, std::size_t offset, std::size_t length) {
        for (std::size_t i = 0; i < part.size() && i < length; ++i) {
            if (part[i] == '*') {
                std::fill(fields.begin() + static_cast<std::ptrdiff_t>(offset + i),
                          fields.begin() + static_cast<std::ptrdiff_t>(offset + length), '?');
                return;
            }
            fields[offset + i] = upperAscii(part[i]);
        }
    };
    fill(text.substr(0, period), 0, kNamePartLength);
    if (period != std::string_view::npos) fill(text.substr(period + 1), kNamePartLength, kExtensionLength);
    return fields;
}

bool isShortNameCharacter(char c) {
    static constexpr std::string_view kPunctuation = "!#$%&'()-@^_`{}~";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           kPunctuation.find(c) != std::string_view::npos;
}

// The old read-only attribute: no write permission bit is set (root may write such a
// file, but the user meant it to be kept), or we may not write it (the mode, or an
// immutable attribute, which holds for root too).
bool isReadOnlyFile(const fs::path& path, const struct stat& status) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || !mayAccess(path, W_OK);
}

// Whether the file or directory carries an attribute that keeps its names as they
// are (immutable, or append-only), which binds root too.
bool hasFixedNames(const fs::path& path) {
    struct statx status {};
    if (statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS, &status) != 0) return false;
    constexpr std::uint64_t kFixed = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    return (status.stx_attributes & status.stx_attributes_mask & kFixed) != 0;
}

// Whether we may remove or rename any file of another user in a sticky directory.
bool mayOverrideOwners() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) return geteuid() == 0;
    return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// Why the system would refuse to remove the file's name from its directory, as its
// errno value; 0 when it would not: the directory closed to us, a sticky directory
// where neither the file nor the directory is ours, or an attribute that fixes the
// names of the file or the directory.
int removalError(const fs::path& path) {
    fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!mayAccess(directory, W_OK | X_OK)) return errno;
    struct stat file, folder;
    if (lstat(path.c_str(), &file) != 0 || stat(directory.c_str(), &folder) != 0) return errno;
    bool othersFile = file.st_uid != geteuid() && folder.st_uid != geteuid();
    if ((folder.st_mode & S_ISVTX) != 0 && othersFile && !mayOverrideOwners()) return EPERM;
    if (hasFixedNames(path) || hasFixedNames(directory)) return EPERM;
    return 0;
}

// The name a search lists a directory entry under, so that no two entries share one
// and the name given back opens that very file: the upper-case name for the entry
// spelled so on disk, or when there is none for the file `find` opens by it (the
// first regular file in sorted order, else the first entry); every other entry keeps
// its spelling on disk.
class SpellingChoice {
public:
    explicit SpellingChoice(const std::vector<DiskEntry>& entries) {
        for (const DiskEntry& entry : entries) {
            std::string upper = upperCopy(entry.name);
            Holder& holder = holders_[upper];
            bool regular = isRegular(entry.status);
            if (holder.spelledSo) continue;
            if (entry.name == upper || holder.name.empty() || (regular && !holder.regular))
                holder = {entry.name, entry.name == upper, regular};
        }
    }

    std::string listedName(const DiskEntry& entry) const {
        std::string upper = upperCopy(entry.name);
        return holders_.at(upper).name == entry.name ? upper : entry.name;
    }

private:
    // The entry that lists under an upper-case name.
    struct Holder {
        std::string name;
        bool spelledSo = false;  // its spelling on disk is the upper-case name
        bool regular = false;
    };
    std::map<std::string, Holder> holders_;
};

}  // namespace

DosFiles::DosFiles(std::filesystem::path workingDirectory) : directory_(std::move(workingDirectory)) {}

std::optional<std::filesystem::path> DosFiles::find(std::string_view name) const {
    Location location = locate(directory_, name);
    if (location.name.empty()) return std::nullopt;
    fs::path exact = location.directory / location.name;
    struct stat status;
    if (stat(exact.c_str(), &status) == 0 && isRegular(status)) return exact;
    // Otherwise the first of the names that differ only in case, in sorted order.
    for (const DiskEntry& entry : listDirectory(location.directory)) {
        if (isRegular(entry.status) && equalIgnoringCase(entry.name, location.name)) {
            return location.directory / entry.name;
        }
    }
    return std::nullopt;
}

std::filesystem::path DosFiles::pathForWriting(std::string_view name) const {
    if (std::optional<fs::path> existing = find(name)) return *existing;
    Location location = locate(directory_, name);
    return location.directory / location.name;
}

bool DosFiles::fileExists(std::string_view name) const {
    std::optional<fs::path> path = find(name);
    return path && ReadableFile(*path).isOpen();
}

std::optional<std::string> DosFiles::readRecord(std::string_view name, int recordLength, int recordNumber) const {
    if (recordLength <= 0 || recordNumber < 1) return std::nullopt;
    std::optional<fs::path> path = find(name);
    if (!path) return std::nullopt;
    ReadableFile file(*path);
    if (!file.isOpen()) return std::nullopt;
    off_t offset = static_cast<off_t>(recordNumber - 1) * recordLength;
    std::optional<std::string> record = file.readAt(offset, static_cast<std::size_t>(recordLength));
    if (record) record->resize(static_cast<std::size_t>(recordLength), ' ');
    return record;
}

std::optional<std::string> DosFiles::readAll(std::string_view name) const {
    std::optional<fs::path> path = find(name);
    if (!path) return std::nullopt;
    ReadableFile file(*path);
    if (!file.isOpen()) return std::nullopt;
    return file.readToEnd();
}

std::optional<FilePieces> DosFiles::openPieces(std::string_view name, std::size_t pieceBytes) const {
    std::optional<fs::path> path = find(name);
    if (!path) return std::nullopt;
    FilePieces file(*path, pieceBytes);
    if (!file.isOpen()) return std::nullopt;
    return file;
}

bool DosFiles::writeLines(std::string_view name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return writeBytes(name, bytes);
}

bool DosFiles::writeBytes(std::string_view name, std::string_view bytes, ReplacedMode mode) const {
    return !writeFileReplacing(pathForWriting(name), bytes, mode);
}

std::error_code writeFileReplacing(std::filesystem::path target, std::string_view bytes, ReplacedMode mode) {
    return replaceThroughTemporary(std::move(target), mode,
                                   [bytes](int descriptor) { return writeAllBytes(descriptor, bytes) ? 0 : errnoOr(EIO); });
}

std::error_code DosFiles::copyFile(std::string_view from, std::string_view to) const {
    std::optional<fs::path> source = find(from);
    if (!source) return std::make_error_code(std::errc::no_such_file_or_directory);
    int input = open(source->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (input < 0) return {errno, std::generic_category()};
    std::error_code result = replaceThroughTemporary(pathForWriting(to), ReplacedMode::ownerReadWrite, [input](int output) {
        std::string block(kCopyBlockBytes, '\0');
        for (;;) {
            ssize_t got = read(input, block.data(), block.size());
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return errno;
            if (got == 0) return 0;
            if (!writeAllBytes(output, std::string_view(block.data(), static_cast<std::size_t>(got)))) return errnoOr(EIO);
        }
    });
    close(input);
    return result;
}

void DosFiles::removeLeftoverTemporaries(std::string_view name) const {
    Location location = locate(directory_, name);
    for (const DiskEntry& entry : listDirectory(location.directory)) {
        std::optional<pid_t> writer = temporaryWriter(entry.name, location.name);
        if (writer && isRegular(entry.status) && kill(*writer, 0) != 0 && errno == ESRCH)
            unlink((location.directory / entry.name).c_str());
    }
}

std::string DosFiles::nameOnDisk(std::string_view name) const {
    std::optional<fs::path> path = find(name);
    if (!path) return std::string(name);
    std::size_t slash = name.rfind('/');
    std::string folders(slash == std::string_view::npos ? std::string_view{} : name.substr(0, slash + 1));
    return folders + path->filename().string();
}

bool isProtectedFile(const std::filesystem::path& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && isReadOnlyFile(path, status);
}

bool DosFiles::isReadOnly(std::string_view name) const {
    std::optional<fs::path> path = find(name);
    return path && isProtectedFile(*path);
}

DeleteResult DosFiles::deleteRefusal(std::string_view name) const {
    std::optional<fs::path> path = find(name);
    if (!path) return {DeleteOutcome::missing, ENOENT};
    if (isProtectedFile(*path)) return {DeleteOutcome::readOnly, 0};
    if (int error = removalError(*path); error != 0) return {DeleteOutcome::failed, error};
    return {};
}

DeleteResult DosFiles::deleteFile(std::string_view name) const {
    DeleteResult refusal = deleteRefusal(name);
    if (refusal.outcome != DeleteOutcome::deleted) return refusal;
    std::optional<fs::path> path = find(name);
    if (!path) return {DeleteOutcome::missing, ENOENT};
    if (unlink(path->c_str()) != 0) return {errno == ENOENT ? DeleteOutcome::missing : DeleteOutcome::failed, errno};
    return {};
}

std::vector<DirectoryEntry> DosFiles::search(std::string_view pattern, std::uint8_t attributeSet) const {
    Location location = locate(directory_, pattern);
    std::vector<DirectoryEntry> found;
    if (location.name.empty()) return found;

    // Files whose names start with a period (hidden on Linux) never fit 8.3, so they
    // are never listed.
    std::vector<DiskEntry> entries = listDirectory(location.directory);
    SpellingChoice spellings(entries);
    struct Candidate {
        DirectoryEntry entry;
        std::string upperName;
    };
    std::vector<Candidate> candidates;
    for (const DiskEntry& disk : entries) {
        if (!matchesPattern(disk.name, location.name)) continue;
        bool directory = S_ISDIR(disk.status.st_mode);
        if (directory && (attributeSet & kAttributeDirectory) == 0) continue;
        fs::path path = location.directory / disk.name;
        if (!directory && (!isRegular(disk.status) || !mayAccess(path, R_OK))) continue;

        DirectoryEntry entry;
        entry.name = spellings.listedName(disk);
        if (!directory) {
            entry.size = static_cast<std::uint32_t>(
                std::min<off_t>(disk.status.st_size, std::numeric_limits<std::uint32_t>::max()));
        }
        setEntryTime(entry, disk.status.st_mtim.tv_sec);
        entry.attributes = directory ? kAttributeDirectory : kAttributeArchive;
        if (!directory && isReadOnlyFile(path, disk.status)) entry.attributes |= kAttributeReadOnly;
        candidates.push_back({std::move(entry), upperCopy(disk.name)});
    }

    // The old directory order has no stable counterpart on Linux, so matches come
    // sorted by their upper-case names; the stable sort keeps names that differ only
    // in case in the order of their spellings on disk.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.upperName < b.upperName; });
    for (Candidate& candidate : candidates) found.push_back(std::move(candidate.entry));
    return found;
}

bool DosFiles::isShortName(std::string_view name) {
    std::size_t period = name.find('.');
    std::string_view base = name.substr(0, period);
    std::string_view extension = period == std::string_view::npos ? std::string_view{} : name.substr(period + 1);
    bool lengthsFit = !base.empty() && base.size() <= kNamePartLength &&
                      (period == std::string_view::npos || (!extension.empty() && extension.size() <= kExtensionLength));
    return lengthsFit && std::all_of(base.begin(), base.end(), isShortNameCharacter) &&
           std::all_of(extension.begin(), extension.end(), isShortNameCharacter);
}

bool DosFiles::matchesPattern(std::string_view name, std::string_view pattern) {
    if (!isShortName(name)) return false;
    std::string nameFields = fixedFields(name);
    std::string patternFields = fixedFields(pattern);
    for (std::size_t i = 0; i < nameFields.size(); ++i) {
        if (patternFields[i] != '?' && patternFields[i] != nameFields[i]) return false;
    }
    return true;
}

}  // namespace nimbra
