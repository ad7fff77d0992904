/*
 * Takes a data file from its name to a plotted view. The name is checked first, then the file is
 * read in pieces, decoded into digits and stored as samples in the plotter's echo list. Each stage
 * reports through one status, which is turned into either a screen or a short text. The
 * interactive path adds the loading message and the plot loop on top of the same reading code.
 */
#include "plotter/DataFileLoading.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <new>
#include <optional>
#include <string>

#include "common/ErrorScreen.h"
#include "machine/StandardColours.h"
#include "plotter/DataFileSelection.h"
#include "plotter/EchoDecoding.h"
#include "plotter/PlotLoop.h"
#include "plotter/PlotView.h"

namespace nimbra {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReservedRows = 3;  // a file of n bytes holds at most n + 1 items
constexpr std::size_t kDigitsBatch = 4096;

// Folds only the letters a-z, so "Data.1" equals "DATA.1", while any other byte must match
// exactly.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// True when the name, found as the file lookup finds names (the last part in any case),
// stands for a directory rather than a file.
bool namesDirectory(const Machine& machine, std::string_view name) {
    fs::path given{std::string(name)};
    fs::path full = given.is_absolute() ? given : machine.files.workingDirectory() / given;
    std::error_code error;
    // The exact spelling is tried first; only when it is no directory is the parent searched for
    // another casing.
    if (fs::is_directory(full, error)) return true;
    std::string last = full.filename().string();
    // With the error code given, a parent that cannot be listed yields no entries instead of
    // throwing, and the answer is false.
    for (const fs::directory_entry& entry : fs::directory_iterator(full.parent_path(), error))
        if (sameIgnoringCase(entry.path().filename().string(), last) && entry.is_directory(error)) return true;
    return false;
}

// The missing-file screen, or what else is wrong with the file.
void showFileProblem(ProgramState& state, std::string_view name, EchoFileStatus status) {
    if (status == EchoFileStatus::missing)
        showErrorScreen(state, name);
    else
        showUnreadableFileScreen(state, name, echoFileProblem(status).advice);
}

}  // namespace

// The tests run from absent to too large, and the first that fails decides the status. A file of
// exactly the size limit is still ready.
EchoFileStatus checkEchoFile(const Machine& machine, std::string_view name) {
    std::optional<fs::path> found = machine.files.find(name);
    // An empty name is a file that is not there, not the working directory.
    if (!found) return !name.empty() && namesDirectory(machine, name) ? EchoFileStatus::directory : EchoFileStatus::missing;
    if (!machine.files.fileExists(name)) return EchoFileStatus::unreadable;
    std::error_code error;
    std::uintmax_t size = fs::file_size(*found, error);
    if (error) return EchoFileStatus::unreadable;
    if (size > kMaxDataFileBytes) return EchoFileStatus::tooLarge;
    return EchoFileStatus::ready;
}

// The first text is a sentence for the problem screen, the second a phrase for a one-line report.
// A missing file has no sentence because showFileProblem sends it to a screen that takes just the
// name.
EchoFileProblem echoFileProblem(EchoFileStatus status) {
    switch (status) {
        case EchoFileStatus::ready: return {"", "ready"};
        case EchoFileStatus::missing: return {"", "no such data file"};
        case EchoFileStatus::directory: return {"It Is A Directory, Not A Data File.", "is a directory, not a data file"};
        case EchoFileStatus::unreadable: return {"It Cannot Be Opened For Reading.", "cannot be read"};
        case EchoFileStatus::tooLarge:
            return {"It Is Larger Than 512 MB, Too Large To Load.", "is larger than 512 MB, too large to load"};
        case EchoFileStatus::noMemory:
            return {"There Is Not Enough Memory To Load It.", "does not fit in the memory there is"};
    }
    return {"", "cannot be loaded"};
}

