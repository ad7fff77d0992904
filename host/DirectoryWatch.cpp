/*
 * Reports the files that land in one directory, from inotify events or, where these cannot be had,
 * by comparing successive scans. The constructor settles the method once, and takeChanges()
 * follows it from then on. The device and inode recorded at the start show whether the path still
 * names the same directory, at each poll and after the event queue has overflowed.
 */
#include "host/DirectoryWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <set>

namespace nimbra {

namespace {

namespace fs = std::filesystem;

// The file systems whose changes made elsewhere never reach this machine's notifications:
// a directory on one of them is looked at instead.
struct RemoteFileSystem {
    unsigned long magic;
    const char* name;
};
constexpr std::array<RemoteFileSystem, 9> kRemoteFileSystems{{
    {0x6969, "NFS"},
    {0x517B, "SMB"},
    {0xFE534D42, "SMB2"},
    {0xFF534D42, "CIFS"},
    {0x73757245, "Coda"},
    {0x5346414F, "AFS"},
    {0x01021997, "9P"},
    {0x00C36400, "Ceph"},
    {0x65735546, "FUSE"},
}};

constexpr uint32_t kLandedEvents = IN_MOVED_TO | IN_CLOSE_WRITE;
// The kernel sends IN_IGNORED and IN_UNMOUNT unasked; after IN_IGNORED the watch no longer exists,
// so no further landing could be seen.
constexpr uint32_t kGoneEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;
// A burst: changes that follow one another closer than this are taken together; a
// stream that never pauses is cut after the longest burst.
constexpr int kBurstQuietMilliseconds = 10;
// At most 25 waits of 10 ms each, so a steady stream holds one takeChanges() in waiting for about
// 250 ms.
constexpr int kLongestBurstLooks = 25;

// Null also when statfs fails, so notifications are then tried. The cast lets values such as
// 0xFF534D42 match where f_type is a signed 32-bit type.
const char* remoteFileSystemName(const fs::path& directory) {
    struct statfs status;
    if (statfs(directory.c_str(), &status) != 0) return nullptr;
    for (const RemoteFileSystem& remote : kRemoteFileSystems)
        if (static_cast<unsigned long>(status.f_type) == remote.magic) return remote.name;
    return nullptr;
}

bool waitReadable(int descriptor, int milliseconds) {
    pollfd watched{descriptor, POLLIN, 0};
    int ready;
    do ready = poll(&watched, 1, milliseconds);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void addOnce(std::vector<std::string>& names, std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

}  // namespace

DirectoryWatch::DirectoryWatch(fs::path directory, WatchMethod wanted) : directory_(std::move(directory)) {
    struct stat status;
    if (stat(directory_.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        failed_ = true;
        return;
    }
    device_ = status.st_dev;
    inode_ = status.st_ino;
    if (wanted == WatchMethod::polling) {
        pollingReason_ = "asked to";
    } else if (const char* remote = remoteFileSystemName(directory_)) {
        pollingReason_ = std::string("the directory is on a ") + remote + " file system";
    } else {
        // Without IN_NONBLOCK the read that finds the queue empty would block instead of ending
        // readNotifications().
        descriptor_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (descriptor_ >= 0 && inotify_add_watch(descriptor_, directory_.c_str(), kLandedEvents | kGoneEvents) < 0) {
            close(descriptor_);
            descriptor_ = -1;
        }
        // Either call can fail, for instance at the system's limit on watches; the watch then
        // polls and does not count as failed.
        if (descriptor_ < 0) pollingReason_ = std::string("no notifications: ") + std::strerror(errno);
    }
    if (descriptor_ >= 0) return;
    method_ = WatchMethod::polling;
    if (!scan(lastLook_)) failed_ = true;
    // Both maps start with the first scan, so files already there match reported_ and stay
    // uncounted until they change.
    reported_ = lastLook_;
}

DirectoryWatch::~DirectoryWatch() {
    if (descriptor_ >= 0) close(descriptor_);
}

DirectoryChanges DirectoryWatch::takeChanges() {
    if (method_ == WatchMethod::polling) return lookAgain();
    DirectoryChanges changes;
    // With nothing queued the first read returns false and ends the loop without any wait.
    for (int look = 0; look < kLongestBurstLooks && readNotifications(changes) && !changes.directoryGone; ++look)
        if (!waitReadable(descriptor_, kBurstQuietMilliseconds)) break;
    return changes;
}

// Reads the notifications waiting; false when there were none.
bool DirectoryWatch::readNotifications(DirectoryChanges& changes) {
    alignas(inotify_event) char buffer[16 * 1024];
    bool any = false;
    for (;;) {
        ssize_t got = read(descriptor_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return any;
        any = true;
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->mask & kGoneEvents) changes.directoryGone = true;
            // Events about the watched directory itself carry no name (len is 0), and
            // subdirectories moved in are left out.
            if ((event->mask & kLandedEvents) && event->len > 0 && !(event->mask & IN_ISDIR))
                addOnce(changes.landed, event->name);
            if (event->mask & IN_Q_OVERFLOW) takeEveryFile(changes);
            // The name is padded with null bytes that len includes, so the step uses len and not
            // the name's length.
            at += sizeof(inotify_event) + event->len;
        }
    }
}

// Notifications were lost: every file there may have landed, and the directory may have gone.
void DirectoryWatch::takeEveryFile(DirectoryChanges& changes) const {
    DirectoryState now;
    if (!stillThere() || !scan(now)) {
        changes.directoryGone = true;
        return;
    }
    for (const auto& [name, state] : now) addOnce(changes.landed, name);
}

// One poll: a file counts once it is as the previous look saw it and not as it was when it
// last counted.
DirectoryChanges DirectoryWatch::lookAgain() {
    DirectoryChanges changes;
    DirectoryState now;
    if (!stillThere() || !scan(now)) {
        changes.directoryGone = true;
        return changes;
    }
    // A file of size 100 at one look, 200 at the next and 200 at the third counts at the third; a
    // fourth look finds it equal to its reported_ entry and skips it.
    for (const auto& [name, state] : now) {
        auto before = lastLook_.find(name);
        if (before == lastLook_.end() || !(before->second == state)) continue;
        auto reported = reported_.find(name);
        if (reported != reported_.end() && reported->second == state) continue;
        reported_[name] = state;
        changes.landed.push_back(name);
    }
    // Forgetting vanished files lets one that returns unchanged count again.
    std::erase_if(reported_, [&now](const auto& entry) { return !now.contains(entry.first); });
    lastLook_ = std::move(now);
    return changes;
}

bool DirectoryWatch::scan(DirectoryState& state) const {
    std::error_code error;
    fs::directory_iterator entries(directory_, error);
    if (error) return false;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        struct stat status;
        // An entry removed between listing and stat is skipped; stat follows links, so a link to a
        // regular file counts.
        if (stat(entries->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        state[entries->path().filename().string()] = {status.st_ino, status.st_size, status.st_mtim};
    }
    // A listing broken off part way is incomplete, and both later callers then report the
    // directory as gone.
    return !error;
}

// Whether the watched path still names the directory the watch began with.
bool DirectoryWatch::stillThere() const {
    struct stat status;
    // The path alone is not enough: another directory put in its place has a different inode.
    return stat(directory_.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_;
}

}  // namespace nimbra
