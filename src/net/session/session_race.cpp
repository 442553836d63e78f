#include "net/session/session.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/log.h"

// A race: loading with its grid, the common start, car states every step, CPU cars, finishes,
// retirements, contacts, reports of suspicious driving, and the way back to the lobby.

namespace trov::net {
namespace {

constexpr float kMaxImpulse = 60000;
constexpr std::size_t kMaxFlagRecords = 50;
constexpr std::size_t kMaxGridIds = 32;
constexpr int kMaxLaps = 99;

}  // namespace

void Session::load() {
    if (!role_.hosting) {
        return;
    }
    if (!relay_.set() || !registered_ || relay_links_needed() <= 0) {
        start_load();
        return;
    }
    if (wait_.waiting) {
        return;
    }
    wait_ = {true, 0, -1};
    wait_start_ = now();
    links_requested_ = 0;
    last_slot_request_ = 0;
    last_slot_answer_ = 0;
    lobby_.changed();
    log_message(LogLevel::info, "Online: asking the relay server for %d link slots",
                relay_links_needed());
}

void Session::cancel_start() {
    if (!role_.hosting || !wait_.waiting) {
        return;
    }
    end_wait();
    release_slots();
}

void Session::enter_phase(int phase) {
    lobby_.enter_phase(phase);
    remotes_.clear();
    race_start_ = 0;
}

void Session::start_load() {
    enter_phase(1);
    const std::size_t cpus = lobby_.settings().cpu_cars.size();
    const std::size_t ahead = std::min<std::size_t>(cpus, lobby_.settings().cpu_ahead);
    grid_.clear();
    for (std::size_t i = 0; i < ahead; ++i) {
        grid_.push_back(static_cast<std::uint8_t>(kFirstCpuId + i));
    }
    for (const Player& p : lobby_.roster()) {
        grid_.push_back(p.id);
    }
    for (std::size_t i = ahead; i < cpus; ++i) {
        grid_.push_back(static_cast<std::uint8_t>(kFirstCpuId + i));
    }
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::load));
    w.str(lobby_.settings().course);
    w.u8_(static_cast<std::uint8_t>(lobby_.settings().laps));
    w.u8_(static_cast<std::uint8_t>(grid_.size()));
    w.bytes(grid_);
    links_.to_every_client(w);
    lobby_.changed();
    Event event;
    event.kind = Event::load;
    event.detail = lobby_.settings().course;
    event.laps = lobby_.settings().laps;
    event.data = grid_;
    push(std::move(event));
}

void Session::handle_load(Reader& reader) {
    const std::string course = reader.str();
    const std::uint8_t laps = reader.u8_();
    const std::uint8_t count = reader.u8_();
    const ByteSpan ids = reader.bytes(count);
    if (!reader.ok) {
        return;
    }
    // A grid that leaves this player out, repeats a car or holds more than a race can is no race
    // a host starts.
    const std::set<std::uint8_t> distinct(ids.begin(), ids.end());
    const bool ours =
        role_.self_id >= 0 && distinct.contains(static_cast<std::uint8_t>(role_.self_id));
    if (distinct.size() != ids.size() || ids.size() > kMaxGridIds || !ours || laps < 1 ||
        laps > kMaxLaps) {
        return;
    }
    lobby_.follow_load(course, laps);
    grid_ = to_bytes(ids);
    remotes_.clear();
    Event event;
    event.kind = Event::load;
    event.detail = course;
    event.laps = laps;
    event.data = grid_;
    push(std::move(event));
}

void Session::loaded() {
    if (role_.hosting) {
        lobby_.set_loaded();
        return;
    }
    if (Conn* host = links_.host_conn()) {
        Writer w;
        w.u8_(static_cast<std::uint8_t>(Msg::loaded));
        links_.send_reliable(*host, w);
    }
}

void Session::go(std::uint32_t delay_ms) {
    if (!role_.hosting) {
        return;
    }
    lobby_.follow_go();
    race_start_ = now() + delay_ms;
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::go));
    w.f64_(race_start_);
    links_.to_every_client(w);
    Event event;
    event.kind = Event::go;
    event.start = race_start_;
    push(std::move(event));
}

void Session::handle_go(Reader& reader) {
    const double start = reader.f64_();
    if (!reader.ok) {
        return;
    }
    race_start_ = start;
    lobby_.follow_go();
    Event event;
    event.kind = Event::go;
    event.start = race_start_ms();
    push(std::move(event));
}

void Session::back_to_lobby_state() {
    enter_phase(0);
    Event event;
    event.kind = Event::back_to_lobby;
    push(std::move(event));
}

void Session::lobby() {
    if (!role_.hosting) {
        return;
    }
    if (slots_held_) {
        release_slots();
        slots_held_ = false;
    }
    lobby_.unready_all();
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::back_to_lobby));
    links_.to_every_client(w);
    lobby_.changed();
    back_to_lobby_state();
}

