#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace nimbra {

// What has become of a watched directory since the last look: the names of the files
// that landed in it (moved in, or written and closed), each once, and whether the
// directory itself has gone (removed, or moved away from its path).
struct DirectoryChanges {
    std::vector<std::string> landed;
    bool directoryGone = false;
};

// How a directory is watched: the kernel's notifications, or a look at it once a second
// where they cannot be had (some network file systems never deliver them).
enum class WatchMethod { notifications, polling };

// Watches one directory for files that land in it. With notifications a file counts when
// it is moved in or closed after writing, so a file still being written is not reported;
// when polling, a file counts once its size and time have stayed the same from one look
// to the next. Files there when the watch starts do not count. When the system lost
// notifications (too many at once), every file there counts as landed.
class DirectoryWatch {
public:
    static constexpr int kPollIntervalMilliseconds = 1000;

    // Watches `directory`, by notifications unless `wanted` is polling or they cannot be
    // had; `failed()` tells whether the directory could be watched at all.
    explicit DirectoryWatch(std::filesystem::path directory, WatchMethod wanted = WatchMethod::notifications);
    ~DirectoryWatch();
    DirectoryWatch(const DirectoryWatch&) = delete;
    DirectoryWatch& operator=(const DirectoryWatch&) = delete;

    bool failed() const { return failed_; }
    WatchMethod method() const { return method_; }
    // Why notifications are not used, for the message that says so; empty with them.
    const std::string& pollingReason() const { return pollingReason_; }
    // The descriptor that becomes readable when notifications arrive; -1 when polling.
    int descriptor() const { return descriptor_; }

    // The changes that have come, without waiting for new ones. With notifications the
    // files of one burst are taken together: after a change, the look goes on as long as
    // more arrive within a few milliseconds of each other. When polling it looks at the
    // directory now; the caller paces it.
    DirectoryChanges takeChanges();

private:
    struct FileState {
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        friend bool operator==(const FileState& a, const FileState& b) {
            return a.inode == b.inode && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec &&
                   a.modified.tv_nsec == b.modified.tv_nsec;
        }
    };
    using DirectoryState = std::map<std::string, FileState>;

    bool readNotifications(DirectoryChanges& changes);
    void takeEveryFile(DirectoryChanges& changes) const;
    DirectoryChanges lookAgain();
    bool scan(DirectoryState& state) const;
    bool stillThere() const;

    std::filesystem::path directory_;
    WatchMethod method_ = WatchMethod::notifications;
    std::string pollingReason_;
    bool failed_ = false;
    int descriptor_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    DirectoryState lastLook_;  // what the previous poll saw
    DirectoryState reported_;  // what each file was when it last counted as landed
};

}  // namespace nimbra
