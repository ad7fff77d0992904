// The built-in text viewer's loader: any bytes become lines to page through, and every
// printable character of the file is on one of them, in order.
#include "FuzzSupport.h"
#include "plotter/TextViewer.h"

using namespace nimbra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzzing::textOf(data, size);
    TextLineStore store;
    loadTextLines(store, bytes);
    fuzzing::require(store.lineCount >= 1 && store.lines.size() == static_cast<std::size_t>(store.lineCount) + kViewerBlankLines,
                     "the lines read, then the blank lines of the last page");
    std::string shown, read;
    for (const std::string& line : store.lines)
        for (char c : line) {
            fuzzing::require(c >= 32 && c <= 126, "a line holds only printable characters");
            if (c != ' ') shown.push_back(c);
        }
    for (char c : bytes)
        if (c > 32 && c <= 126) read.push_back(c);
    fuzzing::require(shown == read, "every printable character of the file is on a line, in order");
    return 0;
}