void Session::handle_back_to_lobby() {
    back_to_lobby_state();
}

void Session::send_state(const CarSnapshot& snapshot) {
    if (!socket_.is_open() || role_.self_id < 0) {
        return;
    }
    CarSnapshot own = snapshot;
    own.player = static_cast<std::uint8_t>(role_.self_id);
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::car_state));
    write_snapshot(w, own);
    for (const auto& conn : links_.all()) {
        if (conn->close_at == 0 && (!role_.hosting || conn->player >= 0)) {
            links_.send_unreliable(*conn, w);
        }
    }
}

void Session::send_cpu_state(const CarSnapshot& snapshot) {
    if (!role_.hosting || !is_cpu_id(snapshot.player)) {
        return;
    }
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::car_state));
    write_snapshot(w, snapshot);
    for (const auto& conn : links_.all()) {
        if (links_.is_client_link(*conn)) {
            links_.send_unreliable(*conn, w);
        }
    }
}

void Session::handle_state(Conn& conn, Reader& reader, double time) {
    CarSnapshot snapshot;
    if (!read_snapshot(reader, snapshot)) {
        return;
    }
    if (role_.hosting) {
        if (conn.player < 0) {
            return;
        }
        const auto sender = static_cast<std::uint8_t>(conn.player);
        snapshot.player = sender;
        Writer w;
        w.u8_(static_cast<std::uint8_t>(Msg::car_state));
        write_snapshot(w, snapshot);
        for (const auto& other : links_.all()) {
            if (other.get() == &conn || other->player < 0 || other->close_at > 0) {
                continue;
            }
            const auto b = static_cast<std::uint8_t>(other->player);
            if (linked_pairs_.contains({sender, b}) && linked_pairs_.contains({b, sender})) {
                continue;
            }
            links_.send_unreliable(*other, w);
        }
    } else if (conn.peer) {
        snapshot.player = static_cast<std::uint8_t>(conn.player);
    } else if (snapshot.player == role_.self_id) {
        return;
    }
    store_state(snapshot, time);
}

void Session::store_state(const CarSnapshot& snapshot, double time) {
    Remote& entry = remotes_[snapshot.player];
    if (entry.count != 0 && snapshot.sequence <= entry.snapshot.sequence) {
        return;
    }
    entry.snapshot = snapshot;
    entry.time = time;
    ++entry.count;
}

void Session::send_finish(double total, double best_lap) {
    if (!socket_.is_open() || role_.self_id < 0) {
        return;
    }
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::finish));
    w.u8_(static_cast<std::uint8_t>(role_.self_id));
    w.f64_(total);
    w.f64_(best_lap);
    links_.to_every_client(w);
}

void Session::send_cpu_finish(std::uint8_t id, double total, double best_lap) {
    if (!role_.hosting || !is_cpu_id(id)) {
        return;
    }
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::finish));
    w.u8_(id);
    w.f64_(total);
    w.f64_(best_lap);
    links_.to_every_client(w);
}

void Session::handle_finish(Conn& conn, Reader& reader) {
    const std::uint8_t id = reader.u8_();
    const double total = reader.f64_();
    const double best_lap = reader.f64_();
    // A cut finish would be a finish in no time at all.
    if (!reader.ok) {
        return;
    }
    Event event;
    event.kind = Event::finished;
    event.total = total;
    event.best_lap = best_lap;
    if (role_.hosting) {
        event.player = static_cast<std::uint8_t>(conn.player);
        Writer w;
        w.u8_(static_cast<std::uint8_t>(Msg::finish));
        w.u8_(event.player);
        w.f64_(total);
        w.f64_(best_lap);
        links_.broadcast_reliable(w, &conn);
    } else {
        event.player = id;
    }
    push(std::move(event));
}

void Session::retire() {
    if (!socket_.is_open() || role_.self_id < 0) {
        return;
    }
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::player_gone));
    w.u8_(static_cast<std::uint8_t>(role_.self_id));
    links_.to_every_client(w);
}

void Session::handle_player_gone(Conn& conn, Reader& reader) {
    Event event;
    event.kind = Event::player_left;
    if (role_.hosting) {
        event.player = static_cast<std::uint8_t>(conn.player);
        Writer w;
        w.u8_(static_cast<std::uint8_t>(Msg::player_gone));
        w.u8_(event.player);
        links_.broadcast_reliable(w, &conn);
    } else {
        event.player = reader.u8_();
        if (!reader.ok) {
            return;
        }
    }
    push(std::move(event));
}

