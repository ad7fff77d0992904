#include "common/FrameImage.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "common/FrameCommit.h"
#include "common/FramePlaneFiles.h"

namespace nimbra {

namespace {

namespace fs = std::filesystem;

struct FrameMode {
    int mode;
    int planeBytes;
    int planeCount;
};

constexpr std::array kFrameModes = {
    FrameMode{7, 8000, 4},
    FrameMode{8, 16000, 4},
    FrameMode{9, kPlaneBytes, 4},
    FrameMode{10, kPlaneBytes, 2},
};

const FrameMode* findMode(int mode) {
    for (const FrameMode& entry : kFrameModes)
        if (entry.mode == mode) return &entry;
    return nullptr;
}

// The plane file: the 7-byte header, then the first plane-size bytes of the plane.
std::string planeFileBytes(const GraphicsScreen& graphics, int plane, int planeBytes) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(planeBytes));
    graphics.readPlane(plane, data);
    std::string bytes;
    bytes.reserve(kPlaneHeaderBytes + data.size());
    bytes.push_back(static_cast<char>(kPlaneFileMarker));
    bytes.push_back(static_cast<char>(kDisplaySegment & 0xFF));
    bytes.push_back(static_cast<char>(kDisplaySegment >> 8));
    bytes.push_back('\0');
    bytes.push_back('\0');
    bytes.push_back(static_cast<char>(planeBytes & 0xFF));
    bytes.push_back(static_cast<char>(planeBytes >> 8));
    bytes.append(data.begin(), data.end());
    return bytes;
}

bool saveFrame(Machine& machine, std::string_view baseName, const FrameMode& mode) {
    std::vector<std::string> planeFiles;
    for (int plane = 0; plane < mode.planeCount; ++plane)
        planeFiles.push_back(planeFileBytes(machine.graphics, plane, mode.planeBytes));
    return commitFramePlanes(machine.files, baseName, planeFiles);
}

// The planes of a frame as read from their files, before they are written onto the
// screen. Each plane's data is at most the plane size, however much the header claims,
// and what there is of a short file; no plane (a default span) when its file is missing
// or does not start with the marker.
struct PlaneFilesRead {
    std::array<std::string, kPlaneCount> bytes;
    std::array<std::span<const std::uint8_t>, kPlaneCount> planes{};
    bool firstFileThere = false;  // the plane-0 file, which says the frame is there
};

void readPlaneFiles(FramePlaneFiles& planeFiles, std::string_view baseName, const FrameMode& mode,
                    PlaneFilesRead& read) {
    for (int plane = 0; plane < mode.planeCount; ++plane) {
        auto index = static_cast<std::size_t>(plane);
        std::optional<std::string> bytes =
            planeFiles.readFront(planeFileName(baseName, plane), static_cast<std::size_t>(kPlaneHeaderBytes + mode.planeBytes));
        if (!bytes) continue;
        if (plane == 0) read.firstFileThere = true;
        read.bytes[index] = std::move(*bytes);
        const std::string& file = read.bytes[index];
        if (file.size() < kPlaneHeaderBytes || static_cast<unsigned char>(file[0]) != kPlaneFileMarker) continue;
        std::size_t claimed = static_cast<unsigned char>(file[5]) | (static_cast<unsigned char>(file[6]) << 8);
        std::size_t count = std::min({claimed, static_cast<std::size_t>(mode.planeBytes), file.size() - kPlaneHeaderBytes});
        read.planes[index] = {reinterpret_cast<const std::uint8_t*>(file.data() + kPlaneHeaderBytes), count};
    }
}


}  // namespace

FrameImage frameImageFor(char frameNumber) { return {frameNumber, std::string(1, frameNumber) + "RADAR"}; }

std::string planeFileName(std::string_view baseName, int plane) {
    return std::string(baseName) + static_cast<char>('0' + plane) + ".IMG";
}

std::string framePresenceFile(char frameNumber) { return planeFileName(frameImageFor(frameNumber).baseName, 0); }

int frameNumberOf(std::string_view fileName) {
    if (fileName.empty() || fileName[0] < '0' || fileName[0] > '9') return 0;
    return fileName[0] - '0';
}

std::vector<char> frameNumbersBetween(int first, int last) {
    std::vector<char> digits;
    int step = first <= last ? 1 : -1;
    for (int frame = first;; frame += step) {
        digits.push_back(static_cast<char>('0' + frame % 10));
        if (frame == last) break;
    }
    return digits;
}

bool transferFrameImage(Machine& machine, std::string_view baseName, int mode, FrameDirection direction) {
    const FrameMode* frameMode = findMode(mode);
    if (frameMode == nullptr) {
        machine.print("ERROR: NonEGA Graphics Mode!");
        return false;
    }
    if (direction == FrameDirection::save) return saveFrame(machine, baseName, *frameMode);
    FrameFilesReading reading(machine.files, baseName);
    if (!reading.readable()) return false;
    FramePlaneFiles planeFiles(machine.files);
    PlaneFilesRead read;
    readPlaneFiles(planeFiles, baseName, *frameMode, read);
    machine.graphics.writePlanes(read.planes);
    return true;
}

bool isSavedPlaneCount(int count) {
    return std::any_of(kFrameModes.begin(), kFrameModes.end(), [count](const FrameMode& mode) { return mode.planeCount == count; });
}

// The plane files are read first, under the frames' lock, and the one of plane 0 tells
// whether the frame is there: only then is the screen cleared.
bool showSavedFrame(Machine& machine, char frameNumber, FramePlaneFiles& planeFiles) {
    FrameImage image = frameImageFor(frameNumber);
    FrameFilesReading reading(machine.files, image.baseName);  // a frame whose plane 0 is still staged is there
    if (!reading.readable()) return false;
    PlaneFilesRead read;
    readPlaneFiles(planeFiles, image.baseName, *findMode(kFrameGraphicsMode), read);
    if (!read.firstFileThere) return false;
    machine.clearScreen();
    machine.graphics.writePlanes(read.planes);
    return true;
}

}  // namespace nimbra
