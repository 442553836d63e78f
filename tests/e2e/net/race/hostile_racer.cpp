/*
 * Plays the joining side of a session over the link: the constructor queues the hello, and pump
 * answers the welcome with the car and the load with a loaded message. Those answers wait in the
 * outbox for the next pump or loose send. Incoming car states fill a map of the newest per car,
 * which step_now and state_of read.
 */
#include "tests/e2e/net/race/hostile_racer.h"

#include <algorithm>

#include "game/online/car/online_car.h"
#include "game/online/car/online_car_record.h"
#include "net/session/links/messages.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"
#include "tests/e2e/net/player/stranger_hello.h"

namespace trov::test {
namespace {

constexpr int kWaitMs = 5;
constexpr const char* kCar = "arden_coupe_99";

net::Writer message(net::Msg kind) {
    net::Writer w;
    w.u8_(static_cast<std::uint8_t>(kind));
    return w;
}

Bytes car_record() {
    game::OnlineCar car;
    car.label = kCar;
    net::Writer w = message(net::Msg::car_record);
    w.bytes(game::encode_online_car(car));
    return w.buf;
}

Bytes car_and_ready() {
    net::Writer w = message(net::Msg::car_and_ready);
    w.str(kCar);
    w.u8_(0);
    w.u8_(1);
    return w.buf;
}

}  // namespace

HostileRacer::HostileRacer(std::uint16_t host_port, const std::string& name) : peer_(host_port) {
    peer_.send(stranger_hello(name, kCar));
}

std::uint32_t HostileRacer::step_now() const {
    // States may be held before the go, so the start time gates the step; its value is not
    // otherwise used here.
    if (race_start_ <= 0) {
        return 0;
    }
    std::uint32_t newest = 0;
    for (const auto& [id, state] : states_) {
        newest = std::max(newest, state.sequence);
    }
    return newest;
}

// The pointer leads into the map, where a later pump may overwrite the state, so a caller that
// wants to keep it copies it.
const net::CarSnapshot* HostileRacer::state_of(std::uint8_t id) const {
    const auto found = states_.find(id);
    return found != states_.end() ? &found->second : nullptr;
}

void HostileRacer::send_state(const net::CarSnapshot& snapshot) {
    net::Writer w = message(net::Msg::car_state);
    net::write_snapshot(w, snapshot);
    peer_.send_loose(w.buf);
}

// Queued as reliable, so it leaves with the next pump or send_state. It needs the welcome first:
// an id_ of -1 would go out as 255.
void HostileRacer::send_contact(std::uint8_t hit_car, std::uint32_t step, float point_x,
                                float point_z, float impulse_x, float impulse_z) {
    net::Writer w = message(net::Msg::contact);
    w.u8_(hit_car);
    w.u8_(static_cast<std::uint8_t>(id_));
    w.u32_(step);
    w.f32_(point_x);
    w.f32_(point_z);
    w.f32_(impulse_x);
    w.f32_(impulse_z);
    peer_.send(w.buf);
}

void HostileRacer::send_finish(double total) {
    net::Writer w = message(net::Msg::finish);
    w.u8_(static_cast<std::uint8_t>(id_));
    w.f64_(total);
    w.f64_(total);
    peer_.send(w.buf);
}

void HostileRacer::pump() {
    const WirePeer::Heard heard = peer_.pump(kWaitMs);
    for (const Bytes& m : heard.reliable) {
        take_message(m);
    }
    for (const Bytes& m : heard.loose) {
        take_state(m);
    }
}

void HostileRacer::take_message(ByteSpan m) {
    if (m.empty()) {
        return;
    }
    net::Reader reader(m.subspan(1));
    switch (static_cast<net::Msg>(m[0])) {
    case net::Msg::welcome:
        // Only the first welcome counts, so a second cannot change the id or queue the car again.
        if (id_ < 0) {
            id_ = reader.u8_();
            peer_.send(car_record());
            peer_.send(car_and_ready());
        }
        return;
    case net::Msg::load:
        peer_.send(message(net::Msg::loaded).buf);
        return;
    case net::Msg::go:
        race_start_ = reader.f64_();
        return;
    default:
        return;
    }
}

void HostileRacer::take_state(ByteSpan m) {
    if (m.empty() || m[0] != static_cast<std::uint8_t>(net::Msg::car_state)) {
        return;
    }
    net::Reader reader(m.subspan(1));
    net::CarSnapshot snapshot;
    if (!net::read_snapshot(reader, snapshot)) {
        return;
    }
    const net::CarSnapshot* last = state_of(snapshot.player);
    // Loose states can come late or twice: with 120 held, 118 or another 120 is dropped, so a
    // car's sequence never goes back.
    if (last == nullptr || snapshot.sequence > last->sequence) {
        states_[snapshot.player] = snapshot;
    }
}

}  // namespace trov::test
