#include "net/session/session.h"

#include <algorithm>
#include <cstdio>

#include "core/log.h"
#include "net/session/peer_text.h"

// The lobby: the message dispatch, hello and welcome, refusals and kicks, the roster, the race
// settings, each player's car and readiness, and the car records.

namespace trov::net {
namespace {

constexpr double kRosterRefresh = 2000;
constexpr double kKickDelay = 1500;
constexpr double kRefusalDelay = 3000;
constexpr std::size_t kHelloEndpoints = 4;
constexpr std::uint8_t kReadyBit = 0x01;
constexpr std::uint8_t kLoadedBit = 0x02;
constexpr std::size_t kCpuCarBytes = 18;
constexpr std::uint8_t kHighestClientId = 15;

bool host_acts_on(Msg kind) {
    switch (kind) {
    case Msg::car_and_ready:
    case Msg::loaded:
    case Msg::finish:
    case Msg::player_gone:
    case Msg::car_record:
    case Msg::package_request:
    case Msg::package_chunk:
    case Msg::package_error:
    case Msg::flag_report:
    case Msg::extra_record:
    case Msg::link_report:
        return true;
    default:
        return false;
    }
}

bool holds_record(const std::map<std::uint8_t, Bytes>& records, std::uint8_t id, ByteSpan record) {
    const auto kept = records.find(id);
    return kept != records.end() && std::ranges::equal(kept->second, record);
}

void write_player(Writer& w, const Player& p) {
    w.u8_(p.id);
    w.str(p.name);
    w.str(p.car);
    w.u8_(p.paint);
    std::uint8_t flags = p.ready ? kReadyBit : 0;
    if (p.loaded) {
        flags |= kLoadedBit;
    }
    w.u8_(flags);
    w.u16_(p.ping);
    put_endpoints(w, p.endpoints, kMaxEndpointsKept);
}

Player read_player(Reader& r) {
    Player p;
    p.id = r.u8_();
    p.name = peer_text(r.str());
    p.car = r.str();
    p.paint = r.u8_();
    const std::uint8_t flags = r.u8_();
    p.ready = (flags & kReadyBit) != 0;
    p.loaded = (flags & kLoadedBit) != 0;
    p.ping = r.u16_();
    p.endpoints = get_endpoints(r, kMaxEndpointsKept);
    return p;
}

std::string version_text_or_zero(const std::string& text, GameVersion& out) {
    const auto parsed = parse_game_version(text);
    out = parsed ? *parsed : GameVersion{};
    return text;
}

}  // namespace

void Session::handle(Conn& conn, ByteSpan message, double time) {
    if (message.empty() || conn.kicked) {
        return;
    }
    Reader reader(message);
    const auto kind = static_cast<Msg>(reader.u8_());
    switch (kind) {
    case Msg::car_state:
        handle_state(conn, reader, time);
        return;
    case Msg::ping:
        links_.handle_ping(conn, reader, time, now());
        return;
    case Msg::pong:
        if (links_.handle_pong(conn, reader, time) && role_.hosting && conn.player >= 0) {
            if (Player* p = player_mut(static_cast<std::uint8_t>(conn.player))) {
                p->ping = static_cast<std::uint16_t>(std::min(conn.rtt, 65535.0));
            }
        }
        return;
    case Msg::close:
        handle_close(conn);
        return;
    case Msg::contact:
        handle_contact(conn, reader);
        return;
    default:
        break;
    }
    if (conn.peer) {
        return;
    }
    if (role_.hosting) {
        handle_on_host(conn, kind, reader, time);
    } else {
        handle_on_client(conn, kind, reader, time);
    }
}

void Session::handle_on_host(Conn& conn, Msg kind, Reader& reader, double) {
    if (kind == Msg::hello) {
        if (conn.player < 0 && conn.close_at == 0) {
            handle_hello(conn, reader);
        }
        return;
    }
    if (conn.player < 0 || !player(static_cast<std::uint8_t>(conn.player)) || !host_acts_on(kind)) {
        return;
    }
    switch (kind) {
    case Msg::car_and_ready:
        handle_car_and_ready(conn, reader);
        return;
    case Msg::loaded:
        handle_loaded(conn);
        return;
    case Msg::finish:
        handle_finish(conn, reader);
        return;
    case Msg::player_gone:
        handle_player_gone(conn, reader);
        return;
    case Msg::car_record:
        handle_record(conn, reader, false);
        return;
    case Msg::extra_record:
        handle_record(conn, reader, true);
        return;
    case Msg::package_request:
        handle_package_request(conn, reader);
        return;
    case Msg::package_chunk:
        package_chunk(conn, reader);
        return;
    case Msg::package_error:
        handle_package_error(conn, reader);
        return;
    case Msg::flag_report:
        handle_flag_report(conn, reader);
        return;
    case Msg::link_report:
        handle_link_report(conn, reader);
        return;
    default:
        return;
    }
}

void Session::handle_on_client(Conn& conn, Msg kind, Reader& reader, double) {
    switch (kind) {
    case Msg::welcome:
        handle_welcome(reader);
        return;
    case Msg::refusal:
        handle_refusal_msg(reader);
        return;
    case Msg::roster:
        handle_roster(reader);
        return;
    case Msg::settings:
        handle_settings(reader);
        return;
    case Msg::load:
        handle_load(reader);
        return;
    case Msg::go:
        handle_go(reader);
        return;
    case Msg::finish:
        handle_finish(conn, reader);
        return;
    case Msg::back_to_lobby:
        handle_back_to_lobby();
        return;
    case Msg::player_gone:
        handle_player_gone(conn, reader);
        return;
    case Msg::car_record:
        handle_record(conn, reader, false);
        return;
    case Msg::extra_record:
        handle_record(conn, reader, true);
        return;
    case Msg::package_request:
        handle_package_request(conn, reader);
        return;
    case Msg::package_chunk:
        package_chunk(conn, reader);
        return;
    case Msg::package_error:
        handle_package_error(conn, reader);
        return;
    case Msg::kick:
        handle_kick(reader);
        return;
    default:
        return;
    }
}

void Session::handle_hello(Conn& conn, Reader& reader) {
    const std::uint16_t protocol = reader.u16_();
    Player entry;
    entry.name = cut_text(peer_text(reader.str()), kMaxRosterText);
    entry.car = cut_text(reader.str(), kMaxRosterText);
    entry.paint = reader.u8_();
    const std::string version_text = reader.str();

    entry.endpoints = {cut_text(conn.addr.to_string(), kMaxRosterText)};
    if (conn.join_key != 0) {
        if (const auto join = joins_.find(conn.join_key); join != joins_.end()) {
            entry.endpoints = join->second.endpoints;
        }
        if (conn.link_key == 0) {
            binds_.erase(conn.join_key);
        }
    }
    const std::uint8_t n = reader.u8_();
    for (std::uint8_t i = 0; i < std::min<std::uint8_t>(n, kHelloEndpoints); ++i) {
        const std::string endpoint = cut_text(reader.str(), kMaxRosterText);
        const bool known = std::find(entry.endpoints.begin(), entry.endpoints.end(), endpoint) !=
                           entry.endpoints.end();
        if (!known && !endpoint.empty() && entry.endpoints.size() < kMaxEndpointsKept) {
            entry.endpoints.push_back(endpoint);
        }
    }
    entry.supports_wear = reader.remaining() > 0 && (reader.u8_() & 1) != 0;
    OnlineDisc joiner_disc;
    if (reader.remaining() > 0) {
        joiner_disc.game_id = reader.str();
        joiner_disc.description = peer_text(reader.str());
    }
    GameVersion version;
    version_text_or_zero(version_text, version);

    std::string reason;
    if (!reader.ok) {
        reason = "malformed hello";
    } else if (protocol != kSessionProtocol) {
        reason = protocol_mismatch(protocol);
    } else if (!relay_.set() && compare_core(version, this_game_version()) != 0) {
        reason = version_mismatch(version, this_game_version());
    } else if (joiner_disc.game_id != disc_.game_id) {
        reason = disc_mismatch(disc_, joiner_disc);
    } else if (phase_ != 0) {
        reason = "a race is running";
    } else if (roster_.size() + reserved_ids_.size() >= kMaxPlayers) {
        reason = "the session is full";
    }
    if (!reason.empty()) {
        Writer refusal;
        refusal.u8_(static_cast<std::uint8_t>(Msg::refusal));
        refusal.str(reason);
        links_.send_reliable(conn, refusal);
        conn.close_at = now() + kRefusalDelay;
        return;
    }
    accept_hello(conn, std::move(entry), version_text);
}

void Session::accept_hello(Conn& conn, Player entry, const std::string& version_text) {
    const std::string own_version = this_game_version().to_string();
    if (version_text != own_version) {
        log_message(LogLevel::warning, "Online: %s runs version %s (host %s)", entry.name.c_str(),
                    peer_text(version_text).c_str(), own_version.c_str());
    }
    std::uint8_t id = 1;
    while (player(id) || reserved_ids_.contains(id)) {
        ++id;
    }
    conn.player = id;
    entry.id = id;
    if (entry.name.empty()) {
        entry.name = "Player " + std::to_string(id + 1);
    }
    roster_.push_back(entry);

    Writer welcome;
    welcome.u8_(static_cast<std::uint8_t>(Msg::welcome));
    welcome.u8_(id);
    welcome.u64_(role_.session_key);
    welcome.str(own_version);
    links_.send_reliable(conn, welcome);
    links_.send_reliable(conn, settings_msg());
    for (const auto& [car_id, bytes] : car_infos_) {
        send_car_info(&conn, car_id, bytes, false);
    }
    for (const auto& [car_id, bytes] : car_extras_) {
        send_car_info(&conn, car_id, bytes, true);
    }
    lobby_dirty_ = true;
    log_message(LogLevel::info, "Online: %s joined from %s as player %u", entry.name.c_str(),
                conn.addr.to_string().c_str(), id);
}

void Session::handle_welcome(Reader& reader) {
    const std::uint8_t id = reader.u8_();
    const std::uint64_t key = reader.u64_();
    // A second welcome, or one naming an id no host gives, is not the host speaking.
    if (!reader.ok || welcomed_ || id < 1 || id > kHighestClientId) {
        return;
    }
    GameVersion host_version;
    if (reader.remaining() > 0) {
        const std::string text = reader.str();
        if (reader.ok) {
            version_text_or_zero(text, host_version);
        }
    }
    role_.self_id = id;
    role_.session_key = key;
    welcomed_ = true;
    if (!relay_.set() && compare_core(host_version, this_game_version()) != 0) {
        const std::string text = version_mismatch(this_game_version(), host_version);
        log_message(LogLevel::warning, "Online: %s", text.c_str());
        close();
        Event event;
        event.kind = Event::refused;
        event.text = text;
        push(std::move(event));
        return;
    }
    if (!own_car_info_.empty()) {
        set_car_info(own_car_info_);
    }
    if (!own_car_extra_.empty()) {
        set_car_extra(own_car_extra_);
    }
    Event event;
    event.kind = Event::joined;
    push(std::move(event));
    log_message(LogLevel::info, "Online: joined as player %d", role_.self_id);
}

void Session::handle_refusal_msg(Reader& reader) {
    std::string text = peer_text(reader.str());
    if (!reader.ok) {
        return;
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
    end_session();
    Event event;
    event.kind = Event::refused;
    event.text = text;
    push(std::move(event));
}

void Session::handle_kick(Reader& reader) {
    std::string text = peer_text(reader.str());
    if (text.empty()) {
        text = "removed by the host";
    }
    end_session();
    Event event;
    event.kind = Event::refused;
    event.text = text;
    push(std::move(event));
}

Writer Session::roster_msg() const {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::roster));
    w.u8_(static_cast<std::uint8_t>(roster_.size()));
    for (const Player& p : roster_) {
        write_player(w, p);
    }
    w.u8_(wait_.waiting ? 1 : 0);
    w.u16_(static_cast<std::uint16_t>(std::clamp(wait_.position, 0, 65535)));
    w.u16_(wait_.seconds < 0 ? 0xFFFF
                             : static_cast<std::uint16_t>(std::min(wait_.seconds, 0xFFFE)));
    return w;
}

