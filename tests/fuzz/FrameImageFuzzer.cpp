// Saved frames: plane files of any bytes and lengths, some of them missing, load as the
// plane rules say, and a frame saved and loaded again is the frame that was saved. The
// first byte chooses the graphics mode (7-10), the second which plane files there are
// (bit p for plane p); the rest, cut at each "|PLANE|", are the plane files 0-3.
#include <algorithm>
#include <array>
#include <vector>

#include "FuzzSupport.h"
#include "common/FrameImage.h"

using namespace nimbra;

namespace {

struct ModeRule {
    int mode;
    std::size_t planeBytes;  // the bytes of a plane the mode moves
    int planeCount;          // the planes it moves, from 0
};
constexpr std::array kModes = {ModeRule{7, 8000, 4}, ModeRule{8, 16000, 4}, ModeRule{9, kPlaneBytes, 4},
                               ModeRule{10, kPlaneBytes, 2}};
constexpr int kPlanes = 4;
constexpr std::string_view kPlaneSeparator = "|PLANE|";

using Planes = std::array<std::vector<std::uint8_t>, kPlanes>;

Planes planesOf(const GraphicsScreen& graphics) {
    Planes planes;
    for (int p = 0; p < kPlanes; ++p) {
        planes[static_cast<std::size_t>(p)].resize(kPlaneBytes);
        graphics.readPlane(p, planes[static_cast<std::size_t>(p)]);
    }
    return planes;
}

// Loads frame `number` onto a cleared graphics screen and gives its planes.
Planes loadedFrame(Machine& machine, char number, int mode) {
    machine.setScreenMode(ScreenMode::graphics);
    fuzzing::require(transferFrameImage(machine, frameImageFor(number).baseName, mode, FrameDirection::load),
                     "a frame loads in a frame mode");
    return planesOf(machine.graphics);
}

// What a plane file gives a cleared plane: after the 7-byte header that starts with the
// marker, as many bytes as the header claims, the mode moves and the file has.
std::vector<std::uint8_t> expectedPlane(std::optional<std::string_view> file, const ModeRule& rule, int plane) {
    std::vector<std::uint8_t> expected(kPlaneBytes, 0);
    if (!file || plane >= rule.planeCount || file->size() < kPlaneHeaderBytes ||
        static_cast<unsigned char>((*file)[0]) != kPlaneFileMarker)
        return expected;
    std::size_t claimed = static_cast<unsigned char>((*file)[5]) | (static_cast<unsigned char>((*file)[6]) << 8);
    std::size_t count = std::min({claimed, rule.planeBytes, file->size() - kPlaneHeaderBytes});
    std::copy_n(file->begin() + kPlaneHeaderBytes, count, expected.begin());
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const ModeRule& rule = kModes[data[0] % kModes.size()];
    unsigned present = data[1];
    std::vector<std::string_view> parts = fuzzing::partsOf(fuzzing::textOf(data + 2, size - 2), kPlaneSeparator);

    testing::HeadlessMachine headless;
    Machine& machine = headless.machine();
    std::string base = frameImageFor('1').baseName;
    std::array<std::optional<std::string_view>, kPlanes> files;
    for (int p = 0; p < kPlanes; ++p) {
        auto index = static_cast<std::size_t>(p);
        if ((present >> p & 1) == 0) continue;
        files[index] = index < parts.size() ? parts[index] : std::string_view{};
        headless.directory().write(planeFileName(base, p), *files[index]);
    }

    Planes loaded = loadedFrame(machine, '1', rule.mode);
    for (int p = 0; p < kPlanes; ++p)
        fuzzing::require(loaded[static_cast<std::size_t>(p)] == expectedPlane(files[static_cast<std::size_t>(p)], rule, p),
                         "a plane holds what its file gives, a missing or unmarked one nothing");
    fuzzing::require(loadedFrame(machine, '1', rule.mode) == loaded, "loading the same frame twice gives the same planes");

    machine.setScreenMode(ScreenMode::graphics);
    for (int p = 0; p < kPlanes; ++p) machine.graphics.writePlane(p, loaded[static_cast<std::size_t>(p)]);
    fuzzing::require(transferFrameImage(machine, frameImageFor('2').baseName, rule.mode, FrameDirection::save),
                     "a frame saves in its working directory");
    Planes reloaded = loadedFrame(machine, '2', rule.mode);
    fuzzing::require(reloaded == loaded, "a frame saved and loaded again has the planes it had");
    return 0;
}
