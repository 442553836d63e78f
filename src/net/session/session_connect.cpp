#include "net/session/session.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "net/relay/relay_codec.h"
#include "net/relay/session_codes.h"
#include "net/socket/address.h"

// Opening a session (hosting, joining by address or by code), accepting newcomers, punch packets
// "ZV3P" that open direct paths between machines behind routers, relay links where none opens,
// and losing links.

namespace trov::net {
namespace {

constexpr double kReplyGap = 50;
constexpr double kLinkedProbing = 2000;
constexpr double kRetryAfter = 30000;
constexpr double kDirectWindow = 6000;
constexpr double kProbeInterval = 100;
constexpr double kLostLinkRetry = 28000;
constexpr double kRefusalDelay = 3000;
constexpr std::size_t kMaxAltAddrs = 4;
constexpr std::size_t kMaxUnidentified = 16;

std::atomic<bool>& advertise_lan() {
    static std::atomic<bool> on{true};
    return on;
}

}  // namespace

void Session::set_advertise_lan(bool on) {
    advertise_lan() = on;
}

std::uint64_t Session::random_key() const {
    std::uint32_t draws[2] = {0, 0};
    if (FILE* device = std::fopen("/dev/urandom", "rb")) {
        if (std::fread(draws, sizeof draws, 1, device) != 1) {
            draws[0] = draws[1] = 0;
        }
        std::fclose(device);
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(draws[0]) << 32) | draws[1];
    return key ^ static_cast<std::uint64_t>(now());
}

void Session::collect_local_endpoints() {
    local_endpoints_.clear();
    if (!advertise_lan()) {
        return;
    }
    for (const std::string& address : local_addresses()) {
        local_endpoints_.push_back(address + ":" + std::to_string(socket_.local_port()));
    }
}

void Session::start_host(const std::string& name, const std::string& car, std::uint8_t paint) {
    role_.hosting = true;
    role_.self_id = kHostId;
    lobby_.start_host(name, car, paint);
}

bool Session::host(std::uint16_t port, const std::string& name, const std::string& car,
                   std::uint8_t paint, std::string* error) {
    close();
    relay_client_.forget_notice();
    if (!socket_.open(port, error)) {
        return false;
    }
    role_.session_key = random_key();
    start_host(name, car, paint);
    start_rx();
    log_message(LogLevel::info, "Online: hosting on UDP port %u", socket_.local_port());
    return true;
}

bool Session::host_via(const std::string& server, const std::string& name, const std::string& car,
                       std::uint8_t paint, std::string* error) {
    close();
    relay_client_.forget_notice();
    Address address;
    if (!resolve(server, kRelayPort, address, error) || !socket_.open_for(address, error)) {
        return false;
    }
    relay_ = address;
    role_.session_key = random_key();
    if (role_.session_key == 0) {
        role_.session_key = 1;
    }
    start_host(name, car, paint);
    collect_local_endpoints();
    relay_client_.begin_host(server);
    start_rx();
    log_message(LogLevel::info, "Online: hosting through %s", relay_.to_string().c_str());
    return true;
}

bool Session::join(const std::string& address_text, const std::string& name, const std::string& car,
                   std::uint8_t paint, std::string* error) {
    close();
    relay_client_.forget_notice();
    Address address;
    if (!resolve(address_text, kSessionPort, address, error) || !socket_.open_for(address, error)) {
        return false;
    }
    role_.hosting = false;
    role_.self_id = -1;
    collect_local_endpoints();
    Conn& conn = links_.add(address, kHostId, now());
    links_.send_reliable(conn, hello_msg(name, car, paint));
    start_rx();
    log_message(LogLevel::info, "Online: joining %s", address.to_string().c_str());
    return true;
}

bool Session::join_code(const std::string& server, const std::string& code_text,
                        const std::string& name, const std::string& car, std::uint8_t paint,
                        std::string* error) {
    close();
    relay_client_.forget_notice();
    const std::string code = normalize_code(code_text);
    if (!valid_code(code)) {
        if (error) {
            *error = "a session code is 8 letters and digits";
        }
        return false;
    }
    Address address;
    if (!resolve(server, kRelayPort, address, error) || !socket_.open_for(address, error)) {
        return false;
    }
    relay_ = address;
    role_.hosting = false;
    role_.self_id = -1;
    collect_local_endpoints();
    relay_client_.begin_join(server, code, hello_msg(name, car, paint).buf);
    start_rx();
    log_message(LogLevel::info, "Online: joining %s through %s", code.c_str(),
                relay_.to_string().c_str());
    return true;
}

Writer Session::hello_msg(const std::string& name, const std::string& car,
                          std::uint8_t paint) const {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::hello));
    w.u16_(kSessionProtocol);
    w.str(name);
    w.str(car);
    w.u8_(paint);
    w.str(this_game_version().to_string());
    put_endpoints(w, local_endpoints_, 4);
    w.u8_(1);  // this program wears tyres
    w.str(disc_.game_id);
    w.str(disc_.description);
    return w;
}

