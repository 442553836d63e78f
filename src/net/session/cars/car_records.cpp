/*
 * Keeps the latest car record and extra record by player id, with CPU cars under ids of their own,
 * and passes them between host and guests. A guest sends its record to the host, which stores it
 * under that connection's player and broadcasts it with the id; guests store what arrives. Each
 * machine also keeps its own two records apart from the maps, so that announce_own() can send them
 * again once an id is there.
 */
#include "net/session/cars/car_records.h"

#include <algorithm>

#include "net/session/links/messages.h"

namespace trov::net {
namespace {

bool holds_record(const std::map<std::uint8_t, Bytes>& records, std::uint8_t id, ByteSpan record) {
    const auto known = records.find(id);
    return known != records.end() && std::ranges::equal(known->second, record);
}

}  // namespace

CarRecords::CarRecords(Links& links, const Role& role, Lobby& lobby, Events& events)
    : links_(links), role_(role), lobby_(lobby), events_(events) {}

const Bytes* CarRecords::find(const std::map<std::uint8_t, Bytes>& records, std::uint8_t id) {
    const auto found = records.find(id);
    return found == records.end() ? nullptr : &found->second;
}

// A null conn sends to every link, otherwise only to the one given. The id is part of the message,
// as handle_record() expects on a guest.
void CarRecords::send(Conn* conn, std::uint8_t id, const Bytes& bytes, bool extra) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(extra ? Msg::extra_record : Msg::car_record));
    w.u8_(id);
    w.bytes(bytes);
    // Only a player's latest record matters, so one that changes faster than a link can take
    // it waits there once.
    if (conn) {
        links_.send_latest(*conn, w);
    } else {
        links_.broadcast_latest(w, nullptr);
    }
}

void CarRecords::send_all(Conn& conn) {
    for (const auto& [car_id, bytes] : infos_) {
        send(&conn, car_id, bytes, false);
    }
    for (const auto& [car_id, bytes] : extras_) {
        send(&conn, car_id, bytes, true);
    }
}

// A record above its size limit is refused before anything is stored, so the previous one stays.
// The result is true only when this machine hosts; a guest gets false even after sending.
bool CarRecords::announce(Bytes bytes, bool extra) {
    if (bytes.size() > (extra ? kMaxExtraRecord : kMaxCarRecord)) {
        return false;
    }
    (extra ? own_extra_ : own_info_) = bytes;
    // Without an id yet, the record is kept only as the own copy, and nothing goes to a host.
    if (role_.self_id >= 0) {
        (extra ? extras_ : infos_)[static_cast<std::uint8_t>(role_.self_id)] = bytes;
    }
    if (role_.hosting) {
        send(nullptr, kHostId, bytes, extra);
        events_.push_back(event_of(Event::car_changed, kHostId));
        return true;
    }
    Conn* host = links_.host_conn();
    if (host && role_.self_id >= 0) {
        Writer w;
        w.u8_(static_cast<std::uint8_t>(extra ? Msg::extra_record : Msg::car_record));
        // No id is written here, because the host takes it from the connection.
        w.bytes(bytes);
        links_.send_reliable(*host, w);
    }
    return false;
}

void CarRecords::announce_own() {
    if (!own_info_.empty()) {
        announce(own_info_, false);
    }
    if (!own_extra_.empty()) {
        announce(own_extra_, true);
    }
}

void CarRecords::set_cpu_car_info(int index, Bytes bytes) {
    if (!role_.hosting || index < 0 || index > static_cast<int>(kMaxCpuCars) - 1 ||
        bytes.size() > kMaxCarRecord) {
        return;
    }
    const auto id = static_cast<std::uint8_t>(kFirstCpuId + index);
    const auto found = infos_.find(id);
    // An unchanged record is not broadcast again, so repeated calls with the same car cost no
    // traffic.
    if (found != infos_.end() && found->second == bytes) {
        return;
    }
    infos_[id] = bytes;
    send(nullptr, id, bytes, false);
}

bool CarRecords::handle_record(const Conn& conn, Reader& reader, bool extra) {
    const std::size_t limit = extra ? kMaxExtraRecord : kMaxCarRecord;
    auto& records = extra ? extras_ : infos_;
    std::uint8_t id = 0;
    if (role_.hosting) {
        // The id comes from the connection and not from the message, so a guest can only replace
        // its own record.
        id = static_cast<std::uint8_t>(conn.player);
    } else {
        id = reader.u8_();
    }
    const ByteSpan record = reader.rest();
    if (!reader.ok || record.size() > limit) {
        return false;
    }
    if (role_.hosting) {
        // The field is fixed once loading starts, so a car changed then would race unchecked.
        if (lobby_.phase() != Lobby::kInLobby) {
            return false;
        }
        // Readiness was given for the car as it was; a changed one has to be checked again.
        Player* p = lobby_.player_mut(id);
        // Sending the same bytes again leaves the player ready; only a record that differs takes
        // it away. The comparison has to come before the new record is stored.
        if (p && p->ready && !holds_record(records, id, record)) {
            p->ready = false;
            lobby_.changed();
        }
    }
    records[id] = to_bytes(record);
    if (role_.hosting) {
        send(nullptr, id, records[id], extra);
    }
    events_.push_back(event_of(Event::car_changed, id));
    return role_.hosting;
}

void CarRecords::forget(std::uint8_t id) {
    infos_.erase(id);
    extras_.erase(id);
}

void CarRecords::forget_unlisted() {
    // CPU cars have no entry among the lobby's players, so their ids are kept explicitly. The
    // extra records below have no such exception.
    std::erase_if(infos_, [this](const auto& entry) {
        return !lobby_.player(entry.first) && !is_cpu_id(entry.first);
    });
    std::erase_if(extras_, [this](const auto& entry) { return !lobby_.player(entry.first); });
}

void CarRecords::clear() {
    infos_.clear();
    extras_.clear();
}

}  // namespace trov::net