void Session::handle_roster(Reader& reader) {
    const std::uint8_t n = reader.u8_();
    std::vector<Player> players;
    for (std::uint8_t i = 0; i < n && reader.ok; ++i) {
        players.push_back(read_player(reader));
    }
    RelayWait wait;
    if (reader.remaining() >= 5) {
        wait.waiting = (reader.u8_() & 1) != 0;
        wait.position = reader.u16_();
        const std::uint16_t seconds = reader.u16_();
        wait.seconds = seconds == 0xFFFF ? -1 : seconds;
    }
    if (!reader.ok) {
        return;
    }
    wait_ = wait;
    roster_ = std::move(players);
    const auto listed = [this](int id) { return player(static_cast<std::uint8_t>(id)); };
    std::erase_if(links_.all(), [&](const auto& c) { return c->peer && !listed(c->player); });
    std::erase_if(punches_, [&](const auto& entry) { return !listed(entry.first); });
    forget_unlisted_records();
    Event event;
    event.kind = Event::lobby_changed;
    push(std::move(event));
}

void Session::forget_unlisted_records() {
    std::erase_if(car_infos_, [this](const auto& entry) {
        return !player(entry.first) && !is_cpu_id(entry.first);
    });
    std::erase_if(car_extras_, [this](const auto& entry) { return !player(entry.first); });
}