void Session::send_punch(const Address& to, std::uint8_t to_id, bool reply) {
    if (force_relay_ || role_.self_id < 0) {
        return;
    }
    PunchPacket punch;
    punch.key = role_.session_key;
    punch.from = static_cast<std::uint8_t>(role_.self_id);
    punch.to = to_id;
    punch.reply = reply;
    socket_.send_to(to, punch_packet(punch).buf);
}

void Session::handle_punch(const Address& from, ByteSpan bytes) {
    const std::optional<PunchPacket> punch = force_relay_ ? std::nullopt : read_punch(bytes);
    if (!punch) {
        return;
    }
    const double t = now();
    if (role_.hosting) {
        relay_client_.host_hears_punch(from, *punch, t);
        return;
    }
    if (punch->from == kHostId && punch->to == kJoinerId) {
        relay_client_.joiner_hears_punch(from, *punch, t);
        return;
    }
    const std::uint8_t from_id = punch->from;
    if (role_.self_id < 0 || punch->key != role_.session_key || punch->to != role_.self_id ||
        from_id == kHostId || from_id == role_.self_id || !lobby_.player(from_id)) {
        return;
    }
    Punch& p = punches_[from_id];
    if (!p.heard) {
        p.addr = from;
    }
    if (Conn* peer = links_.peer_conn(from_id)) {
        const bool known =
            peer->addr == from || std::find(peer->alt_addrs.begin(), peer->alt_addrs.end(), from) !=
                                      peer->alt_addrs.end();
        if (!known && peer->alt_addrs.size() < kMaxAltAddrs) {
            peer->alt_addrs.push_back(from);
        }
    }
    p.heard = true;
    if (t - p.last_reply > kReplyGap) {
        send_punch(from, from_id, true);
        p.last_reply = t;
    }
    if (!punch->reply || p.linked) {
        return;
    }
    handle_peer_punch(from, from_id, punch->reply);
}

void Session::handle_peer_punch(const Address&, std::uint8_t from_id, bool) {
    Punch& p = punches_[from_id];
    const double t = now();
    p.linked = true;
    p.gave_up = false;
    p.linked_at = t;
    if (Conn* peer = links_.peer_conn(from_id)) {
        peer->addr = p.addr;
        peer->link_key = 0;
    } else {
        links_.add(p.addr, from_id, t).peer = true;
    }
    log_message(LogLevel::info, "Online: direct link to player %u at %s", from_id,
                p.addr.to_string().c_str());
    report_link(from_id, true, false);
    Event event;
    event.kind = Event::link_changed;
    event.player = from_id;
    push(std::move(event));
}

void Session::give_up_direct(std::uint8_t id, Punch& p, double t) {
    p.gave_up = true;
    Event event;
    event.kind = Event::link_changed;
    event.player = id;
    if (!relay_.set()) {
        log_message(LogLevel::info, "Online: no direct link to player %u; relayed through the host",
                    id);
        push(std::move(event));
        return;
    }
    const auto self = static_cast<std::uint8_t>(role_.self_id);
    const std::uint64_t key = pair_key(role_.session_key, self, id);
    relay_client_.bind(key, role_.session_key, self, id);
    Conn& conn = links_.add(relay_, id, t);
    conn.peer = true;
    conn.link_key = key;
    p.linked = true;
    p.linked_at = t - 10000;
    report_link(id, true, true);
    log_message(LogLevel::info, "Online: no direct link to player %u; through the relay server",
                id);
    push(std::move(event));
}

