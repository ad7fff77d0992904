/*
 * Encodes and writes the files of a watch and hands back the first failure as text. Each write
 * goes through writeOutput, where an empty string means success, and the next step runs only while
 * the problem is still empty. Before there is a picture, the page alone is written, with a null
 * description.
 */
#include "plotter/WatchOutputs.h"

#include <optional>

#include "host/ProgramMessages.h"
#include "machine/DosFiles.h"
#include "plotter/ReplayGif.h"
#include "plotter/WatchFiles.h"
#include "plotter/WatchPage.h"

namespace nimbra {

namespace {

// Empty when written, otherwise the problem with the system's reason.
std::string writeOutput(const std::filesystem::path& path, const std::optional<std::string>& bytes) {
    // An encoder that fails gives no value; a plain string, such as the page's, converts to an
    // optional that is always set.
    if (!bytes) return "cannot encode " + path.string();
    if (std::error_code error = writeFileReplacing(path, *bytes)) return withSystemReason("cannot write " + path.string(), error);
    return "";
}

}  // namespace

std::string writeWatchOutputs(const std::filesystem::path& directory, PictureShape shape, const DataFileStamp& file,
                              const DataFilePicture& newest, const PictureLoop& loop) {
    // Made once, so that the page and latest.json carry the same text and the page sees no change
    // at its first poll.
    std::string description = latestDescription(file, newest.echoCount);
    std::string problem = writeOutput(directory / kLatestPictureName, dataFilePicturePng(newest, shape));
    if (problem.empty())
        problem = writeOutput(directory / kLoopName, encodeReplayGif(loop.screens(), newest.replayDelayTicks, shape));
    if (problem.empty()) problem = writeOutput(directory / kWatchPageName, watchPage(description));
    if (problem.empty()) problem = writeOutput(directory / kLatestDescriptionName, description);
    return problem;
}

void removeLeftoverOutputs(const std::filesystem::path& directory) {
    DosFiles files(directory);
    for (std::string_view name : {kLatestPictureName, kLoopName, kWatchPageName, kLatestDescriptionName})
        files.removeLeftoverTemporaries(name);
}

std::string writeWaitingWatchPage(const std::filesystem::path& directory) {
    return writeOutput(directory / kWatchPageName, watchPage("null"));
}

}  // namespace nimbra
