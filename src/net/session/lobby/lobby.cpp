/*
 * Keeps the roster, settings and phase, and carries changes between the host and its clients. On
 * the host many roster edits only set `dirty_`, and the next `refresh` sends one roster for all of
 * them and queues an event. Settings go out at once instead. A client edits its own entry and
 * reports it to the host, whose next roster replaces the client's whole copy.
 */
#include "net/session/lobby/lobby.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "core/text/outside_text.h"
#include "core/text/utf8.h"
#include "net/session/links/messages.h"

// The roster and the race settings, each player's car and readiness, and kicks.

namespace trov::net {
namespace {

constexpr double kRosterRefresh = 2000;
// In ms; leaves the kick message time to arrive before the link is due to close.
constexpr double kKickDelay = 1500;

}  // namespace

Lobby::Lobby(Links& links, const Role& role, Events& events)
    : links_(links), role_(role), events_(events) {}

// Null when no entry has the id. The pointer leads into `roster_`, so do not keep it across
// `admit`, `kick`, `remove` or a newly received roster.
const Player* Lobby::player(std::uint8_t id) const {
    for (const Player& p : roster_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

Player* Lobby::player_mut(std::uint8_t id) {
    return const_cast<Player*>(std::as_const(*this).player(id));
}

bool Lobby::all_ready() const {
    if (!role_.hosting || roster_.size() < 2) {
        return false;
    }
    // The host counts as ready whatever its own flag says.
    return std::all_of(roster_.begin(), roster_.end(),
                       [](const Player& p) { return p.id == kHostId || p.ready; });
}

void Lobby::start_host(const std::string& name, const std::string& car, std::uint8_t paint) {
    Player own;
    own.id = kHostId;
    own.name = name;
    own.car = car;
    own.paint = paint;
    own.supports_wear = true;
    roster_ = {own};
    phase_ = kInLobby;
}

void Lobby::clear() {
    roster_.clear();
    reserved_ids_.clear();
    phase_ = kInLobby;
}

// Does not set `dirty_`, so the cleared flags reach clients with the next change or periodic
// roster unless the caller also calls `changed`.
void Lobby::enter_phase(int phase) {
    phase_ = phase;
    for (Player& p : roster_) {
        p.loaded = false;
    }
}

void Lobby::follow_load(const std::string& course, int laps) {
    settings_.course = course;
    settings_.laps = laps;
    phase_ = kLoading;
}

void Lobby::send_car_and_ready(const std::string& car, std::uint8_t paint, bool ready) {
    Conn* host = links_.host_conn();
    if (!host) {
        return;
    }
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::car_and_ready));
    w.str(car);
    w.u8_(paint);
    w.u8_(ready ? 1 : 0);
    links_.send_reliable(*host, w);
}

void Lobby::set_car(const std::string& label, std::uint8_t paint) {
    if (role_.hosting) {
        if (Player* own = player_mut(kHostId)) {
            own->car = label;
            own->paint = paint;
        }
        dirty_ = true;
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
    // Sent even when this client has no roster entry yet, then as not ready. `set_ready` gives up
    // in that case, because it takes the car it must send from the entry.
    send_car_and_ready(label, paint, ready);
}

void Lobby::set_ready(bool ready) {
    if (role_.hosting) {
        if (Player* own = player_mut(kHostId)) {
            own->ready = ready;
        }
        dirty_ = true;
        return;
    }
    // An id of -1 must be ruled out before the cast, which would turn it into 255.
    Player* own =
        role_.self_id >= 0 ? player_mut(static_cast<std::uint8_t>(role_.self_id)) : nullptr;
    if (!links_.host_conn() || !own) {
        return;
    }
    own->ready = ready;
    send_car_and_ready(own->car, own->paint, ready);
}

void Lobby::set_loaded() {
    if (Player* own = player_mut(kHostId)) {
        own->loaded = true;
    }
    dirty_ = true;
}

void Lobby::set_settings(const Settings& settings) {
    if (!role_.hosting) {
        return;
    }
    settings_ = settings;
    // The lap count travels as one byte, which this range fits.
    settings_.laps = std::clamp(settings_.laps, 1, 99);
    if (settings_.cpu_cars.size() > kMaxCpuCars) {
        settings_.cpu_cars.resize(kMaxCpuCars);
    }
    links_.to_every_client(settings_msg());
}

void Lobby::unready_all() {
    for (Player& p : roster_) {
        p.ready = false;
    }
}

// Call only when `full` is false, since the search itself has no upper limit. With 0, 1 and 3 in
// the roster and 2 reserved, the newcomer gets 4 and, if nameless, becomes "Player 5".
std::uint8_t Lobby::admit(Player entry) {
    std::uint8_t id = 1;
    while (player(id) || reserved_ids_.contains(id)) {
        ++id;
    }
    entry.id = id;
    if (entry.name.empty()) {
        entry.name = "Player " + std::to_string(id + 1);
    }
    roster_.push_back(std::move(entry));
    dirty_ = true;
    return id;
}

bool Lobby::full() const {
    // A kicked player's seat still counts until `release_reserved` frees its id.
    return roster_.size() + reserved_ids_.size() >= kMaxPlayers;
}

void Lobby::kick(std::uint8_t id, const std::string& reason, double now) {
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
        conn->close_at = now + kKickDelay;
        conn->kicked = true;
        // Keeps `admit` from giving the id to a newcomer while the old link still carries it.
        // Without a matching link nothing is reserved and the id is free at once.
        reserved_ids_.insert(id);
        log_message(LogLevel::info, "Online: removed player %u (%s)", id, reason.c_str());
    }
    std::erase_if(roster_, [id](const Player& p) { return p.id == id; });
    dirty_ = true;
}

void Lobby::remove(std::uint8_t id) {
    std::erase_if(roster_, [&](const Player& p) { return p.id == id; });
    dirty_ = true;
}

void Lobby::refresh(double now, const RelayWait& wait) {
    // A host alone has nobody to repeat the roster to. A periodic repeat queues no event, and any
    // send restarts the interval.
    const bool due = roster_.size() >= 2 && now - last_roster_send_ > kRosterRefresh;
    if (!dirty_ && !due) {
        return;
    }
    links_.to_every_client(roster_msg(wait));
    if (dirty_) {
        events_.push_back(event_of(Event::lobby_changed));
    }
    dirty_ = false;
    last_roster_send_ = now;
}

void Lobby::handle_car_and_ready(const Conn& conn, Reader& reader) {
    std::string car = std::string(utf8::cut(outside_text(reader.str()), kMaxRosterText));
    const std::uint8_t paint = reader.u8_();
    const bool ready = reader.u8_() != 0;
    // A cut message would make the player ready on a car it never named.
    if (!reader.ok) {
        return;
    }
    // The sender is identified by its link, not by the message, so a client can change only its
    // own entry. A kicked player has no entry left, and its late messages are dropped.
    Player* p = player_mut(static_cast<std::uint8_t>(conn.player));
    if (!p) {
        return;
    }
    p->car = std::move(car);
    p->paint = paint;
    p->ready = ready;
    dirty_ = true;
}

void Lobby::handle_loaded(const Conn& conn) {
    if (Player* p = player_mut(static_cast<std::uint8_t>(conn.player))) {
        p->loaded = true;
        dirty_ = true;
    }
}

}  // namespace trov::net
