#include "tests/e2e/net/race/hostile_racer.h"

#include <netinet/in.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/online/car/online_car.h"
#include "game/online/car/online_car_record.h"
#include "net/session/links/messages.h"
#include "net/socket/clock.h"
#include "net/wire/game_version.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::test {
namespace {

constexpr int kWaitMs = 5;
constexpr std::size_t kMostInFlight = 32;
/// The secret this stranger draws for its link, which every packet either way ends with.
constexpr std::uint64_t kSecret = 0x6D616C6C6F7279;
constexpr const char* kCar = "arden_coupe_99";

net::Writer message(net::Msg kind) {
    net::Writer w;
    w.u8_(static_cast<std::uint8_t>(kind));
    return w;
}

Bytes hello(const std::string& name) {
    net::Writer w = message(net::Msg::hello);
    w.u16_(net::kSessionProtocol);
    w.str(name);
    w.str(kCar);
    w.u8_(0);
    w.str(net::this_game_version().to_string());
    w.u8_(0);
    w.u8_(1);
    w.str("zv3");
    w.str("a Duvaro 3 release");
    return w.buf;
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

net::Address loopback(std::uint16_t port) {
    const std::uint8_t address[4] = {127, 0, 0, 1};
    return net::Address::ipv4(address, port);
}

}  // namespace

HostileRacer::HostileRacer(std::uint16_t host_port, std::string name)
    : to_(loopback(host_port)), name_(std::move(name)) {
    socket_.setup(AF_INET, 0);
    send_reliable(hello(name_));
}

std::uint32_t HostileRacer::step_now() const {
    if (race_start_ <= 0) {
        return 0;
    }
    return static_cast<std::uint32_t>(std::max(0.0, (net::now_ms() - race_start_) * 60 / 1000));
}

const net::CarSnapshot* HostileRacer::state_of(std::uint8_t id) const {
    const auto found = states_.find(id);
    return found != states_.end() ? &found->second : nullptr;
}

void HostileRacer::send_reliable(Bytes message) {
    outbox_.emplace_back(next_seq_++, std::move(message));
}

void HostileRacer::send_state(const net::CarSnapshot& snapshot) {
    net::Writer w = message(net::Msg::car_state);
    net::write_snapshot(w, snapshot);
    flush(&w.buf);
}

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
    send_reliable(w.buf);
}

void HostileRacer::send_finish(double total) {
    net::Writer w = message(net::Msg::finish);
    w.u8_(static_cast<std::uint8_t>(id_));
    w.f64_(total);
    w.f64_(total);
    send_reliable(w.buf);
}

void HostileRacer::pump() {
    flush(nullptr);
    if (!socket_.wait_readable(kWaitMs)) {
        return;
    }
    std::vector<std::uint8_t> buffer(65535);
    net::Address from;
    while (const std::size_t size = socket_.recv_from(from, buffer.data(), buffer.size())) {
        take_packet(ByteSpan(buffer.data(), size));
    }
}

void HostileRacer::flush(const Bytes* unreliable) {
    net::Writer packet;
    packet.bytes(as_bytes(net::kPeerMagic));
    packet.u16_(net::kSessionProtocol);
    packet.u16_(expected_);
    const std::size_t count = std::min(outbox_.size(), kMostInFlight);
    packet.u8_(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        packet.u16_(outbox_[i].first);
        packet.u16_(static_cast<std::uint16_t>(outbox_[i].second.size()));
        packet.bytes(outbox_[i].second);
    }
    packet.u8_(unreliable != nullptr ? 1 : 0);
    if (unreliable != nullptr) {
        packet.u16_(static_cast<std::uint16_t>(unreliable->size()));
        packet.bytes(*unreliable);
    }
    packet.u64_(kSecret);
    socket_.send_to(to_, packet.buf);
}

void HostileRacer::take_packet(ByteSpan bytes) {
    if (bytes.size() < net::kPeerHeaderSize + net::kSecretSize ||
        as_text(bytes.first(4)) != net::kPeerMagic ||
        net::Reader(bytes.last(net::kSecretSize)).u64_() != kSecret) {
        return;
    }
    net::Reader reader(bytes.first(bytes.size() - net::kSecretSize));
    reader.bytes(4);
    reader.u16_();
    const std::uint16_t acked = reader.u16_();
    while (!outbox_.empty() && static_cast<std::int16_t>(
                                   static_cast<std::uint16_t>(outbox_.front().first - acked)) < 0) {
        outbox_.pop_front();
    }
    const std::uint8_t reliable = reader.u8_();
    for (std::uint8_t i = 0; i < reliable && reader.ok; ++i) {
        const std::uint16_t seq = reader.u16_();
        const ByteSpan m = reader.bytes(reader.u16_());
        if (reader.ok && seq == expected_) {
            ++expected_;
            take_message(m);
        }
    }
    const std::uint8_t loose = reader.u8_();
    for (std::uint8_t i = 0; i < loose && reader.ok; ++i) {
        const ByteSpan m = reader.bytes(reader.u16_());
        if (!reader.ok || m.empty() || m[0] != static_cast<std::uint8_t>(net::Msg::car_state)) {
            continue;
        }
        net::Reader state(m.subspan(1));
        net::CarSnapshot snapshot;
        if (net::read_snapshot(state, snapshot)) {
            const net::CarSnapshot* last = state_of(snapshot.player);
            if (last == nullptr || snapshot.sequence > last->sequence) {
                states_[snapshot.player] = snapshot;
            }
        }
    }
}

void HostileRacer::take_message(ByteSpan m) {
    if (m.empty()) {
        return;
    }
    net::Reader reader(m.subspan(1));
    switch (static_cast<net::Msg>(m[0])) {
    case net::Msg::welcome:
        if (id_ < 0) {
            id_ = reader.u8_();
            send_reliable(car_record());
            send_reliable(car_and_ready());
        }
        return;
    case net::Msg::load:
        send_reliable(message(net::Msg::loaded).buf);
        return;
    case net::Msg::go:
        race_start_ = reader.f64_();
        return;
    default:
        return;
    }
}

}  // namespace trov::test
