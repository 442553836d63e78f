#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/bytes/bytes.h"
#include "net/wire/car_snapshot.h"
#include "tests/e2e/net/player/wire_peer.h"

namespace trov::test {

/// A player that joins a real host by speaking the wire by hand, readies a disc car and loads the
/// race, and then says whatever its test makes of what the host sends it: car states and contacts
/// that no honest machine would. One thread.
class HostileRacer {
public:
    HostileRacer(std::uint16_t host_port, const std::string& name);

    /// Sends what waits and takes what arrived, waiting for it at most a few milliseconds.
    void pump();

    /// The player id the host gave; -1 before the welcome.
    int id() const { return id_; }
    /// The step of the newest state the host passed on, the race's step as the racing machines
    /// count it: a busy machine falls behind the clock, and a contact must name a step its states
    /// reached. 0 before the go.
    std::uint32_t step_now() const;
    /// The newest state the host passed on of a car; null before the first.
    const net::CarSnapshot* state_of(std::uint8_t id) const;

    void send_state(const net::CarSnapshot& snapshot);
    void send_contact(std::uint8_t hit_car, std::uint32_t step, float point_x, float point_z,
                      float impulse_x, float impulse_z);
    void send_finish(double total);

private:
    void take_message(ByteSpan message);
    void take_state(ByteSpan message);

    WirePeer peer_;
    int id_ = -1;
    /// The race start on this machine's clock, which is the host's here too; 0 before the go.
    double race_start_ = 0;
    std::map<std::uint8_t, net::CarSnapshot> states_;
};

}  // namespace trov::test
