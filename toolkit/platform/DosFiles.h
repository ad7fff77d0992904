#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MappedFile.h"

namespace nimbra {

// Attribute bits of a directory entry.
inline constexpr std::uint8_t kAttributeReadOnly = 0x01;
inline constexpr std::uint8_t kAttributeHidden = 0x02;
inline constexpr std::uint8_t kAttributeSystem = 0x04;
inline constexpr std::uint8_t kAttributeDirectory = 0x10;
inline constexpr std::uint8_t kAttributeArchive = 0x20;

// One match of a directory search, as the old directory held it.
struct DirectoryEntry {
    std::string name;      // 8.3 name in upper case, at most 12 characters
    std::uint32_t size = 0;
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;  // seconds in steps of two
    std::uint8_t attributes = 0;
};

// The old file rules over a Linux directory: 8.3 names found whatever their case on
// disk, wildcard search and deletion. A name holding a '/' is a path and is used as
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
    // The whole file mapped into memory instead of copied; no value when it cannot be read.
    std::optional<MappedFile> mapAll(std::string_view name) const;
    // Writes `lines`, each ended by CR LF, through a temporary file renamed into place,
    // so the old file survives a failed write. False when the file could not be written.
    bool writeLines(std::string_view name, const std::vector<std::string>& lines) const;
    // Writes bytes the same careful way.
    bool writeBytes(std::string_view name, std::string_view bytes) const;
    // Deletes every file matching a name that may hold '?' and '*'; the count deleted.
    int deleteMatching(std::string_view pattern) const;

    // Every regular file whose name fits 8.3 and matches `pattern`, sorted by name (a
    // Linux directory has no stable order of its own). Attribute set 0 finds normal
    // files only; kAttributeDirectory adds directories. Names that do not fit 8.3,
    // files we cannot read and entries whose status cannot be read are left out;
    // names that differ only in case are listed once, as the file `find` opens.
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
