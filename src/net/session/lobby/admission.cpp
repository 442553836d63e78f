#include "net/session/lobby/admission.h"

#include <algorithm>
#include <cstdio>

#include "core/log/log.h"
#include "core/text/outside_text.h"
#include "core/text/utf8.h"
#include "net/session/links/link_keys.h"
#include "net/session/links/messages.h"

namespace trov::net {
namespace {

constexpr double kRefusalDelay = 3000;
constexpr std::size_t kHelloEndpoints = 4;
constexpr std::uint8_t kHighestClientId = 15;

GameVersion version_or_zero(const std::string& text) {
    const auto parsed = parse_game_version(text);
    return parsed ? *parsed : GameVersion{};
}

/// A disc's description as a peer gives it, for the log and the refusal it may get back.
constexpr std::size_t kMaxDiscText = 127;

/// The endpoints a hello names, after those the host already knows, without repeats. A hello
/// names at most four: one that says it names more is no hello this game sends, and is refused
/// before anything after the count is read.
void add_endpoints(Reader& reader, std::vector<std::string>& endpoints) {
    const std::uint8_t n = reader.u8_();
    if (n > kHelloEndpoints) {
        reader.ok = false;
        return;
    }
    for (std::uint8_t i = 0; i < n; ++i) {
        const std::string endpoint = std::string(utf8::cut(reader.str(), kMaxRosterText));
        const bool known =
            std::find(endpoints.begin(), endpoints.end(), endpoint) != endpoints.end();
        if (!known && !endpoint.empty() && endpoints.size() < kMaxEndpoints) {
            endpoints.push_back(endpoint);
        }
    }
}

Writer peer_key_msg(int player, const LinkKey& key) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::peer_key));
    w.u8_(static_cast<std::uint8_t>(player));
    w.bytes(key);
    return w;
}

}  // namespace

Admission::Admission(const Surroundings& s) : around_(s) {}

Writer Admission::hello_msg(const std::string& name, const std::string& car, std::uint8_t paint,
                            const std::vector<std::string>& endpoints) const {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::hello));
    w.u16_(kSessionProtocol);
    w.str(name);
    w.str(car);
    w.u8_(paint);
    w.str(this_game_version().to_string());
    put_endpoints(w, endpoints, kHelloEndpoints);
    w.u8_(1);  // this program wears tyres
    w.str(disc_.game_id);
    w.str(disc_.description);
    return w;
}

void Admission::handle_hello(Conn& conn, Reader& reader) {
    const std::uint16_t protocol = reader.u16_();
    Player entry;
    entry.name = std::string(utf8::cut(outside_text(reader.str()), kMaxRosterText));
    entry.car = std::string(utf8::cut(outside_text(reader.str()), kMaxRosterText));
    entry.paint = reader.u8_();
    const std::string version_text = reader.str();

    entry.endpoints = {std::string(utf8::cut(conn.addr.to_string(), kMaxRosterText))};
    if (conn.join_key != 0) {
        if (const auto* endpoints = around_.relay_client.joiner_endpoints(conn.join_key)) {
            entry.endpoints = *endpoints;
        }
        if (conn.link_key == 0) {
            around_.relay_client.unbind(conn.join_key);
        }
    }
    add_endpoints(reader, entry.endpoints);
    entry.supports_wear = reader.remaining() > 0 && (reader.u8_() & 1) != 0;
    OnlineDisc joiner_disc;
    if (reader.remaining() > 0) {
        joiner_disc.game_id = reader.str();
        joiner_disc.description = std::string(utf8::cut(outside_text(reader.str()), kMaxDiscText));
    }

    const std::string reason = refusal_reason(conn, protocol, version_text, joiner_disc, reader.ok);
    if (!reason.empty()) {
        refuse(conn, reason, reader.ok);
        return;
    }
    accept(conn, std::move(entry), version_text);
}

void Admission::refuse(Conn& conn, const std::string& reason, bool readable) {
    const double now = around_.clock();
    around_.noise.refused(conn.addr, reason, now);
    Writer refusal;
    refusal.u8_(static_cast<std::uint8_t>(Msg::refusal));
    refusal.str(reason);
    around_.links.send_reliable(conn, refusal);
    // A hello that cannot be read comes from no game: it hears why once, and its link goes at the
    // next poll. An honest one that may not join has the usual while to hear it, while there is
    // room for links that wait to carry refusals.
    const bool wait = readable && around_.links.doorway().room_to_refuse(conn.addr, conn.link_key);
    conn.close_at = wait ? now + kRefusalDelay : now;
}