Writer Session::settings_msg() const {
    const Settings& s = settings_;
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::settings));
    w.str(s.course);
    w.u8_(static_cast<std::uint8_t>(s.laps));
    w.u8_(s.mods ? 1 : 0);
    w.u16_(s.ghost_ms);
    w.u8_(s.stock_only ? 1 : 0);
    w.u16_(s.max_ps);
    w.u8_(s.car_class);
    w.u8_(s.category);
    w.u8_(s.drive);
    w.u8_(s.aspiration);
    w.u16_(s.tires);
    w.u8_(s.tire_wear ? 1 : 0);
    w.u8_(s.stock_settings ? 1 : 0);
    w.u8_(s.cpu_ahead);
    w.u8_(static_cast<std::uint8_t>(s.cpu_cars.size()));
    for (const Settings::CpuCar& cpu : s.cpu_cars) {
        w.u8_(cpu.paint);
        w.u8_(cpu.skill);
        w.bytes(cpu.driver);
    }
    return w;
}

void Session::set_settings(const Settings& settings) {
    if (!role_.hosting) {
        return;
    }
    settings_ = settings;
    settings_.laps = std::clamp(settings_.laps, 1, 99);
    if (settings_.cpu_cars.size() > kMaxCpuCars) {
        settings_.cpu_cars.resize(kMaxCpuCars);
    }
    links_.to_every_client(settings_msg());
}

