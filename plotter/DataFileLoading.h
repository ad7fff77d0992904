#pragma once

#include <cstdint>
#include <string_view>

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

// Reads the whole file into `echoes`, sized once for it: `ready` when it was read.
EchoFileStatus readEchoFile(const Machine& machine, std::string_view name, EchoList& echoes);

// The loading screen, then the samples of the file into the plotter's list. A file that
// cannot be read shows what is wrong with it; the result is then false.
bool loadEchoFile(Plotter& plotter, std::string_view name);

// Main menu: plots the file chosen from the list of data files.
void displayDataFile(Plotter& plotter);

}  // namespace nimbra
