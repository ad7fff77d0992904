#include "launch/WindowModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "displays/window/DesktopEnvironment.h"
#include "displays/window/WindowModule.h"
#include "host/ProgramMessages.h"
#include "launch/ProgramRun.h"

namespace nimbra {

namespace {

namespace fs = std::filesystem;

// Where the module may lie: beside the running program (the build's bin folder), then in
// the installed library folder relative to it, then wherever the dynamic loader looks.
std::vector<std::string> moduleCandidates() {
    std::vector<std::string> candidates;
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path folder = program.parent_path();
        candidates.push_back((folder / kWindowModuleFile).string());
        candidates.push_back((folder / NIMBRA_WINDOW_MODULE_FROM_PROGRAMS / kWindowModuleFile).lexically_normal().string());
    }
    candidates.push_back(kWindowModuleFile);
    return candidates;
}

// The module's entry point, the module loaded once and kept for the program's life;
// null, with the reason, when it cannot be loaded.
WindowModuleEntry windowModuleEntry(std::string& error) {
    static WindowModuleEntry entry = nullptr;
    if (entry != nullptr) return entry;
    std::string firstProblem;
    for (const std::string& candidate : moduleCandidates()) {
        bool named = candidate.find('/') != std::string::npos;
        if (named && access(candidate.c_str(), F_OK) != 0) continue;
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = dlerror();
            if (firstProblem.empty() && named) firstProblem = why ? why : candidate;
            continue;
        }
        if (void* found = dlsym(module, kWindowModuleEntryName)) {
            entry = reinterpret_cast<WindowModuleEntry>(found);
            return entry;
        }
        if (firstProblem.empty()) firstProblem = candidate + " has no window display in it";
    }
    error = "cannot open a window: " +
            (firstProblem.empty() ? std::string("the window module ") + kWindowModuleFile + " is not installed"
                                  : firstProblem);
    return nullptr;
}

}  // namespace

std::unique_ptr<Display> makeWindowDisplay(std::string& error) {
    if (!graphicalDisplayLikely()) {
        error = "cannot open a window: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    WindowModuleEntry open = windowModuleEntry(error);
    if (open == nullptr) return nullptr;
    return std::unique_ptr<Display>(open(asksForOwnWindow, programName(), error));
}

bool graphicalDisplayLikely() { return !desktopVideoDrivers().empty(); }

}  // namespace nimbra
