/*
 * Keeps sent and read counts per port in one map under a mutex, with an atomic flag that callers
 * can test without the lock.
 */
#include "net/socket/datagram_tally.h"

#include <atomic>
#include <map>
#include <mutex>

namespace trov::net {

namespace {

struct Counts {
    std::uint64_t sent = 0;
    std::uint64_t read = 0;
};

std::atomic<bool> g_on{false};
std::mutex g_mutex;
std::map<std::uint16_t, Counts> g_counts;

}  // namespace

void tally_datagrams(bool on) {
    const std::lock_guard lock(g_mutex);
    g_counts.clear();
    g_on.store(on);
}

bool tallying() {
    return g_on.load();
}

void tally_bound(std::uint16_t port) {
    const std::lock_guard lock(g_mutex);
    g_counts.erase(port);
}

void tally_sent(std::uint16_t port) {
    const std::lock_guard lock(g_mutex);
    // Tested again under the lock, since the tally may have been switched off after the caller
    // looked.
    if (g_on.load()) {
        ++g_counts[port].sent;
    }
}

void tally_read(std::uint16_t port) {
    const std::lock_guard lock(g_mutex);
    if (g_on.load()) {
        ++g_counts[port].read;
    }
}

std::uint64_t tally_unread(std::uint16_t port) {
    const std::lock_guard lock(g_mutex);
    const auto it = g_counts.find(port);
    // Reads can outnumber counted sends, and the unsigned difference would wrap: 2 sent and 3 read
    // give 0.
    if (it == g_counts.end() || it->second.read >= it->second.sent) {
        return 0;
    }
    return it->second.sent - it->second.read;
}

}  // namespace trov::net
