#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "host/FilePieces.h"
#include "plotter/EchoDecoding.h"
#include "plotter/Plotter.h"

namespace nimbra {

// Data files above this size are refused rather than read.
inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{512} * 1024 * 1024;

enum class EchoFileStatus { ready, missing, directory, unreadable, tooLarge, noMemory };

// Whether a data file of that name can be loaded, before anything is read.
EchoFileStatus checkEchoFile(const Machine& machine, std::string_view name);
// What is wrong with a file of that status: a line of advice for the screen, and a few
// words for a message on standard error.
struct EchoFileProblem {
    std::string_view advice;
    std::string_view brief;
};
EchoFileProblem echoFileProblem(EchoFileStatus status);
// The system's reason (an errno value) why a data file found `unreadable` cannot be read.
int echoFileReadError(const Machine& machine, std::string_view name);

// Opens a data file that checkEchoFile finds ready to be read in pieces of `pieceBytes`.
EchoFileStatus openEchoFile(const Machine& machine, std::string_view name, std::optional<FilePieces>& file,
                            std::size_t pieceBytes = FilePieces::kPieceBytes);
// Hands the digits of every all-digit item of the file, in file order, to `take` a batch
// at a time, reading it piece by piece. False when a read failed.
bool readEchoDigitsInPieces(FilePieces& file, const std::function<void(std::span<const EchoDigits>)>& take);

// Reads the file into `echoes`, sized once for it, in pieces of `pieceBytes`: `ready`
// when it was read.
EchoFileStatus readEchoFile(const Machine& machine, std::string_view name, EchoList& echoes,
                            std::size_t pieceBytes = FilePieces::kPieceBytes);

// The loading screen, then the samples of the file into the plotter's list. A file that
// cannot be read shows what is wrong with it; the result is then false.
bool loadEchoFile(Plotter& plotter, std::string_view name);

// Main menu: plots the file chosen from the list of data files.
void displayDataFile(Plotter& plotter);

}  // namespace nimbra
