// samplegen: writes /L data files of plausible storms (or a large even spread for
// benchmarks) about a home city.
//   samplegen [--seed=N] [--step=HOURS] [--home=LAT,LON] [--header=DIGITS] OUT.DAT
//   samplegen --spread=COUNT [--seed=N] [--home=LAT,LON] OUT.DAT
// The files of sample/ are STORM1.DAT to STORM3.DAT from --seed=7 with --step=0, 1 and 2.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/samplegen/EchoGenerator.h"

namespace {

// Matches by prefix, with the "=" as part of `name`, and leaves `value` alone on a mismatch, so
// main can try one option after another.
bool takeOption(std::string_view argument, std::string_view name, std::string& value) {
    if (argument.substr(0, name.size()) != name) return false;
    value = std::string(argument.substr(name.size()));
    return true;
}

int usage() {
    std::cerr << "usage: samplegen [--seed=N] [--step=HOURS] [--home=LAT,LON] [--header=DIGITS] OUT.DAT\n"
                 "       samplegen --spread=COUNT [--seed=N] [--home=LAT,LON] OUT.DAT\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace nimbra::samplegen;
    SceneOptions scene;
    // Zero stands for no spread, so --spread=0 writes a storm scene like a command line without
    // the option.
    unsigned long long spread = 0;
    std::string output;
    // std::stoull and std::stoi throw when a value has no number at its start or one out of range;
    // both cases end in the usage text.
    try {
        for (int i = 1; i < argc; ++i) {
            std::string_view argument = argv[i];
            std::string value;
            if (takeOption(argument, "--seed=", value)) {
                scene.seed = std::stoull(value);
            } else if (takeOption(argument, "--step=", value)) {
                scene.step = std::stoi(value);
            } else if (takeOption(argument, "--spread=", value)) {
                spread = std::stoull(value);
            } else if (takeOption(argument, "--header=", value)) {
                if (value.find_first_not_of("0123456789") != std::string::npos) return usage();
                scene.header = value;
            } else if (takeOption(argument, "--home=", value)) {
                // Both numbers must be read: "38.04" alone counts as one and is refused.
                if (std::sscanf(value.c_str(), "%lf,%lf", &scene.home.latitude, &scene.home.longitude) != 2)
                    return usage();
            } else if (argument.substr(0, 2) == "--" || !output.empty()) {
                // Either an unknown option or a second output name. Options may also follow the
                // output name.
                return usage();
            } else {
                output = std::string(argument);
            }
        }
    } catch (const std::exception&) {
        return usage();
    }
    if (output.empty()) return usage();

    std::string file = spread > 0 ? generateSpreadFile(spread, scene.home, scene.seed, scene.header)
                                  : generateStormFile(scene);
    // Binary mode keeps the generator's CR LF as written; text mode on Windows would add another
    // CR to each line.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << file;
    // A failed open has already put the stream in its failed state, so this test covers that as
    // well as a failed write.
    if (!out) {
        std::cerr << "samplegen: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
