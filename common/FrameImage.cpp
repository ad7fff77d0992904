#include "common/FrameImage.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <vector>

#include "common/FrameCommit.h"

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

// At most `limit` bytes from the start of a file; nothing when it cannot be read.
std::string readFront(const fs::path& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

void loadPlane(Machine& machine, std::string_view baseName, int plane, int planeBytes) {
    std::optional<fs::path> path = machine.files.find(planeFileName(baseName, plane));
    if (!path) return;
    std::string bytes = readFront(*path, static_cast<std::size_t>(kPlaneHeaderBytes + planeBytes));
    if (bytes.size() < kPlaneHeaderBytes || static_cast<unsigned char>(bytes[0]) != kPlaneFileMarker) return;
    std::size_t claimed = static_cast<unsigned char>(bytes[5]) | (static_cast<unsigned char>(bytes[6]) << 8);
    std::size_t count = std::min({claimed, static_cast<std::size_t>(planeBytes), bytes.size() - kPlaneHeaderBytes});
    auto data = reinterpret_cast<const std::uint8_t*>(bytes.data() + kPlaneHeaderBytes);
    machine.graphics.writePlane(plane, std::span(data, count));
}

// The planes of a frame onto the screen, while the caller holds the frame files for reading.
void loadPlanes(Machine& machine, std::string_view baseName, const FrameMode& mode) {
    for (int plane = 0; plane < mode.planeCount; ++plane) loadPlane(machine, baseName, plane, mode.planeBytes);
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
    loadPlanes(machine, baseName, *frameMode);
    return true;
}

bool isSavedPlaneCount(int count) {
    return std::any_of(kFrameModes.begin(), kFrameModes.end(), [count](const FrameMode& mode) { return mode.planeCount == count; });
}

bool showSavedFrame(Machine& machine, char frameNumber) {
    FrameImage image = frameImageFor(frameNumber);
    FrameFilesReading reading(machine.files, image.baseName);  // a frame whose plane 0 is still staged is there
    if (!reading.readable() || !machine.files.fileExists(framePresenceFile(frameNumber))) return false;
    machine.clearScreen();
    loadPlanes(machine, image.baseName, *findMode(kFrameGraphicsMode));
    return true;
}

}  // namespace nimbra
