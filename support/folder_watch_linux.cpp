// The folder watch on Linux: inotify, on local file systems only.

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "support/file_status.h"
#include "support/folder_watch.h"

namespace {

/// The events that tell of a change to an entry of the folder, or to the folder itself.
constexpr std::uint32_t kEntryChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr std::uint32_t kWatchedEvents = kEntryChanges | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB |
                                         IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
/// Events after which the watch no longer stands for the folder at its path.
constexpr std::uint32_t kWatchEnded = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

/// Whether changes made to a folder of the file system `type` (statfs) reach inotify: on a
/// network or FUSE file system, another machine or the file system's own process may change
/// the files without a word to this kernel.
bool ReportsAllChanges(long type) {
    constexpr long kNotReported[] = {
        0x6969,      // NFS
        0x517B,      // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x65735546,  // FUSE
        0x01021997,  // 9p
        0x00C36400,  // Ceph
        0x5346414F,  // AFS
        0x6B414653,  // kAFS
        0x73757245,  // Coda
        0x0000564C,  // NCP
        0x7461636F,  // OCFS2
        0x01161970,  // GFS2
        0x0BD00BD0,  // Lustre
        0x13661366,  // OrangeFS
        0x47504653,  // GPFS
    };
    for (const long other : kNotReported) {
        if (type == other) {
            return false;
        }
    }
    return true;
}

/// The status of the folder at `path` now; false when no folder is there.
bool FolderStatus(const std::string& path, FileStatus& status) {
    return QueryFileStatus(path, status) && status.isDirectory;
}

}  // namespace

struct CFolderWatch::Watch {
    int descriptor = -1;
    /// Per folder of folders_: its watch descriptor and the folder it stood for when added.
    struct Folder {
        int watch = -1;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };
    std::vector<Folder> folders;
    /// Whether every change since the last Take is in its reports.
    bool complete = true;
};

CFolderWatch::CFolderWatch() : watch_(std::make_unique<Watch>()) {}

CFolderWatch::~CFolderWatch() {
    Clear();
}

void CFolderWatch::Clear() {
    if (watch_->descriptor >= 0) {
        ::close(watch_->descriptor);
    }
    *watch_ = Watch{};
    folders_.clear();
}

bool CFolderWatch::Add(const std::string& folder) {
    for (const std::string& watched : folders_) {
        if (watched == folder) {
            return watch_->complete;
        }
    }
    if (!watch_->complete) {
        return false;
    }
    if (watch_->descriptor < 0) {
        watch_->descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    }
    struct statfs system {};
    FileStatus status;
    // The identity is taken before the watch is added: a folder replaced in between is then
    // found out at the next Take.
    const bool watched = watch_->descriptor >= 0 && FolderStatus(folder, status) &&
                         ::statfs(folder.c_str(), &system) == 0 &&
                         ReportsAllChanges(static_cast<long>(system.f_type));
    const int watch =
        watched ? ::inotify_add_watch(watch_->descriptor, folder.c_str(), kWatchedEvents) : -1;
    if (watch < 0) {
        watch_->complete = false;
        return false;
    }
    folders_.push_back(folder);
    watch_->folders.push_back({watch, status.device, status.inode});
    return true;
}

bool CFolderWatch::Take(std::vector<Change>& changes) {
    changes.clear();
    Watch& watch = *watch_;
    if (watch.descriptor < 0 || folders_.empty()) {
        return false;
    }
    // Room for many events a read: a name takes at most NAME_MAX bytes.
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t length = ::read(watch.descriptor, buffer.data(), buffer.size());
        if (length <= 0) {
            break;
        }
        for (ssize_t at = 0; at < length;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* name = buffer.data() + at + sizeof event;
            at += static_cast<ssize_t>(sizeof event + event.len);
            if ((event.mask & (IN_Q_OVERFLOW | kWatchEnded)) != 0) {
                watch.complete = false;
                continue;
            }
            for (std::size_t folder = 0; folder < watch.folders.size(); ++folder) {
                if (watch.folders[folder].watch == event.wd && event.len > 0) {
                    changes.push_back({folder, std::string(name, ::strnlen(name, event.len)),
                                       (event.mask & kEntryChanges) != 0});
                }
            }
        }
    }
    // A folder moved away, or a link on its path that now leads elsewhere, leaves another
    // folder (or none) at the path, of which the watch reports nothing.
    for (std::size_t folder = 0; folder < folders_.size() && watch.complete; ++folder) {
        FileStatus now;
        watch.complete = FolderStatus(folders_[folder], now) &&
                         now.device == watch.folders[folder].device &&
                         now.inode == watch.folders[folder].inode;
    }
    return watch.complete;
}
