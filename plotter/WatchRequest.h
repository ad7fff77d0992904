#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "host/CommandLine.h"
#include "plotter/PictureShape.h"

namespace nimbra {

// What --watch asks for: the directory to watch and the view to plot, and for a watch
// without screens (--render=OUT/) where its files go, how many pictures its loop holds
// and their shape.
struct WatchRequest {
    std::filesystem::path directory;
    int view = 0;
    std::filesystem::path outputDirectory;  // empty on the screens
    std::size_t loopLength = 9;
    PictureShape shape;
};

inline constexpr std::size_t kLongestLoop = 99;

// The values --loop takes: 1 to 99 pictures.
bool isLoopLength(std::string_view text);

WatchRequest watchRequestOf(const CommandLine& commandLine);

}  // namespace nimbra