// Finds the system's reason by trying to open the file again, as the status alone does not carry
// an errno.
int echoFileReadError(const Machine& machine, std::string_view name) {
    std::optional<fs::path> found = machine.files.find(name);
    if (!found) return ENOENT;
    // O_NONBLOCK keeps the open from waiting when the name is a pipe that nobody writes to.
    int descriptor = open(found->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return errno;
    close(descriptor);
    // The file opens this time, so there is no errno to pass on and a general read error stands
    // in.
    return EIO;
}

// Passes the items on in batches of at most 4096. The batch is reused, so `take` must copy what it
// wants to keep, and it may be given an empty span. On false, items from earlier pieces have
// already been handed over and the caller has to discard them.
bool readEchoDigitsInPieces(FilePieces& file, const std::function<void(std::span<const EchoDigits>)>& take) {
    std::array<EchoDigits, kDigitsBatch> batch;
    std::size_t used = 0;
    for (;;) {
        // Tells the file how many bytes of the previous text were consumed; the count then
        // restarts for the new text.
        bool more = file.readMore(used);
        if (file.failed()) return false;
        std::string_view text = file.text();
        // The decoder has to know whether more text follows, since an item at the end of a piece
        // may go on in the next one.
        TextEnd end = file.atEnd() ? TextEnd::ends : TextEnd::continues;
        used = 0;
        for (;;) {
            ItemsRead read = readEchoDigits(text.substr(used), end, batch);
            take(std::span<const EchoDigits>(batch.data(), read.items));
            used += read.bytes;
            // A full batch may have left items in the text, so decoding goes on until one comes
            // back short: 10000 items in one piece arrive as 4096, 4096 and 1808.
            if (read.items < batch.size()) break;
        }
        // Tested after decoding, so that the text of the last piece is not lost.
        if (!more) return true;
    }
}

EchoFileStatus openEchoFile(const Machine& machine, std::string_view name, std::optional<FilePieces>& file,
                            std::size_t pieceBytes) {
    EchoFileStatus status = checkEchoFile(machine, name);
    if (status != EchoFileStatus::ready) return status;
    file = machine.files.openPieces(name, pieceBytes);
    // Opening can still fail after a good check, and then `file` is left without a value.
    return file ? EchoFileStatus::ready : EchoFileStatus::unreadable;
}

// The previous list is let go before the file is read, so that two never coexist.
EchoFileStatus readEchoFile(const Machine& machine, std::string_view name, EchoList& echoes, std::size_t pieceBytes) {
    echoes = EchoList{};
    try {
        std::optional<FilePieces> file;
        EchoFileStatus status = openEchoFile(machine, name, file, pieceBytes);
        if (status != EchoFileStatus::ready) return status;
        // Room for the most items the file can hold, so adding samples need not reallocate: 100
        // bytes give at most 101 items and a capacity of 103.
        echoes.capacity = static_cast<std::size_t>(file->size()) + kReservedRows;
        echoes.samples.reserve(echoes.capacity);
        bool read = readEchoDigitsInPieces(*file, [&](std::span<const EchoDigits> digits) {
            for (EchoDigits item : digits) echoes.samples.push_back(sampleOf(item));
        });
        echoes.count = echoes.samples.size();
        if (!read) {
            // Samples decoded before the failure are dropped, so a partial list is not taken for a
            // whole one.
            echoes = EchoList{};
            return EchoFileStatus::unreadable;
        }
    } catch (const std::bad_alloc&) {
        echoes = EchoList{};
        return EchoFileStatus::noMemory;
    } catch (const std::length_error&) {
        echoes = EchoList{};
        return EchoFileStatus::noMemory;
    }
    return EchoFileStatus::ready;
}

// Puts up the loading message before the read. On false the problem screen has been shown and the
// plotter's echo list is empty, the old one being gone as well.
bool loadEchoFile(Plotter& plotter, std::string_view name) {
    ProgramState& state = plotter.common;
    Machine& machine = state.machine;
    machine.setScreenMode(ScreenMode::text);
    machine.setColours(kLightRed, state.parameters.menuBackground);
    machine.clearScreen();
    machine.locate(13, 26);
    machine.print("LOADING DATA AND CHECKING......");
    machine.showWhileBusy();
    EchoFileStatus status = readEchoFile(machine, name, plotter.echoes);
    if (status == EchoFileStatus::ready) return true;
    showFileProblem(state, name, status);
    return false;
}

void displayDataFile(Plotter& plotter) {
    if (plotter.dataFileName.empty()) selectDataFile(plotter);
    if (plotter.returnToMainMenu) {
        // The request is used up here, so that it does not end the next call too.
        plotter.returnToMainMenu = false;
        return;
    }
    // The name is let go whatever happens, so that the next attempt asks for a file again.
    std::string name = plotter.dataFileName;
    plotter.dataFileName.clear();
    // A missing file shows the missing-file screen; a directory or a file that cannot be
    // read says so instead of claiming that nothing is there.
    EchoFileStatus status = checkEchoFile(plotter.common.machine, name);
    // Checked before loadEchoFile clears the screen for its message; the read checks again, as the
    // file may change in between.
    if (status != EchoFileStatus::ready) {
        showFileProblem(plotter.common, name, status);
        return;
    }
    if (!loadEchoFile(plotter, name)) return;
    // Set only after a successful load, so a failed one leaves the previous title.
    plotter.plotTitle = " " + name + " ";
    showView(plotter, kFullView);
    plotLoop(plotter);
}

}  // namespace nimbra
