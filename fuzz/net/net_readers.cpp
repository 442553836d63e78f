#include <netinet/in.h>

#include "fuzz/reader.h"
#include "game/online/car/online_car_record.h"
#include "game/packages/car_package.h"
#include "game/packages/livery_package.h"
#include "game/packages/wheel_package.h"
#include "net/session/session.h"
#include "net/wire/car_snapshot.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::fuzz {
namespace {

void read_car_snapshot(ByteSpan bytes) {
    net::Reader reader(bytes);
    net::CarSnapshot snapshot;
    if (net::read_snapshot(reader, snapshot)) {
        net::Writer writer;
        net::write_snapshot(writer, snapshot);
    }
}

void read_car_records(ByteSpan bytes) {
    if (const auto car = game::decode_online_car(bytes)) {
        game::encode_online_car(*car);
    }
    game::decode_online_car_extra(bytes);
    game::record_packages(bytes, false);
}

void read_packages(ByteSpan bytes) {
    if (const auto package = game::parse_mod_package(bytes, nullptr)) {
        game::check_package_contents(*package, nullptr);
    }
    game::parse_wheel_package(bytes, nullptr);
    game::parse_livery_package(bytes, nullptr);
}

Bytes hello_packet() {
    net::Writer hello;
    hello.u8_(static_cast<std::uint8_t>(net::Msg::hello));
    hello.u16_(net::kSessionProtocol);
    hello.str("fuzz");
    hello.str("car");
    hello.u8_(0);
    hello.str(net::this_game_version().to_string());
    hello.u8_(0);
    net::Writer packet;
    packet.bytes(as_bytes(net::kPeerMagic));
    packet.u16_(net::kSessionProtocol);
    packet.u16_(0);
    packet.u8_(1);
    packet.u16_(0);
    packet.u16_(static_cast<std::uint16_t>(hello.size()));
    packet.bytes(hello.buf);
    packet.u8_(0);
    return std::move(packet.buf);
}

/// A host hears a client say hello, then the input as its next datagram.
void read_session_datagram(ByteSpan bytes) {
    static double clock = 1'000'000;
    net::Session host([] { return clock; }, false);
    net::Session::set_advertise_lan(false);
    if (!host.host(0, "host", "car", 0)) {
        return;
    }
    net::UdpSocket peer;
    peer.setup(AF_INET, 0);
    const std::uint8_t loopback[4] = {127, 0, 0, 1};
    const net::Address to = net::Address::ipv4(loopback, host.local_port());
    peer.send_to(to, hello_packet());
    host.poll();
    peer.send_to(to, bytes);
    host.poll();
    clock += 100;
    host.poll();
    while (host.next_event()) {
    }
}

std::vector<Bytes> snapshot_seeds(const Disc&) {
    net::CarSnapshot snapshot;
    snapshot.sequence = 3;
    snapshot.input_count = 2;
    snapshot.inputs[0].set_channel(8, 4096);
    net::Writer writer;
    net::write_snapshot(writer, snapshot);
    return {writer.buf};
}

std::vector<Bytes> record_seeds(const Disc&) {
    game::OnlineCar car;
    car.label = "arden_coupe_99";
    car.digest.emplace();
    car.tires = 2;
    car.color = 0x112233;
    game::OnlineCar garage = car;
    garage.kind = game::OnlineCar::kGarage;
    return {game::encode_online_car(car), game::encode_online_car(garage),
            game::encode_online_car_extra({"rim", std::string(64, 'a'), 10})};
}

std::vector<Bytes> package_seeds(const Disc&) {
    game::ModPackage car;
    car.label = "x";
    car.files.push_back({"cars/x.ini", to_bytes(std::string("[car]\nlabel = x\n"))});
    game::ModPackage wheel;
    wheel.label = "rim";
    wheel.files.push_back({"wheels/rim.ini", to_bytes(std::string("[wheel]\nlabel = rim\n"))});
    game::LiveryPackage livery;
    livery.files.push_back({"livery.ini", to_bytes(std::string("[livery]\nmodel = m\n"))});
    return {game::serialize_mod_package(car), game::serialize_wheel_package(wheel),
            game::serialize_livery_package(livery)};
}

std::vector<Bytes> datagram_seeds(const Disc&) {
    net::Writer packet;
    packet.bytes(as_bytes(net::kPeerMagic));
    packet.u16_(net::kSessionProtocol);
    packet.u16_(0);
    packet.u8_(1);
    packet.u16_(1);
    packet.u16_(3);
    packet.bytes(Bytes{static_cast<std::uint8_t>(net::Msg::link_report), 2, 1});
    packet.u8_(0);
    return {packet.buf, hello_packet()};
}

const Registration kReaders({
    {"car_snapshot", read_car_snapshot, snapshot_seeds},
    {"online_car_record", read_car_records, record_seeds},
    {"mod_packages", read_packages, package_seeds},
    {"session_datagram", read_session_datagram, datagram_seeds},
});

}  // namespace
}  // namespace trov::fuzz
