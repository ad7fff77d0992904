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

// The bytes a load copies into a plane: at most the plane size, however much the header
// claims, and what there is of a short file; no plane (a default span) when the file is
// missing or does not start with the marker. `bytes` keeps the file's bytes.
std::span<const std::uint8_t> planeData(FramePlaneFiles& planeFiles, std::string_view baseName, int plane,
                                        int planeBytes, std::string& bytes) {
    std::optional<std::string> read =
        planeFiles.readFront(planeFileName(baseName, plane), static_cast<std::size_t>(kPlaneHeaderBytes + planeBytes));
    if (!read) return {};
    bytes = std::move(*read);
    if (bytes.size() < kPlaneHeaderBytes || static_cast<unsigned char>(bytes[0]) != kPlaneFileMarker) return {};
    std::size_t claimed = static_cast<unsigned char>(bytes[5]) | (static_cast<unsigned char>(bytes[6]) << 8);
    std::size_t count = std::min({claimed, static_cast<std::size_t>(planeBytes), bytes.size() - kPlaneHeaderBytes});
    return {reinterpret_cast<const std::uint8_t*>(bytes.data() + kPlaneHeaderBytes), count};
}

// Every plane of the mode read first, then written onto the screen together.
void loadPlanes(Machine& machine, FramePlaneFiles& planeFiles, std::string_view baseName, const FrameMode& mode) {
    std::array<std::string, kPlaneCount> bytes;
    std::array<std::span<const std::uint8_t>, kPlaneCount> planes{};
    for (int plane = 0; plane < mode.planeCount; ++plane) {
        auto index = static_cast<std::size_t>(plane);
        planes[index] = planeData(planeFiles, baseName, plane, mode.planeBytes, bytes[index]);
    }
    machine.graphics.writePlanes(planes);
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
    FrameFilesReading reading(machine.files);
    FramePlaneFiles planeFiles(machine.files);
    loadPlanes(machine, planeFiles, baseName, *frameMode);
    return true;
}

bool showSavedFrame(Machine& machine, char frameNumber) {
    FramePlaneFiles planeFiles(machine.files);
    return showSavedFrame(machine, frameNumber, planeFiles);
}

bool showSavedFrame(Machine& machine, char frameNumber, FramePlaneFiles& planeFiles) {
    recoverFrameCommits(machine.files);  // a frame whose plane 0 is still staged is there
    if (!planeFiles.exists(framePresenceFile(frameNumber))) return false;
    machine.clearScreen();
    FrameFilesReading reading(machine.files);
    loadPlanes(machine, planeFiles, frameImageFor(frameNumber).baseName, *findMode(kFrameGraphicsMode));
    return true;
}

}  // namespace nimbra
