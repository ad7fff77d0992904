#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plotter/DataFileStamp.h"

namespace nimbra {

// The files a watch keeps in its output directory.
inline constexpr std::string_view kLatestPictureName = "latest.png";
inline constexpr std::string_view kLoopName = "loop.gif";
inline constexpr std::string_view kLatestDescriptionName = "latest.json";
inline constexpr std::string_view kWatchPageName = "index.html";

// A time as ISO 8601 in UTC to the second: "2026-05-12T14:07:00Z".
std::string isoUtcTime(timespec time);

// latest.json: the newest file plotted, when it changed, how many echoes it held, and the
// names of the picture and the loop, in one line.
std::string latestDescription(const DataFileStamp& file, std::size_t echoCount);

}  // namespace nimbra