void Session::send_contact(std::uint8_t other, const Event::Hit& hit, int cpu) {
    if (!socket_.is_open() || role_.self_id < 0 || other == role_.self_id) {
        return;
    }
    const int hitter = role_.hosting && is_cpu_id(cpu) ? cpu : role_.self_id;
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::contact));
    w.u8_(other);
    w.u8_(static_cast<std::uint8_t>(hitter));
    w.u32_(hit.step);
    w.f32_(hit.point_x);
    w.f32_(hit.point_z);
    w.f32_(hit.impulse_x);
    w.f32_(hit.impulse_z);
    Conn* target = nullptr;
    if (role_.hosting) {
        target = links_.client_conn(other);
    } else {
        target = links_.peer_conn(other);
        if (!target) {
            target = links_.host_conn();
        }
    }
    if (target) {
        links_.send_reliable(*target, w);
    }
}

void Session::handle_contact(Conn& conn, Reader& reader) {
    const std::uint8_t hit_car = reader.u8_();
    std::uint8_t hitter = reader.u8_();
    Event::Hit hit;
    hit.step = reader.u32_();
    hit.point_x = reader.f32_();
    hit.point_z = reader.f32_();
    hit.impulse_x = reader.f32_();
    hit.impulse_z = reader.f32_();
    if (!reader.ok) {
        return;
    }
    if (role_.hosting && conn.player < 0) {
        return;
    }
    if ((conn.peer || role_.hosting) && conn.player >= 0) {
        hitter = static_cast<std::uint8_t>(conn.player);
    }
    const bool ours = hit_car == role_.self_id || (role_.hosting && is_cpu_id(hit_car));
    if (ours) {
        const float length =
            std::sqrt(hit.impulse_x * hit.impulse_x + hit.impulse_z * hit.impulse_z);
        if (length > kMaxImpulse) {
            const float scale = kMaxImpulse / length;
            hit.impulse_x *= scale;
            hit.impulse_z *= scale;
        }
        Event event;
        event.kind = Event::contact;
        event.player = hitter;
        event.other = hit_car;
        event.hit = hit;
        push(std::move(event));
        return;
    }
    if (!role_.hosting) {
        return;
    }
    if (Conn* target = links_.client_conn(hit_car)) {
        Writer w;
        w.u8_(static_cast<std::uint8_t>(Msg::contact));
        w.u8_(hit_car);
        w.u8_(hitter);
        w.u32_(hit.step);
        w.f32_(hit.point_x);
        w.f32_(hit.point_z);
        w.f32_(hit.impulse_x);
        w.f32_(hit.impulse_z);
        links_.send_reliable(*target, w);
    }
}

void Session::report_flag(std::uint8_t player_id, FlagKind kind, float value) {
    if (!socket_.is_open()) {
        return;
    }
    if (role_.hosting) {
        if (player_id == kHostId) {
            return;
        }
        Event event;
        event.kind = Event::flag_report;
        event.player = player_id;
        event.flag = static_cast<std::uint8_t>(kind);
        event.value = value;
        event.reporter = kHostId;
        log_flag(event);
        push(std::move(event));
        return;
    }
    Conn* host = links_.host_conn();
    if (role_.self_id < 0 || player_id == role_.self_id || !host) {
        return;
    }
    Writer w;
    w.u8_(static_cast<std::uint8_t>(Msg::flag_report));
    w.u8_(player_id);
    w.u8_(static_cast<std::uint8_t>(kind));
    w.f32_(value);
    links_.send_reliable(*host, w);
}

void Session::handle_flag_report(Conn& conn, Reader& reader) {
    const std::uint8_t accused = reader.u8_();
    const std::uint8_t kind = reader.u8_();
    const float value = reader.f32_();
    if (!reader.ok || kind < 1 || kind > 5 || accused == conn.player) {
        return;
    }
    Event event;
    event.kind = Event::flag_report;
    event.player = accused;
    event.flag = kind;
    event.value = value;
    event.reporter = static_cast<std::uint8_t>(conn.player);
    log_flag(event);
    push(std::move(event));
}

void Session::log_flag(const Event& event) {
    const auto name_of = [this](std::uint8_t id) {
        const Player* p = lobby_.player(id);
        return p ? p->name : std::string();
    };
    for (const FlagRecord& record : flags_) {
        if (record.player == event.player && record.flag == event.flag &&
            record.reporter == event.reporter) {
            return;
        }
    }
    FlagRecord record{event.player, event.reporter,        event.flag,
                      event.value,  name_of(event.player), name_of(event.reporter)};
    log_message(LogLevel::warning, "Online: %s flagged by %s: %s (%.1f)",
                record.player_name.c_str(), record.reporter_name.c_str(),
                std::string(flag_text(static_cast<FlagKind>(event.flag))).c_str(),
                static_cast<double>(event.value));
    flags_.push_back(std::move(record));
    if (flags_.size() > kMaxFlagRecords) {
        flags_.erase(flags_.begin());
    }
}

}  // namespace trov::net
