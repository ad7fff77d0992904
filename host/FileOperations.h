#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

namespace nimbra {

// The changes the file layer makes on disk, one call each, every one counted by the
// fault hook below.

// Writes every byte to an open file, going on after interruptions; false on an error.
// The caller counts it for the fault hook.
bool writeAllBytes(int descriptor, std::string_view bytes);

// Creates `path` or empties it, writes `bytes` and waits until they are on the disk.
// The file gets exactly `mode` when one is given, otherwise 0666 less the umask. False
// on any failure; the file may then be left partly written.
bool writeFileDurably(const std::filesystem::path& path, std::string_view bytes, std::optional<mode_t> mode);
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);
bool removeFile(const std::filesystem::path& path);
// Waits until the names in `directory` (files made, renamed, removed) are on the disk.
bool syncDirectory(const std::filesystem::path& directory);

// The fault hook, for tests that end a program at every step of a change on disk.
// When the environment holds NIMBRA_FAULT_AFTER_FILE_OPS=k (read once, at the first
// file operation), the process sends itself SIGKILL, or the signal numbered
// NIMBRA_FAULT_SIGNAL, right after its k-th mutating file operation. Unset, it does
// nothing. Every mutating operation of the file layer calls it once.
void fileOperationDone();

}  // namespace nimbra
