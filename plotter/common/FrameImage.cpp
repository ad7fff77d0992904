#include "FrameImage.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <vector>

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

// Where one plane file goes during a save: written under a hidden staging name,
// moved into place over its target, the old target kept under a hidden backup name
// until every plane is in place.
struct PlaneFilePlacement {
    std::string stagingName;
    fs::path stagedPath, target, backup;
    bool replacesOld = false;
    bool staged = false;      // our staged file is there
    bool movedAside = false;  // the old file is at its backup name
    bool moved = false;       // the new file is in place
};

// A target we may put a new plane file at: nothing there yet, or a plain file that is
// not protected against writing.
bool mayReplace(const fs::path& target) {
    std::error_code error;
    fs::file_status status = fs::status(target, error);
    if (!fs::exists(status)) return true;
    return fs::is_regular_file(status) && access(target.c_str(), W_OK) == 0;
}

// Takes back a save that failed half-way: the new planes moved into place go, the old
// files come back, and no staged file is left.
void undoPlacements(std::span<PlaneFilePlacement> placements) {
    std::error_code ignored;
    for (PlaneFilePlacement& placement : placements) {
        if (placement.movedAside)
            fs::rename(placement.backup, placement.target, ignored);
        else if (placement.moved)
            fs::remove(placement.target, ignored);
        if (placement.staged) fs::remove(placement.stagedPath, ignored);
    }
}

// Moves a staged plane over its target, the old file going to its backup name first.
bool placePlane(PlaneFilePlacement& placement) {
    std::error_code error;
    if (placement.replacesOld) {
        fs::rename(placement.target, placement.backup, error);
        if (error) return false;
        placement.movedAside = true;
    }
    fs::rename(placement.stagedPath, placement.target, error);
    if (error) return false;
    placement.staged = false;
    placement.moved = true;
    return true;
}

bool saveFrame(Machine& machine, std::string_view baseName, const FrameMode& mode) {
    std::vector<PlaneFilePlacement> placements(static_cast<std::size_t>(mode.planeCount));
    for (int plane = 0; plane < mode.planeCount; ++plane) {
        PlaneFilePlacement& placement = placements[static_cast<std::size_t>(plane)];
        std::string name = planeFileName(baseName, plane);
        placement.stagingName = "." + name + ".new";
        placement.target = machine.files.pathForWriting(name);
        placement.stagedPath = machine.files.pathForWriting(placement.stagingName);
        placement.backup = machine.files.pathForWriting("." + name + ".old");
        if (!mayReplace(placement.target)) return false;
        std::error_code error;
        placement.replacesOld = fs::exists(placement.target, error);
    }

    for (int plane = 0; plane < mode.planeCount; ++plane) {
        PlaneFilePlacement& placement = placements[static_cast<std::size_t>(plane)];
        if (!machine.files.writeBytes(placement.stagingName, planeFileBytes(machine.graphics, plane, mode.planeBytes))) {
            undoPlacements(placements);
            return false;
        }
        placement.staged = true;
    }

    bool allPlaced = std::all_of(placements.begin(), placements.end(), placePlane);
    if (!allPlaced) {
        undoPlacements(placements);
        return false;
    }

    std::error_code ignored;
    for (const PlaneFilePlacement& placement : placements)
        if (placement.replacesOld) fs::remove(placement.backup, ignored);
    return true;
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
    for (int plane = 0; plane < frameMode->planeCount; ++plane) loadPlane(machine, baseName, plane, frameMode->planeBytes);
    return true;
}

bool showSavedFrame(Machine& machine, char frameNumber) {
    if (!machine.files.fileExists(framePresenceFile(frameNumber))) return false;
    machine.clearScreen();
    transferFrameImage(machine, frameImageFor(frameNumber).baseName, kFrameGraphicsMode, FrameDirection::load);
    return true;
}

}  // namespace nimbra
