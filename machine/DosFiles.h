#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/FilePieces.h"

namespace nimbra {

// Attribute bits of a directory entry.
inline constexpr std::uint8_t kAttributeReadOnly = 0x01;
inline constexpr std::uint8_t kAttributeHidden = 0x02;
inline constexpr std::uint8_t kAttributeSystem = 0x04;
inline constexpr std::uint8_t kAttributeDirectory = 0x10;
inline constexpr std::uint8_t kAttributeArchive = 0x20;

// The mode a file written in place of an old one gets: the old file's own, or read and
// write for its owner (0644 less the umask) whatever the old file had.
enum class ReplacedMode { keepOld, ownerReadWrite };

// One match of a directory search, as the old directory held it.
struct DirectoryEntry {
    std::string name;      // 8.3 name in upper case (see `DosFiles::search`), at most 12 characters
    std::uint32_t size = 0;
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;  // seconds in steps of two
    std::uint8_t attributes = 0;
};

// What became of a file asked to be deleted; `error` is the system's reason when the
// delete itself failed.
enum class DeleteOutcome { deleted, missing, readOnly, failed };
struct DeleteResult {
    DeleteOutcome outcome = DeleteOutcome::deleted;
    int error = 0;
};

// Writes bytes to exactly `target` (a symbolic link: to what it points at) through a
// temporary file beside it that is made durable and renamed into place, the directory
// flushed after the rename, so the old file survives a failed write and a power cut
// after success cannot bring it back. No error when written, otherwise the system's reason.
std::error_code writeFileReplacing(std::filesystem::path target, std::string_view bytes,
                                   ReplacedMode mode = ReplacedMode::keepOld);

// The one rule for a protected file, in every program and for root too: its mode
// gives no one write permission, or we may not write it (its mode, or an immutable
// attribute). Such a file is read-only: it is neither replaced nor deleted.
bool isProtectedFile(const std::filesystem::path& path);

// The old file rules over a Linux directory: 8.3 names found whatever their case on
// disk, wildcard search, deleting one file. A name holding a '/' is a path and is used as
// given (relative to the working directory); only its last part is looked up
// without regard to case.
class DosFiles {
public:
    explicit DosFiles(std::filesystem::path workingDirectory);

    const std::filesystem::path& workingDirectory() const { return directory_; }

    // The existing file a name stands for, if any (any case on disk).
    std::optional<std::filesystem::path> find(std::string_view name) const;
    // Where to write a file of that name: the existing file, or a new one under the name given.
    std::filesystem::path pathForWriting(std::string_view name) const;
    // True when a regular file of that name can be opened for reading.
    bool fileExists(std::string_view name) const;

    // Record `recordNumber` (1-based) of `recordLength` bytes; a short file gives the
    // bytes there are, padded with blanks. No value when the file cannot be read.
    std::optional<std::string> readRecord(std::string_view name, int recordLength, int recordNumber) const;
    // The whole file; no value when it cannot be read (missing, a directory, unreadable).
    std::optional<std::string> readAll(std::string_view name) const;
    // The file opened to be read in pieces of `pieceBytes`; no value when it cannot be read.
    std::optional<FilePieces> openPieces(std::string_view name, std::size_t pieceBytes = FilePieces::kPieceBytes) const;
    // Writes `lines`, each ended by CR LF, through a temporary file renamed into place,
    // so the old file survives a failed write. False when the file could not be written.
    bool writeLines(std::string_view name, const std::vector<std::string>& lines) const;
    // Writes bytes the same careful way (`writeFileReplacing`).
    bool writeBytes(std::string_view name, std::string_view bytes, ReplacedMode mode = ReplacedMode::keepOld) const;
    // Copies a file, a block at a time, through a temporary renamed into place over
    // `to`; what went wrong when it could not.
    std::error_code copyFile(std::string_view from, std::string_view to) const;
    // Removes the temporaries that writes of `name` left behind when their program was
    // ended before it could rename or remove them.
    void removeLeftoverTemporaries(std::string_view name) const;
    // The name as the file is called on disk (a path keeps its folders as given), for
    // programs that look names up by their exact spelling; the name itself when no
    // file has it.
    std::string nameOnDisk(std::string_view name) const;
    // The old read-only attribute of the file the name stands for: `isProtectedFile`.
    bool isReadOnly(std::string_view name) const;
    // Whether the file the name stands for could be deleted now, without deleting it:
    // `deleted` when it could; `readOnly` for a protected file; `failed` with the
    // reason when the system would refuse (the directory closed to us, a sticky
    // directory where neither the file nor the directory is ours, an immutable or
    // append-only file or directory); `missing` when there is no such file.
    DeleteResult deleteRefusal(std::string_view name) const;
    // Deletes the one file the name stands for, as `find` opens it; a file that
    // `deleteRefusal` refuses is left alone.
    DeleteResult deleteFile(std::string_view name) const;

    // Every regular file whose name fits 8.3 and matches `pattern`, sorted by name (a
    // Linux directory has no stable order of its own). Attribute set 0 finds normal
    // files only; kAttributeDirectory adds directories. Names that do not fit 8.3,
    // files we cannot read and entries whose status cannot be read are left out.
    // Every file is its own entry: where names differ only in case, each of them is
    // listed in its spelling on disk, so that each entry names exactly one file.
    std::vector<DirectoryEntry> search(std::string_view pattern, std::uint8_t attributeSet) const;

    // True when `name` is a valid 8.3 name (1-8 characters, optional period and 1-3).
    static bool isShortName(std::string_view name);
    // Old wildcard matching: '?' any one character, '*' the rest of the name or extension,
    // letters regardless of case. Both sides are taken as blank-padded 8 + 3 fields, so
    // "?" also matches the padding and "*" alone matches names without an extension.
    // A name that is not a valid 8.3 name matches nothing.
    static bool matchesPattern(std::string_view name, std::string_view pattern);

private:
    std::filesystem::path directory_;
};

}  // namespace nimbra
