#include "host/PackageFiles.h"

#include <unistd.h>

#include <cctype>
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
    // A relative XDG_DATA_HOME is ignored, as the base directory rules say, rather than
    // taken from wherever the program happens to start.
    std::string dataHome = environmentValue("XDG_DATA_HOME");
    if (!fs::path(dataHome).is_absolute()) dataHome.clear();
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

namespace {

// What stands where the copy belongs.
enum class CopyPlace { missing, empty, copy, otherFiles };

CopyPlace copyPlace(const fs::path& copy) {
    std::error_code failure;
    if (!fs::exists(copy, failure)) return CopyPlace::missing;
    // Something else in its place is left to entering it to tell what is wrong.
    if (!fs::is_directory(copy, failure)) return CopyPlace::copy;
    bool empty = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(copy, failure)) {
        empty = false;
        std::string name = entry.path().filename().string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name == "ZEPHO.PRM") return CopyPlace::copy;
    }
    // A directory that cannot be listed is left to entering it to tell what is wrong.
    if (failure) return CopyPlace::copy;
    return empty ? CopyPlace::empty : CopyPlace::otherFiles;
}

}  // namespace

bool enterUserSampleCopy(fs::path& copy, bool& made, std::string& error) {
    made = false;
    copy = userSampleCopy(error);
    if (copy.empty()) return false;
    CopyPlace place = copyPlace(copy);
    if (place == CopyPlace::otherFiles) {
        error = copy.string() + " holds files but no ZEPHO.PRM, so it is no copy of the sample directory: name an "
                                "empty or a new directory for the copy";
        return false;
    }
    std::error_code failure;
    // An empty directory made ready for the copy is taken as missing: the copy, made
    // whole beside it, is renamed over it.
    if (place == CopyPlace::missing || place == CopyPlace::empty) {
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