void Session::handle_settings(Reader& r) {
    Settings s;
    s.course = r.str();
    s.laps = r.u8_();
    s.mods = (r.u8_() & 1) != 0;
    s.ghost_ms = r.u16_();
    s.stock_only = (r.u8_() & 1) != 0;
    s.max_ps = r.u16_();
    if (r.remaining() >= 4) {
        s.car_class = r.u8_();
        s.category = r.u8_();
        s.drive = r.u8_();
        s.aspiration = r.u8_();
        if (r.remaining() >= 3) {
            s.tires = r.u16_();
            s.tire_wear = (r.u8_() & 1) != 0;
            if (r.remaining() >= 1) {
                s.stock_settings = (r.u8_() & 1) != 0;
                if (r.remaining() >= 2) {
                    s.cpu_ahead = r.u8_();
                    // Only as many cars as a race takes are read; a longer count reads as full.
                    const std::size_t n = std::min<std::size_t>(r.u8_(), kMaxCpuCars);
                    for (std::size_t i = 0; i < n && r.ok; ++i) {
                        Settings::CpuCar cpu;
                        cpu.paint = r.u8_();
                        cpu.skill = r.u8_();
                        const ByteSpan driver = r.bytes(cpu.driver.size());
                        std::copy(driver.begin(), driver.end(), cpu.driver.begin());
                        s.cpu_cars.push_back(cpu);
                    }
                }
            }
        }
    }
    if (!r.ok) {
        return;
    }
    s.cpu_ahead = static_cast<std::uint8_t>(std::min<std::size_t>(s.cpu_ahead, s.cpu_cars.size()));
    settings_ = std::move(s);
    Event event;
    event.kind = Event::settings_arrived;
    event.detail = settings_.course;
    event.laps = settings_.laps;
    push(std::move(event));
}