void Session::punch(double t) {
    if (role_.hosting || role_.self_id < 0) {
        return;
    }
    for (const Player& other : std::vector<Player>(lobby_.roster())) {
        if (other.id == kHostId || other.id == role_.self_id || other.endpoints.empty()) {
            continue;
        }
        Punch& p = punches_[other.id];
        if (p.linked && t - p.linked_at > kLinkedProbing) {
            continue;
        }
        if (!p.linked && links_.peer_conn(other.id)) {
            continue;
        }
        if (p.started == 0) {
            p.started = t;
        }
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
            const bool heard = p.heard;
            const std::uint8_t id = other.id;
            punch_endpoints(other.endpoints, [&](const Address& to) { send_punch(to, id, heard); });
        }
    }
}

void Session::report_link(std::uint8_t id, bool linked, bool via_relay) {
    Conn* host = links_.host_conn();
    if (role_.hosting || !host) {
        return;
    }
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::link_report));
    w.u8_(id);
    w.u8_(linked ? 1 : 0);
    w.u8_(via_relay ? 1 : 0);
    links_.send_reliable(*host, w);
}

void Session::handle_link_report(Conn& conn, Reader& reader) {
    const std::uint8_t other = reader.u8_();
    const bool linked = reader.u8_() != 0;
    if (!reader.ok) {
        return;
    }
    const bool via_relay = reader.remaining() > 0 && reader.u8_() != 0;
    const std::pair pair{static_cast<std::uint8_t>(conn.player), other};
    if (linked) {
        linked_pairs_.insert(pair);
        if (via_relay) {
            relayed_pairs_.insert(pair);
        } else {
            relayed_pairs_.erase(pair);
        }
    } else {
        linked_pairs_.erase(pair);
        relayed_pairs_.erase(pair);
    }
}

bool Session::direct_pair(std::uint8_t a, std::uint8_t b) const {
    return linked_pairs_.contains({a, b}) || linked_pairs_.contains({b, a});
}

void Session::drop_client(int id, const std::string& address, const std::string& reason) {
    log_message(LogLevel::info, "Online: player %d (%s) left: %s", id, address.c_str(),
                reason.c_str());
    const auto player_id = static_cast<std::uint8_t>(id);
    lobby_.remove(player_id);
    race_.forget(player_id);
    records_.forget(player_id);
    std::erase_if(linked_pairs_, [&](const auto& p) { return p.first == id || p.second == id; });
    std::erase_if(relayed_pairs_, [&](const auto& p) { return p.first == id || p.second == id; });
    lobby_.changed();
    Writer gone;
    gone.u8_(static_cast<std::uint8_t>(Msg::player_gone));
    gone.u8_(player_id);
    links_.to_every_client(gone);
    transfers_.owner_gone(id);
    transfers_.drop_unnamed_offers();
    Event event;
    event.kind = Event::player_left;
    event.player = player_id;
    push(std::move(event));
}

void Session::drop(Conn* conn, const std::string& reason) {
    const auto found = std::find_if(links_.all().begin(), links_.all().end(),
                                    [conn](const auto& c) { return c.get() == conn; });
    if (found == links_.all().end()) {
        return;
    }
    const Conn gone = std::move(**found);
    links_.all().erase(found);
    if (role_.hosting || !gone.peer) {
        if (!role_.hosting) {
            log_message(LogLevel::info, "Online: disconnected (%s)", reason.c_str());
            end_session();
            Event event;
            event.kind = Event::disconnected;
            event.text = reason;
            push(std::move(event));
            return;
        }
        if (gone.player < 0) {
            return;
        }
        if (gone.kicked) {
            lobby_.release_reserved(gone.player);
        }
        drop_client(gone.player, gone.addr.to_string(), reason);
        return;
    }
    log_message(LogLevel::info, "Online: direct link to player %d lost (%s)", gone.player,
                reason.c_str());
    Punch& p = punches_[static_cast<std::uint8_t>(gone.player)];
    p = Punch{};
    p.gave_up = true;
    p.started = now() - kLostLinkRetry;
    report_link(static_cast<std::uint8_t>(gone.player), false, false);
    Event event;
    event.kind = Event::link_changed;
    event.player = static_cast<std::uint8_t>(gone.player);
    push(std::move(event));
}

}  // namespace trov::net
