/*
 * Finds a path between two clients and keeps track of how it was found. handle_key must first
 * store the seals for a peer; then tick probes the peer's listed endpoints and handle_punch
 * answers probes until a reply shows that packets pass both ways. If no reply comes in time,
 * give_up_direct turns to the relay server, or leaves the traffic to the host when there is none.
 * The progress for each peer lives in punches_, and each change of link is reported to the host
 * and queued as an event.
 */
#include "net/session/relay/peer_paths.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "core/log/log.h"
#include "net/relay/relay_codec.h"
#include "net/session/links/messages.h"

namespace trov::net {
namespace {

constexpr double kReplyGap = 50;
// Probing goes on for two seconds after this side has linked, because the other side may still be
// waiting for a punch marked as a reply.
constexpr double kLinkedProbing = 2000;
constexpr double kRetryAfter = 30000;
constexpr double kDirectWindow = 6000;
constexpr double kProbeInterval = 100;
// Set against kRetryAfter, this leaves a wait of 30000 - 28000 = 2000 ms before a lost link is
// tried again.
constexpr double kLostLinkRetry = 28000;
constexpr std::size_t kMaxAltAddrs = 4;

// One switch for the whole process, shared by each PeerPaths. Turning it off does not withdraw
// endpoints already collected; it counts at the next collect_local_endpoints.
std::atomic<bool>& advertise_lan() {
    static std::atomic<bool> on{true};
    return on;
}

}  // namespace

PeerPaths::PeerPaths(const Surroundings& s) : around_(s) {}

void PeerPaths::set_advertise_lan(bool on) {
    advertise_lan() = on;
}

void PeerPaths::collect_local_endpoints() {
    local_endpoints_.clear();
    if (!advertise_lan()) {
        return;
    }
    for (const std::string& address : local_addresses()) {
        local_endpoints_.push_back(address + ":" + std::to_string(around_.socket.local_port()));
    }
}

void PeerPaths::clear() {
    punches_.clear();
    seals_.clear();
    budget_.clear();
    local_endpoints_.clear();
}

void PeerPaths::handle_key(Reader& reader) {
    const std::uint8_t id = reader.u8_();
    const ByteSpan bytes = reader.bytes(kLinkKeySize);
    // Keys are derived from both ids, so a key that comes before this machine has its own id
    // cannot be used and is dropped.
    if (!reader.ok || id == kHostId || id == around_.role.self_id || around_.role.self_id < 0) {
        return;
    }
    LinkKey shared;
    std::copy(bytes.begin(), bytes.end(), shared.begin());
    const LinkKeys keys = peer_keys(shared, static_cast<std::uint8_t>(around_.role.self_id), id);
    wipe(shared);
    // The seals are kept by player rather than by link, so a new link to the same peer goes on
    // with the same sealing state. A further key for that player replaces them.
    seals_[id] = {std::make_shared<SendSeal>(keys.send), std::make_shared<OpenSeal>(keys.receive)};
}

Conn& PeerPaths::add_peer_link(const Address& addr, std::uint8_t id, double t) {
    Conn& conn = around_.links.add(addr, id, t);
    conn.peer = true;
    // at throws if the peer has no seals. handle_punch and tick both check seals_ before they lead
    // here.
    const PeerSeals& seals = seals_.at(id);
    conn.sealer = seals.sealer;
    conn.opener = seals.opener;
    return conn;
}

void PeerPaths::send_punch(const Address& to, std::uint8_t to_id, bool reply) {
    if (around_.force_relay || around_.role.self_id < 0) {
        return;
    }
    PunchPacket punch;
    punch.key = around_.role.session_key;
    punch.from = static_cast<std::uint8_t>(around_.role.self_id);
    punch.to = to_id;
    punch.reply = reply;
    if (budget_.spend(to)) {
        around_.socket.send_to(to, punch_packet(punch).buf);
    }
}

void PeerPaths::handle_punch(const Address& from, const PunchPacket& punch, double t) {
    const std::uint8_t from_id = punch.from;
    if (around_.role.self_id < 0 || punch.key != around_.role.session_key ||
        punch.to != around_.role.self_id || from_id == kHostId || from_id == around_.role.self_id) {
        return;
    }
    // The key is every member's: only the machines the host listed for a player speak for it.
    const Player* player = around_.lobby.player(from_id);
    if (!player || !from_an_endpoint(player->endpoints, from) || !seals_.contains(from_id)) {
        return;
    }
    budget_.answered(from);
    Punch& p = punches_[from_id];
    // The first address heard from in a round becomes the link's address. Later ones do not move
    // it, but are kept as alternatives once a connection exists.
    if (!p.heard) {
        p.addr = from;
    }
    if (Conn* peer = around_.links.peer_conn(from_id)) {
        const bool known =
            peer->addr == from || std::find(peer->alt_addrs.begin(), peer->alt_addrs.end(), from) !=
                                      peer->alt_addrs.end();
        if (!known && peer->alt_addrs.size() < kMaxAltAddrs) {
            peer->alt_addrs.push_back(from);
        }
    }
    p.heard = true;
    // At most one answer per peer in 50 ms, however many of its endpoints reach this machine at
    // once.
    if (t - p.last_reply > kReplyGap) {
        send_punch(from, from_id, true);
        p.last_reply = t;
    }
    // A plain probe shows only that the peer's packets arrive here. A reply shows that the peer
    // has heard this machine too, so only that makes a link. One that already stands, direct or
    // relayed, is left as it is.
    if (!punch.reply || p.linked) {
        return;
    }
    linked(from_id, around_.clock());
}

void PeerPaths::linked(std::uint8_t id, double t) {
    Punch& p = punches_[id];
    p.linked = true;
    p.gave_up = false;
    p.linked_at = t;
    if (Conn* peer = around_.links.peer_conn(id)) {
        peer->addr = p.addr;
        // give_up_direct sets this key for a relayed link; a direct one goes without it.
        peer->link_key = 0;
    } else {
        add_peer_link(p.addr, id, t);
    }
    log_message(LogLevel::info, "Online: direct link to player %u at %s", id,
                p.addr.to_string().c_str());
    report_link(id, true, false);
    around_.events.push_back(event_of(Event::link_changed, id));
}

void PeerPaths::give_up_direct(std::uint8_t id, Punch& p, double t) {
    p.gave_up = true;
    // With no relay server no connection is made and nothing is reported as linked, so the host
    // goes on forwarding. tick tries again once kRetryAfter has passed since the round began.
    if (!around_.relay.set()) {
        log_message(LogLevel::info, "Online: no direct link to player %u; relayed through the host",
                    id);
        around_.events.push_back(event_of(Event::link_changed, id));
        return;
    }
    const auto self = static_cast<std::uint8_t>(around_.role.self_id);
    const std::uint64_t key = pair_key(around_.role.session_key, self, id);
    around_.relay_client.bind(key, around_.role.session_key, self, id);
    Conn& conn = add_peer_link(around_.relay, id, t);
    conn.link_key = key;
    p.linked = true;
    // Dated back past kLinkedProbing, so that tick stops probing at once: the direct attempt is
    // over, and the relay needs no punches.
    p.linked_at = t - 10000;
    report_link(id, true, true);
    log_message(LogLevel::info, "Online: no direct link to player %u; through the relay server",
                id);
    around_.events.push_back(event_of(Event::link_changed, id));
}

void PeerPaths::tick(double t) {
    if (around_.role.hosting || around_.role.self_id < 0) {
        return;
    }
    // Nothing below changes the roster, so it is read in place rather than copied every poll.
    for (const Player& other : around_.lobby.roster()) {
        if (other.id == kHostId || other.id == around_.role.self_id || other.endpoints.empty() ||
            !seals_.contains(other.id)) {
            continue;
        }
        Punch& p = punches_[other.id];
        if (p.linked && t - p.linked_at > kLinkedProbing) {
            continue;
        }
        // A connection already exists though this round has not linked; going on could end in
        // give_up_direct adding a second one for the same player.
        if (!p.linked && around_.links.peer_conn(other.id)) {
            continue;
        }
        if (p.started == 0) {
            p.started = t;
        }
        // A round begun at 1000 gives up after 7000 and, if still without a link, starts over at
        // 31000. The fresh Punch also forgets the address heard, so the new round may settle on
        // another.
        if (p.gave_up) {
            if (t - p.started < kRetryAfter) {
                continue;
            }
            p = Punch{};
            p.started = t;
        }
        if (!p.linked && t - p.started > kDirectWindow) {
            give_up_direct(other.id, p, t);
            continue;
        }
        if (t - p.last_probe >= kProbeInterval) {
            p.last_probe = t;
            // Passed on as the reply mark, so once the peer has been heard each regular probe also
            // serves as an answer, even if the direct answer was lost.
            const bool heard = p.heard;
            const std::uint8_t id = other.id;
            punch_endpoints(other.endpoints, [&](const Address& to) { send_punch(to, id, heard); });
        }
    }
}

// The host stops forwarding car states between two clients once both have reported their link, and
// a relayed link counts as one as well.
void PeerPaths::report_link(std::uint8_t id, bool linked, bool via_relay) {
    Conn* host = around_.links.host_conn();
    if (around_.role.hosting || !host) {
        return;
    }
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::link_report));
    w.u8_(id);
    w.u8_(linked ? 1 : 0);
    w.u8_(via_relay ? 1 : 0);
    around_.links.send_reliable(*host, w);
}

void PeerPaths::link_lost(std::uint8_t id, const std::string& reason) {
    log_message(LogLevel::info, "Online: direct link to player %d lost (%s)", id, reason.c_str());
    Punch& p = punches_[id];
    p = Punch{};
    // Marking the fresh round as given up makes tick wait out the rest of kRetryAfter instead of
    // probing at once.
    p.gave_up = true;
    p.started = around_.clock() - kLostLinkRetry;
    report_link(id, false, false);
    around_.events.push_back(event_of(Event::link_changed, id));
}

// Drops links, progress and seals together for players who left the roster. The host's own
// connection is no peer link and stays. A player listed again under the same id needs a new key
// before tick will probe it.
void PeerPaths::forget_unlisted() {
    const auto listed = [this](int id) {
        return around_.lobby.player(static_cast<std::uint8_t>(id));
    };
    std::erase_if(around_.links.all(),
                  [&](const auto& c) { return c->peer && !listed(c->player); });
    std::erase_if(punches_, [&](const auto& entry) { return !listed(entry.first); });
    std::erase_if(seals_, [&](const auto& entry) { return !listed(entry.first); });
}

}  // namespace trov::net
