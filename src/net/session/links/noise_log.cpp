/*
 * Logs unwanted traffic at a bounded rate, each peer known by its IP address without the port. The
 * reports build a subject from kind, peer and, for a refusal, its reason, and write a line only
 * when `due` agrees, which also records the time. `count` keeps a separate table of one-second
 * windows and goes through the same gate once a peer floods. Both tables hold 64 entries at most.
 */
#include "net/session/links/noise_log.h"

#include <string>

#include "core/log/log.h"

namespace trov::net {
namespace {

constexpr double kRateWindow = 1000;

}  // namespace

NoiseLog::Peer NoiseLog::peer_of(const Address& address) {
    Peer peer{};
    address.ip16(peer.data());
    return peer;
}

void NoiseLog::forget_quiet(double time) {
    std::erase_if(logged_, [time](const auto& entry) { return time - entry.second >= kQuietTime; });
    std::erase_if(rates_,
                  [time](const auto& entry) { return time - entry.second.start >= kRateWindow; });
}

bool NoiseLog::due(Subject subject, double time) {
    const auto found = logged_.find(subject);
    if (found != logged_.end() && time - found->second < kQuietTime) {
        return false;
    }
    // Only a new subject needs room; a known one whose minute has passed reuses its entry. All
    // kinds and reasons share the 64 entries, and expired ones are swept only when the table is
    // full.
    if (found == logged_.end() && logged_.size() >= kMaxPeers) {
        forget_quiet(time);
        if (logged_.size() >= kMaxPeers) {
            return false;
        }
    }
    logged_[std::move(subject)] = time;
    return true;
}

void NoiseLog::stray(const Address& from, double time) {
    if (due({Kind::stray, peer_of(from), {}}, time)) {
        log_message(LogLevel::info, "Online: ignoring datagrams from %s that belong to no link",
                    from.to_string().c_str());
    }
}

void NoiseLog::forged(const Address& from, double time) {
    if (due({Kind::forged, peer_of(from), {}}, time)) {
        log_message(LogLevel::warning,
                    "Online: ignoring packets from %s that do not open under their link's key",
                    from.to_string().c_str());
    }
}

void NoiseLog::refused(const Address& from, std::string_view reason, double time) {
    if (due({Kind::refused, peer_of(from), std::string(reason)}, time)) {
        const std::string why(reason);
        log_message(LogLevel::warning, "Online: refused a newcomer at %s: %s",
                    from.to_string().c_str(), why.c_str());
    }
}

void NoiseLog::count(const Address& from, double time) {
    const Peer peer = peer_of(from);
    auto found = rates_.find(peer);
    if (found == rates_.end()) {
        if (rates_.size() >= kMaxPeers) {
            forget_quiet(time);
            if (rates_.size() >= kMaxPeers) {
                return;
            }
        }
        found = rates_.emplace(peer, Rate{time, 0, false}).first;
    }
    Rate& rate = found->second;
    // A clock that went back also opens a new window, or the old one would last until the time
    // caught up.
    if (time - rate.start >= kRateWindow || time < rate.start) {
        rate = {time, 0, false};
    }
    ++rate.count;
    // The 10001st datagram of a window is the first to pass; the flag then spares the rest of that
    // window the lookup in `due`.
    if (rate.count <= kFloodRate || rate.flooding) {
        return;
    }
    rate.flooding = true;
    if (due({Kind::flood, peer, {}}, time)) {
        log_message(LogLevel::warning, "Online: %s sends more than %d datagrams a second",
                    from.to_string().c_str(), kFloodRate);
    }
}

void NoiseLog::clear() {
    logged_.clear();
    rates_.clear();
}

}  // namespace trov::net
