#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace nimbra::testing {

// Keeps a file from being deleted while the object lives. An ordinary user cannot delete
// in a directory closed to writing; root can, so for root the file is marked immutable
// instead (where the file system knows the mark).
class UndeletableFile {
public:
    explicit UndeletableFile(std::filesystem::path file) : file_(std::move(file)) {
        if (geteuid() == 0) {
            active_ = setImmutable(true);
        } else {
            std::error_code error;
            std::filesystem::permissions(file_.parent_path(), std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::owner_exec, error);
            active_ = !error;
        }
    }
    ~UndeletableFile() {
        if (!active_) return;
        if (geteuid() == 0) {
            setImmutable(false);
        } else {
            std::error_code ignored;
            std::filesystem::permissions(file_.parent_path(), std::filesystem::perms::owner_all, ignored);
        }
    }
    UndeletableFile(const UndeletableFile&) = delete;
    UndeletableFile& operator=(const UndeletableFile&) = delete;

    bool active() const { return active_; }

private:
    bool setImmutable(bool on) {
        int descriptor = open(file_.c_str(), O_RDONLY);
        if (descriptor < 0) return false;
        int flags = 0;
        bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(descriptor);
        return done;
    }

    std::filesystem::path file_;
    bool active_ = false;
};

}  // namespace nimbra::testing
