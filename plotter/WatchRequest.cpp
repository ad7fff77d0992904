/*
 * Turns the text of the watch options into a WatchRequest; a view or loop length not given keeps
 * its default.
 */
#include "plotter/WatchRequest.h"

#include <charconv>

namespace nimbra {

bool isLoopLength(std::string_view text) {
    std::size_t length = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // An empty text fails in from_chars before text[0] is read; "12x" stops early, "09" starts
    // with a zero and "100" is above the limit.
    return error == std::errc{} && end == text.data() + text.size() && text[0] != '0' && length <= kLongestLoop;
}

WatchRequest watchRequestOf(const CommandLine& commandLine) {
    WatchRequest request;
    request.directory = commandLine.value("watch");
    // Takes a single digit: '3' - '0' gives 3.
    if (commandLine.has("view")) request.view = commandLine.value("view")[0] - '0';
    request.outputDirectory = commandLine.value("render");
    if (commandLine.has("loop")) request.loopLength = std::stoul(commandLine.value("loop"));
    request.shape = pictureShapeOf(commandLine);
    return request;
}

}  // namespace nimbra
