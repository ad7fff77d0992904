/*
 * Builds the one-line JSON text about the newest plotted file, with its time cut to whole seconds
 * in UTC.
 */
#include "plotter/WatchFiles.h"

#include <ctime>

#include "host/JsonText.h"

namespace nimbra {

std::string isoUtcTime(timespec time) {
    std::tm parts{};
    gmtime_r(&time.tv_sec, &parts);
    char text[32];
    // With a four-digit year strftime returns 20, the length of the text without its closing zero;
    // it returns 0, giving an empty string, if the text did not fit.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts));
}

std::string latestDescription(const DataFileStamp& file, std::size_t echoCount) {
    return "{\"file\": " + jsonQuoted(file.name) + ", \"modified\": " + jsonQuoted(isoUtcTime(file.modified)) +
           ", \"echoes\": " + std::to_string(echoCount) + ", \"picture\": " + jsonQuoted(kLatestPictureName) +
           ", \"loop\": " + jsonQuoted(kLoopName) + "}\n";
}

}  // namespace nimbra
