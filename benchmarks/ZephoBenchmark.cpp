// What a user waits for, at 10,000 to 10,000,000 echoes spread over the full view:
// loading a data file (and, as the yardstick, a lean C reader of the same file),
// drawing the full view and a magnified one, a whole `zepho --render` (load, draw,
// PNG), and saving and loading a frame of that plot.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "benchmarks/LeanParser.h"
#include "common/FrameImage.h"
#include "common/ParameterRecord.h"
#include "plotter/BatchRender.h"
#include "plotter/DataFileLoading.h"
#include "plotter/ViewDrawing.h"
#include "plotter/SilentDisplay.h"
#include "plotter/ZephoProgram.h"
#include "tools/samplegen/EchoGenerator.h"

namespace {

namespace fs = std::filesystem;

// The generated files, made once per size in a directory that also holds the sample
// directory's parameter file (home Lexington), removed at the end.
class GeneratedFiles {
public:
    GeneratedFiles() {
        std::string pattern = (fs::temp_directory_path() / "nimbra-benchmark-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        directory_ = pattern;
        std::error_code ignored;
        fs::copy_file(fs::path(NIMBRA_SOURCE_DIR) / "sample" / nimbra::kParameterFileName,
                      directory_ / nimbra::kParameterFileName, ignored);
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

// A plotter on a silent display in the files' directory, its parameters read from there.
struct BenchPlotter {
    nimbra::SilentDisplay display;
    nimbra::Machine machine{display, files().directory(), {1988, 3, 5}, {14, 7, 0, 0}};
    nimbra::Plotter plotter{machine};

    BenchPlotter() { nimbra::loadParameters(machine, plotter.common.parameters); }
    bool load(const std::string& name) {
        return nimbra::readEchoFile(machine, name, plotter.echoes) == nimbra::EchoFileStatus::ready;
    }
};

std::size_t itemsOf(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

void countItems(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_Load(benchmark::State& state) {
    std::string name = files().nameFor(itemsOf(state));
    BenchPlotter bench;
    for (auto _ : state) {
        if (!bench.load(name)) {
            state.SkipWithError("the generated file could not be read");
            return;
        }
        benchmark::DoNotOptimize(bench.plotter.echoes.samples.data());
    }
    countItems(state);
}

void BM_LoadLeanC(benchmark::State& state) {
    std::string path = (files().directory() / files().nameFor(itemsOf(state))).string();
    for (auto _ : state) {
        std::size_t count = 0;
        LeanSample* samples = leanParseFile(path.c_str(), &count);
        if (samples == nullptr) {
            state.SkipWithError("the generated file could not be read");
            return;
        }
        benchmark::DoNotOptimize(samples);
        free(samples);
    }
    countItems(state);
}

void draw(benchmark::State& state, int view) {
    BenchPlotter bench;
    if (!bench.load(files().nameFor(itemsOf(state)))) {
        state.SkipWithError("the generated file could not be read");
        return;
    }
    for (auto _ : state) {
        nimbra::drawView(nimbra::pictureOf(bench.plotter), view);
        benchmark::DoNotOptimize(bench.machine.graphics.pixels().data());
    }
    countItems(state);
}

void BM_DrawFullView(benchmark::State& state) { draw(state, 0); }
void BM_DrawMagnifiedView(benchmark::State& state) { draw(state, 2); }

// zepho --render=OUT.png DATAFILE in the files' directory, as a user runs it.
void BM_Render(benchmark::State& state) {
    std::string name = files().nameFor(itemsOf(state));
    fs::path before = fs::current_path();
    fs::current_path(files().directory());
    nimbra::CommandLine commandLine;
    commandLine.options["render"] = "OUT.PNG";
    commandLine.operands = {name};
    for (auto _ : state) {
        if (nimbra::renderToPng(nimbra::kZephoProgram, commandLine) != 0) {
            state.SkipWithError("the picture could not be rendered");
            break;
        }
    }
    fs::current_path(before);
    countItems(state);
}

// A plot of the file saved as frame 1 first; then the frame saved, or loaded onto a
// cleared screen as replay does. Frames a second are the items processed.
void frame(benchmark::State& state, nimbra::FrameDirection direction) {
    BenchPlotter bench;
    if (!bench.load(files().nameFor(itemsOf(state)))) {
        state.SkipWithError("the generated file could not be read");
        return;
    }
    nimbra::drawView(nimbra::pictureOf(bench.plotter), 0);
    if (!nimbra::transferFrameImage(bench.machine, "1RADAR", nimbra::kFrameGraphicsMode, nimbra::FrameDirection::save)) {
        state.SkipWithError("the frame could not be saved");
        return;
    }
    for (auto _ : state) {
        if (direction == nimbra::FrameDirection::load) bench.machine.graphics.clear();
        if (!nimbra::transferFrameImage(bench.machine, "1RADAR", nimbra::kFrameGraphicsMode, direction)) {
            state.SkipWithError("the frame could not be transferred");
            return;
        }
        benchmark::DoNotOptimize(bench.machine.graphics.pixels().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_SaveFrame(benchmark::State& state) { frame(state, nimbra::FrameDirection::save); }
void BM_LoadFrame(benchmark::State& state) { frame(state, nimbra::FrameDirection::load); }

void echoCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->RangeMultiplier(10)->Range(10'000, 10'000'000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Load)->Apply(echoCounts);
BENCHMARK(BM_LoadLeanC)->Apply(echoCounts);
BENCHMARK(BM_DrawFullView)->Apply(echoCounts);
BENCHMARK(BM_DrawMagnifiedView)->Apply(echoCounts);
BENCHMARK(BM_Render)->Apply(echoCounts);
BENCHMARK(BM_SaveFrame)->Apply(echoCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFrame)->Apply(echoCounts)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