void Session::set_car(const std::string& label, std::uint8_t paint) {
    if (role_.hosting) {
        if (Player* own = player_mut(kHostId)) {
            own->car = label;
            own->paint = paint;
        }
        lobby_dirty_ = true;
        return;
    }
    bool ready = false;
    if (role_.self_id >= 0) {
        if (Player* own = player_mut(static_cast<std::uint8_t>(role_.self_id))) {
            own->car = label;
            own->paint = paint;
            ready = own->ready;
        }
    }
    if (Conn* host = links_.host_conn()) {
        Writer w;
        w.u8_(static_cast<std::uint8_t>(Msg::car_and_ready));
        w.str(label);
        w.u8_(paint);
        w.u8_(ready ? 1 : 0);
        links_.send_reliable(*host, w);
    }
}

void Session::set_ready(bool ready) {
    if (role_.hosting) {
        if (Player* own = player_mut(kHostId)) {
            own->ready = ready;
        }
        lobby_dirty_ = true;
        return;
    }
    Conn* host = links_.host_conn();
    Player* own =
        role_.self_id >= 0 ? player_mut(static_cast<std::uint8_t>(role_.self_id)) : nullptr;
    if (!host || !own) {
        return;
    }
    own->ready = ready;
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::car_and_ready));
    w.str(own->car);
    w.u8_(own->paint);
    w.u8_(ready ? 1 : 0);
    links_.send_reliable(*host, w);
}

bool Session::all_ready() const {
    if (!role_.hosting || roster_.size() < 2) {
        return false;
    }
    return std::all_of(roster_.begin(), roster_.end(),
                       [](const Player& p) { return p.id == kHostId || p.ready; });
}

void Session::handle_car_and_ready(Conn& conn, Reader& reader) {
    std::string car = cut_text(reader.str(), kMaxRosterText);
    const std::uint8_t paint = reader.u8_();
    const bool ready = reader.u8_() != 0;
    // A cut message would make the player ready on a car it never named.
    if (!reader.ok) {
        return;
    }
    Player* p = player_mut(static_cast<std::uint8_t>(conn.player));
    if (!p) {
        return;
    }
    p->car = std::move(car);
    p->paint = paint;
    p->ready = ready;
    lobby_dirty_ = true;
}

void Session::send_car_info(Conn* conn, std::uint8_t id, const Bytes& bytes, bool extra) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(extra ? Msg::extra_record : Msg::car_record));
    w.u8_(id);
    w.bytes(bytes);
    if (conn) {
        links_.send_reliable(*conn, w);
    } else {
        links_.to_every_client(w);
    }
}

