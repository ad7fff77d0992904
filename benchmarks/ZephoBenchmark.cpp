// Loading a generated /L file and drawing it, as "Display /L Data" does, for files of
// 10,000 to 1,000,000 items spread over the full view; and saving and loading a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "DataFileLoading.h"
#include "EchoGenerator.h"
#include "FrameImage.h"
#include "MagnifiedViews.h"
#include "ParameterRecord.h"
#include "PlotRendering.h"
#include "SilentDisplay.h"

namespace {

namespace fs = std::filesystem;

// The generated files, made once per size in a directory removed at the end.
class GeneratedFiles {
public:
    GeneratedFiles() {
        std::string pattern = (fs::temp_directory_path() / "nimbra-benchmark-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) directory_ = pattern;
    }
    ~GeneratedFiles() {
        std::error_code ignored;
        if (!directory_.empty()) fs::remove_all(directory_, ignored);
    }
    const fs::path& directory() const { return directory_; }

    std::string nameFor(std::size_t items) {
        std::string name = "SPREAD" + std::to_string(items / 1000) + ".DAT";
        if (made_.emplace(items, name).second) {
            std::ofstream out(directory_ / name, std::ios::binary | std::ios::trunc);
            out << nimbra::samplegen::generateSpreadFile(items, {38.04, 84.50}, 42, "030588");
        }
        return name;
    }

private:
    fs::path directory_;
    std::map<std::size_t, std::string> made_;
};

GeneratedFiles& files() {
    static GeneratedFiles generated;
    return generated;
}

// The sample directory's parameters: Lexington and its neighbours, four level colours.
void setParameters(nimbra::ParameterRecord& p) {
    p.home = {"LEX", 38.04f, 84.50f};
    const nimbra::CityEntry neighbours[6] = {{"SDF", 38.25f, 85.76f}, {"CVG", 39.10f, 84.51f},
                                             {"TYS", 35.96f, 83.92f}, {"BNA", 36.16f, 86.78f},
                                             {"IND", 39.77f, 86.16f}, {"CRW", 38.35f, 81.63f}};
    for (std::size_t i = 0; i < 6; ++i) p.neighbours[i] = neighbours[i];
    const int colours[14] = {0, 10, 14, 12, 13, 7, 15, 11, 1, 7, 0, 4, 15, 14};
    for (int k = 1; k <= 13; ++k) p.colours[static_cast<std::size_t>(k)] = colours[k];
}

void loadAndDraw(benchmark::State& state, int view) {
    auto items = static_cast<std::size_t>(state.range(0));
    std::string name = files().nameFor(items);
    nimbra::SilentDisplay display;
    nimbra::Machine machine(display, files().directory(), {1988, 3, 5}, {14, 7, 0, 0});
    nimbra::Plotter plotter(machine);
    setParameters(plotter.common.parameters);
    for (auto _ : state) {
        if (nimbra::readEchoFile(machine, name, plotter.echoes) != nimbra::EchoFileStatus::ready) {
            state.SkipWithError("the generated file could not be read");
            return;
        }
        nimbra::drawView(plotter, view);
        benchmark::DoNotOptimize(machine.graphics.pixels().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(items));
}

void BM_LoadAndDrawFullView(benchmark::State& state) { loadAndDraw(state, 0); }
void BM_LoadAndDrawMagnifiedView(benchmark::State& state) { loadAndDraw(state, 2); }

// A plotted screen saved as frame 1 and loaded back, as capture and replay do.
void BM_SaveAndLoadFrame(benchmark::State& state) {
    std::string name = files().nameFor(100'000);
    nimbra::SilentDisplay display;
    nimbra::Machine machine(display, files().directory(), {1988, 3, 5}, {14, 7, 0, 0});
    nimbra::Plotter plotter(machine);
    setParameters(plotter.common.parameters);
    if (nimbra::readEchoFile(machine, name, plotter.echoes) != nimbra::EchoFileStatus::ready) {
        state.SkipWithError("the generated file could not be read");
        return;
    }
    nimbra::drawView(plotter, 0);
    for (auto _ : state) {
        if (!nimbra::transferFrameImage(machine, "1RADAR", 9, nimbra::FrameDirection::save) ||
            !nimbra::transferFrameImage(machine, "1RADAR", 9, nimbra::FrameDirection::load)) {
            state.SkipWithError("the frame could not be saved or loaded");
            return;
        }
        benchmark::DoNotOptimize(machine.graphics.pixels().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * nimbra::kPlaneCount *
                            (nimbra::kPlaneBytes + 7));
}

}  // namespace

BENCHMARK(BM_LoadAndDrawFullView)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndDrawMagnifiedView)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAndLoadFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
