#pragma once

#include <filesystem>
#include <string>

#include "plotter/DataFileStamp.h"
#include "plotter/PictureLoop.h"
#include "plotter/PictureShape.h"
#include "plotter/DataFilePicture.h"

namespace nimbra {

// Writes what a watch keeps in `directory` for its newest picture, each file replaced
// whole through a temporary so that a reader never sees one half written: latest.png,
// loop.gif (the loop, each picture for the replay delay the newest was drawn with),
// index.html, and last latest.json, which tells a page that the others are there. The
// first that cannot be written stops the others, so latest.json never names a picture
// that is not in place. Returns that problem, or empty when all were written.
std::string writeWatchOutputs(const std::filesystem::path& directory, PictureShape shape, const DataFileStamp& file,
                              const DataFilePicture& newest, const PictureLoop& loop);

// The temporaries of the outputs that a watch ended part-way (killed, a power cut) left
// in `directory`; those of a watch still writing stay.
void removeLeftoverOutputs(const std::filesystem::path& directory);

// index.html before the first picture; the problem, or empty when written.
std::string writeWaitingWatchPage(const std::filesystem::path& directory);

}  // namespace nimbra
