#include "plotter/PictureFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "host/FileOperations.h"
#include "machine/DosFiles.h"

namespace nimbra {

namespace {

// A run without screens starts no other program, so for the rest of the run a file
// larger than the limit allows is a failed write, reported, rather than the end of
// the program with the temporary left behind.
void makeFileSizeLimitAnError() {
    static std::once_flag done;
    std::call_once(done, [] { signal(SIGXFSZ, SIG_IGN); });
}

std::error_code lastError() { return {errno, std::generic_category()}; }

// Writes into what is there, a pipe or a device, without creating or truncating it.
std::error_code writeInto(const std::string& path, std::string_view bytes) {
    int descriptor = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return lastError();
    std::error_code error;
    if (!writeAllBytes(descriptor, bytes)) error = lastError();
    if (close(descriptor) != 0 && !error) error = lastError();
    return error;
}

}  // namespace

std::error_code writePictureFile(const std::string& path, std::string_view bytes) {
    makeFileSizeLimitAnError();
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) return lastError();
        return writeFileReplacing(path, bytes);
    }
    if (S_ISREG(status.st_mode)) return writeFileReplacing(path, bytes);
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) return writeInto(path, bytes);
    if (S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    return std::make_error_code(std::errc::operation_not_supported);
}

}  // namespace nimbra
