#include "host/PackageFiles.h"

#include <unistd.h>

#include <cstdlib>

#include "host/ProgramMessages.h"

namespace nimbra {

namespace fs = std::filesystem;

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string runningProgramDirectory() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

fs::path packagedSampleDirectory() {
    return (fs::path(runningProgramDirectory()) / NIMBRA_SAMPLE_FROM_PROGRAM).lexically_normal();
}

fs::path userSampleCopy(std::string& error) {
    if (std::string work = environmentValue("NIMBRA_WORK"); !work.empty()) return work;
    std::string dataHome = environmentValue("XDG_DATA_HOME");
    if (dataHome.empty()) {
        std::string home = environmentValue("HOME");
        if (home.empty()) {
            error = "neither NIMBRA_WORK nor HOME is set, so there is no place for the copy of the sample directory";
            return {};
        }
        dataHome = (fs::path(home) / ".local" / "share").string();
    }
    return fs::path(dataHome) / "nimbra" / "sample";
}

bool enterUserSampleCopy(fs::path& copy, bool& made, std::string& error) {
    made = false;
    copy = userSampleCopy(error);
    if (copy.empty()) return false;
    std::error_code failure;
    if (!fs::exists(copy, failure)) {
        fs::path sample = packagedSampleDirectory();
        if (!fs::is_directory(sample, failure)) {
            error = "the sample directory " + sample.string() + " is not there to copy";
            return false;
        }
        fs::path staging = copy.parent_path() / ("." + copy.filename().string() + ".new");
        fs::remove_all(staging, failure);
        fs::create_directories(staging, failure);
        if (!failure) fs::copy(sample, staging, fs::copy_options::recursive, failure);
        if (!failure) fs::rename(staging, copy, failure);
        if (failure) {
            error = withSystemReason("cannot make " + copy.string() + " from " + sample.string(), failure);
            std::error_code ignored;
            fs::remove_all(staging, ignored);
            return false;
        }
        made = true;
    }
    fs::current_path(copy, failure);
    if (failure) {
        error = withSystemReason("cannot work in " + copy.string(), failure);
        return false;
    }
    return true;
}

}  // namespace nimbra
