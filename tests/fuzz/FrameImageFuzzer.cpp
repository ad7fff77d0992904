// Saved frames: any four plane files load, and a frame saved and loaded again is the
// frame that was saved. The first byte chooses the graphics mode (7-10); the rest, cut
// in four equal parts, are the plane files 0-3.
#include <array>
#include <vector>

#include "FuzzSupport.h"
#include "common/FrameImage.h"

using namespace nimbra;

namespace {

constexpr std::array kModes = {7, 8, 9, 10};
constexpr int kPlanes = 4;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    int mode = kModes[data[0] % kModes.size()];
    std::string_view planeBytes = fuzzing::textOf(data + 1, size - 1);
    std::size_t part = planeBytes.size() / kPlanes;
    std::string base = frameImageFor('1').baseName;
    for (int p = 0; p < kPlanes; ++p)
        fuzzing::writeInput(planeFileName(base, p), planeBytes.substr(static_cast<std::size_t>(p) * part, part));

    Machine& machine = fuzzing::fuzzMachine().machine();
    Planes loaded = loadedFrame(machine, '1', mode);
    fuzzing::require(loadedFrame(machine, '1', mode) == loaded, "loading the same frame twice gives the same planes");

    machine.setScreenMode(ScreenMode::graphics);
    for (int p = 0; p < kPlanes; ++p) machine.graphics.writePlane(p, loaded[static_cast<std::size_t>(p)]);
    fuzzing::require(transferFrameImage(machine, frameImageFor('2').baseName, mode, FrameDirection::save),
                     "a frame saves in its working directory");
    Planes reloaded = loadedFrame(machine, '2', mode);
    fuzzing::require(reloaded == loaded, "a frame saved and loaded again has the planes it had");
    return 0;
}
