/*
 * Carries out changes on disk with system calls and reports success as a bool. Counted steps pass
 * through fileOperationDone, whose count, shared by the whole process, decides when the fault hook
 * sends its signal. renameFile and removeFile change names only, and it takes syncDirectory to
 * wait until those are on the disk.
 */
#include "host/FileOperations.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace nimbra {

namespace {

struct FaultHook {
    long afterOperations = 0;  // 0: the hook is off
    int signal = SIGKILL;
    long done = 0;
};

// A positive whole number from the environment; 0 when unset or anything else.
long positiveFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // The whole text must be the number: "12" gives 12, while "12x" and "-3" give 0.
    return (*end == '\0' && value > 0) ? value : 0;
}

FaultHook& faultHook() {
    static FaultHook hook = [] {
        FaultHook read;
        read.afterOperations = positiveFromEnvironment("NIMBRA_FAULT_AFTER_FILE_OPS");
        if (long signal = positiveFromEnvironment("NIMBRA_FAULT_SIGNAL"); signal > 0 && signal < NSIG)
            read.signal = static_cast<int>(signal);
        return read;
    }();
    return hook;
}

}  // namespace

bool writeAllBytes(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // A short write only moves the view on: 4 bytes taken of 10 leave 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void fileOperationDone() {
    int savedErrno = errno;  // callers report the failure of the operation itself
    FaultHook& hook = faultHook();
    // Equality makes the signal go out once: with a limit of 3 the third call sends it, a fourth
    // does not.
    if (hook.afterOperations > 0 && ++hook.done == hook.afterOperations) kill(getpid(), hook.signal);
    errno = savedErrno;
}

bool writeFileDurably(const std::filesystem::path& path, std::string_view bytes, std::optional<mode_t> mode) {
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode.value_or(0666));
    if (descriptor < 0) return false;
    fileOperationDone();
    // open cuts the mode by the umask and ignores it for an existing file, so fchmod sets it
    // before any byte is written.
    bool written = (!mode || fchmod(descriptor, *mode) == 0) && writeAllBytes(descriptor, bytes);
    fileOperationDone();
    written = written && fsync(descriptor) == 0;
    fileOperationDone();
    // close stands first so that the descriptor is given back even when writing failed.
    return close(descriptor) == 0 && written;
}

bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    bool renamed = rename(from.c_str(), to.c_str()) == 0;
    fileOperationDone();
    return renamed;
}

bool removeFile(const std::filesystem::path& path) {
    bool removed = unlink(path.c_str()) == 0;
    fileOperationDone();
    return removed;
}

bool syncDirectory(const std::filesystem::path& directory) {
    int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    bool synced = fsync(descriptor) == 0;
    close(descriptor);
    fileOperationDone();
    return synced;
}

}  // namespace nimbra
