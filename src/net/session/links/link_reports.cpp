/*
 * Keeps two sets of ordered pairs in step: a relayed pair is also in the linked set, because each
 * report updates both and removals clear both. A later report replaces what the same player said
 * before about the same other player.
 */
#include "net/session/links/link_reports.h"

namespace trov::net {

bool LinkReports::direct_pair(std::uint8_t a, std::uint8_t b) const {
    return linked_.contains({a, b}) || linked_.contains({b, a});
}

void LinkReports::handle_report(const Conn& conn, Reader& reader) {
    const std::uint8_t other = reader.u8_();
    const bool linked = reader.u8_() != 0;
    if (!reader.ok) {
        return;
    }
    // The relay byte is optional, so a report that ends after the linked flag counts as direct.
    const bool via_relay = reader.remaining() > 0 && reader.u8_() != 0;
    const std::pair pair{static_cast<std::uint8_t>(conn.player), other};
    if (linked) {
        linked_.insert(pair);
        if (via_relay) {
            relayed_.insert(pair);
        } else {
            relayed_.erase(pair);
        }
    } else {
        linked_.erase(pair);
        relayed_.erase(pair);
    }
}

void LinkReports::forget(int id) {
    const auto involves = [id](const auto& p) { return p.first == id || p.second == id; };
    std::erase_if(linked_, involves);
    std::erase_if(relayed_, involves);
}

void LinkReports::clear() {
    linked_.clear();
    relayed_.clear();
}

}  // namespace trov::net
