#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "core/bytes/bytes.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"
#include "net/wire/car_snapshot.h"

namespace trov::test {

/// A player that joins a real host by speaking the wire by hand from a socket of its own on
/// loopback, readies a disc car and loads the race, and then says whatever its test makes of what
/// the host sends it: car states and contacts that no honest machine would. Reliable messages
/// are sent again with every pump until acknowledged; one thread.
class HostileRacer {
public:
    HostileRacer(std::uint16_t host_port, std::string name);

    /// Sends what waits and takes what arrived, waiting for it at most a few milliseconds.
    void pump();

    /// The player id the host gave; -1 before the welcome.
    int id() const { return id_; }
    /// The race start on this machine's clock (the host's is the same here); 0 before the go.
    double race_start_ms() const { return race_start_; }
    /// The steps of the race run by now, as every racing machine counts them.
    std::uint32_t step_now() const;
    /// The newest state the host passed on of a car; null before the first.
    const net::CarSnapshot* state_of(std::uint8_t id) const;

    void send_state(const net::CarSnapshot& snapshot);
    void send_contact(std::uint8_t hit_car, std::uint32_t step, float point_x, float point_z,
                      float impulse_x, float impulse_z);
    void send_finish(double total);

private:
    void send_reliable(Bytes message);
    void flush(const Bytes* unreliable);
    void take_packet(ByteSpan bytes);
    void take_message(ByteSpan message);

    net::UdpSocket socket_;
    net::Address to_;
    std::string name_;
    int id_ = -1;
    double race_start_ = 0;
    std::deque<std::pair<std::uint16_t, Bytes>> outbox_;
    std::uint16_t next_seq_ = 0;
    std::uint16_t expected_ = 0;
    std::map<std::uint8_t, net::CarSnapshot> states_;
};

}  // namespace trov::test
