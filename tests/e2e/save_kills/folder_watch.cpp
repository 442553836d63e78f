/*
 * Counts inotify events on a folder, and for Reach::tree on folders made below it, through one
 * non-blocking descriptor. wait_for_changes polls that descriptor and drains it with take_changes,
 * which in turn adds watches for new folders as it meets their events. folders_ gives the path
 * behind each watch, needed because an event carries only a bare name.
 */
#include "tests/e2e/save_kills/folder_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

#include "tests/support/process.h"

namespace trov::test {
namespace {

constexpr std::uint32_t kChanges =
    IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE;

/// How often the writer is looked at while no change comes: only so that its end is seen.
constexpr int kLookMs = 20;

}  // namespace

FolderWatch::FolderWatch(const std::string& folder, Reach reach)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), reach_(reach) {
    if (fd_ < 0) {
        throw std::runtime_error("cannot watch " + folder);
    }
    watch(folder);
    if (folders_.empty()) {
        throw std::runtime_error("cannot watch " + folder);
    }
}

void FolderWatch::watch(const std::string& folder) {
    // A folder that is gone again before it is watched has nothing left to count.
    if (const int wd = inotify_add_watch(fd_, folder.c_str(), kChanges); wd >= 0) {
        folders_[wd] = folder;
    }
}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

int FolderWatch::take_changes() {
    alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
    int count = 0;
    while (true) {
        const ssize_t got = read(fd_, buffer.data(), buffer.size());
        // The descriptor is non-blocking, so an empty queue makes read fail instead of wait, and
        // that ends the drain.
        if (got <= 0) {
            return count;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            count += (event->mask & kChanges) != 0 ? 1 : 0;
            const bool new_folder =
                (event->mask & IN_ISDIR) != 0 && (event->mask & (IN_CREATE | IN_MOVED_TO)) != 0;
            if (reach_ == Reach::tree && new_folder && event->len > 0) {
                watch(folders_[event->wd] + "/" + event->name);
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

int FolderWatch::wait_for_changes(int count, Process& writer) {
    int seen = 0;
    while (seen < count) {
        pollfd ready{fd_, POLLIN, 0};
        if (poll(&ready, 1, kLookMs) > 0) {
            // A batch is counted whole, so the result can pass count: 3 seen and 4 more waiting
            // give 7 for a count of 5.
            seen += take_changes();
        } else if (!writer.running()) {
            // Changes made between the empty poll and the writer's end are still queued, so one
            // last drain picks them up.
            return seen + take_changes();
        }
    }
    return seen;
}

}  // namespace trov::test