std::string Admission::refusal_reason(const Conn& conn, std::uint16_t protocol,
                                      const std::string& version_text,
                                      const OnlineDisc& joiner_disc, bool readable) const {
    const GameVersion version = version_or_zero(version_text);
    if (!readable) {
        return "malformed hello";
    }
    if (protocol != kSessionProtocol) {
        return protocol_mismatch(protocol);
    }
    if (!around_.relay.set() && compare_core(version, this_game_version()) != 0) {
        return version_mismatch(version, this_game_version());
    }
    if (joiner_disc.game_id != disc_.game_id) {
        return disc_mismatch(disc_, joiner_disc);
    }
    const std::string limit =
        seats_.refusal(conn, relayed_origin(conn), around_.links, around_.clock());
    if (!limit.empty()) {
        return limit;
    }
    if (around_.lobby.phase() != Lobby::kInLobby) {
        return "a race is running";
    }
    if (around_.lobby.full()) {
        return "the session is full";
    }
    return {};
}

void Admission::accept(Conn& conn, Player entry, const std::string& version_text) {
    const std::string own_version = this_game_version().to_string();
    if (version_text != own_version) {
        log_message(LogLevel::warning, "Online: %s runs version %s (host %s)", entry.name.c_str(),
                    outside_text(version_text).c_str(), own_version.c_str());
    }
    const std::uint8_t id = around_.lobby.admit(std::move(entry));
    conn.player = id;
    seats_.seated(conn, relayed_origin(conn), around_.links);

    Writer welcome;
    welcome.u8_(static_cast<std::uint8_t>(Msg::welcome));
    welcome.u8_(id);
    welcome.u64_(around_.role.session_key);
    welcome.str(own_version);
    around_.links.send_reliable(conn, welcome);
    around_.links.send_reliable(conn, around_.lobby.settings_msg());
    introduce(conn);
    around_.records.send_all(conn);
    log_message(LogLevel::info, "Online: %s joined from %s as player %u",
                around_.lobby.player(id)->name.c_str(), conn.addr.to_string().c_str(), id);
}

void Admission::introduce(Conn& conn) {
    for (const auto& other : around_.links.all()) {
        if (other.get() == &conn || !around_.links.is_client_link(*other)) {
            continue;
        }
        LinkKey key = random_link_key();
        around_.links.send_reliable(*other, peer_key_msg(conn.player, key));
        around_.links.send_reliable(conn, peer_key_msg(other->player, key));
        wipe(key);
    }
}

std::optional<Address> Admission::relayed_origin(const Conn& conn) const {
    if (conn.link_key == 0) {
        return std::nullopt;
    }
    const std::optional<Address> origin = around_.relay_client.joiner_origin(conn.link_key);
    // A server on this machine's loopback that saw a joiner on its own loopback saw a copy of the
    // game on this machine, which is not limited, as it is not when it comes directly.
    if (origin && is_loopback(*origin) && is_loopback(around_.relay)) {
        return std::nullopt;
    }
    return origin;
}

void Admission::bar(std::uint8_t id) {
    // A client through the relay server is barred by where the server saw it join from, never by
    // the server's own address, which would bar everyone through it.
    const Conn* conn = around_.links.client_conn(id);
    if (!conn) {
        return;
    }
    if (const std::optional<Address> subscriber = seats_.subscriber(*conn)) {
        seats_.bar(*subscriber, around_.clock());
    }
}

void Admission::clear() {
    welcomed_ = false;
    seats_.clear();
}

std::optional<std::string> Admission::handle_welcome(Reader& reader) {
    const std::uint8_t id = reader.u8_();
    const std::uint64_t key = reader.u64_();
    // A second welcome, or one naming an id no host gives, is not the host speaking.
    if (!reader.ok || welcomed_ || id < 1 || id > kHighestClientId) {
        return std::nullopt;
    }
    GameVersion host_version;
    if (reader.remaining() > 0) {
        const std::string text = reader.str();
        if (reader.ok) {
            host_version = version_or_zero(text);
        }
    }
    around_.role.self_id = id;
    around_.role.session_key = key;
    welcomed_ = true;
    if (!around_.relay.set() && compare_core(host_version, this_game_version()) != 0) {
        const std::string text = version_mismatch(this_game_version(), host_version);
        log_message(LogLevel::warning, "Online: %s", text.c_str());
        return text;
    }
    around_.records.announce_own();
    around_.events.push_back(event_of(Event::joined));
    log_message(LogLevel::info, "Online: joined as player %d", around_.role.self_id);
    return std::nullopt;
}

std::optional<std::string> refusal_text(Reader& reader) {
    std::string text = outside_text(reader.str());
    if (!reader.ok) {
        return std::nullopt;
    }
    unsigned protocol = 0;
    unsigned host = 0;
    if (std::sscanf(text.c_str(), "different game version (protocol %u, host %u)", &protocol,
                    &host) == 2 &&
        host <= 5) {
        text = "the host has an older version of the game (online protocol " +
               std::to_string(host) + ", yours " + std::to_string(kSessionProtocol) +
               "): the host needs to update";
    }
    log_message(LogLevel::warning, "Online: the host refused: %s", text.c_str());
    return text;
}

std::string kick_text(Reader& reader) {
    std::string text = outside_text(reader.str());
    return text.empty() ? "removed by the host" : text;
}

}  // namespace trov::net