void Session::announce_record(Bytes bytes, bool extra) {
    if (bytes.size() > (extra ? kMaxExtraRecord : kMaxCarRecord)) {
        return;
    }
    (extra ? own_car_extra_ : own_car_info_) = bytes;
    if (role_.self_id >= 0) {
        (extra ? car_extras_ : car_infos_)[static_cast<std::uint8_t>(role_.self_id)] = bytes;
    }
    if (role_.hosting) {
        send_car_info(nullptr, kHostId, bytes, extra);
        drop_unnamed_offers();
        Event event;
        event.kind = Event::car_changed;
        event.player = kHostId;
        push(std::move(event));
        return;
    }
    Conn* host = links_.host_conn();
    if (host && role_.self_id >= 0) {
        Writer w;
        w.u8_(static_cast<std::uint8_t>(extra ? Msg::extra_record : Msg::car_record));
        w.bytes(bytes);
        links_.send_reliable(*host, w);
    }
}

void Session::set_car_info(Bytes bytes) {
    announce_record(std::move(bytes), false);
}

void Session::set_car_extra(Bytes bytes) {
    announce_record(std::move(bytes), true);
}

void Session::set_cpu_car_info(int index, Bytes bytes) {
    if (!role_.hosting || index < 0 || index > static_cast<int>(kMaxCpuCars) - 1 ||
        bytes.size() > kMaxCarRecord) {
        return;
    }
    const auto id = static_cast<std::uint8_t>(kFirstCpuId + index);
    const auto found = car_infos_.find(id);
    if (found != car_infos_.end() && found->second == bytes) {
        return;
    }
    car_infos_[id] = bytes;
    send_car_info(nullptr, id, bytes, false);
}

const Bytes* Session::car_info(std::uint8_t id) const {
    const auto found = car_infos_.find(id);
    return found == car_infos_.end() ? nullptr : &found->second;
}

const Bytes* Session::car_extra(std::uint8_t id) const {
    const auto found = car_extras_.find(id);
    return found == car_extras_.end() ? nullptr : &found->second;
}

void Session::handle_record(Conn& conn, Reader& reader, bool extra) {
    const std::size_t limit = extra ? kMaxExtraRecord : kMaxCarRecord;
    auto& records = extra ? car_extras_ : car_infos_;
    std::uint8_t id = 0;
    if (role_.hosting) {
        id = static_cast<std::uint8_t>(conn.player);
    } else {
        id = reader.u8_();
    }
    const ByteSpan record = reader.rest();
    if (!reader.ok || record.size() > limit) {
        return;
    }
    if (role_.hosting) {
        // The field is fixed once loading starts, so a car changed then would race unchecked.
        if (phase_ != 0) {
            return;
        }
        // Readiness was given for the car as it was; a changed one has to be checked again.
        Player* p = player_mut(id);
        if (p && p->ready && !holds_record(records, id, record)) {
            p->ready = false;
            lobby_dirty_ = true;
        }
    }
    records[id] = to_bytes(record);
    if (role_.hosting) {
        send_car_info(nullptr, id, records[id], extra);
        drop_unnamed_offers();
    }
    Event event;
    event.kind = Event::car_changed;
    event.player = id;
    push(std::move(event));
}

void Session::kick(std::uint8_t id, const std::string& reason) {
    if (!role_.hosting || id == kHostId) {
        return;
    }
    for (const auto& conn : links_.all()) {
        if (conn->peer || conn->player != id) {
            continue;
        }
        Writer w;
        w.u8_(static_cast<std::uint8_t>(Msg::kick));
        w.str(reason);
        links_.send_reliable(*conn, w);
        conn->close_at = now() + kKickDelay;
        conn->kicked = true;
        reserved_ids_.insert(id);
        log_message(LogLevel::info, "Online: removed player %u (%s)", id, reason.c_str());
    }
    std::erase_if(roster_, [id](const Player& p) { return p.id == id; });
    lobby_dirty_ = true;
}

void Session::roster_refresh(double t) {
    const bool due = roster_.size() >= 2 && t - last_roster_send_ > kRosterRefresh;
    if (!lobby_dirty_ && !due) {
        return;
    }
    links_.to_every_client(roster_msg());
    if (lobby_dirty_) {
        Event event;
        event.kind = Event::lobby_changed;
        push(std::move(event));
    }
    lobby_dirty_ = false;
    last_roster_send_ = t;
}

}  // namespace trov::net
