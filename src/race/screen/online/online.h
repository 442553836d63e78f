#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/field/remote/plausibility.h"
#include "sim/field/remote/remote_car.h"

namespace trov::race_screen {

/// How each slot's car looks here, by slot: the paint that draws it and the one its driver
/// chose, and the mod wheels it wears (empty for its own).
struct OnlineSeats {
    std::vector<std::string> names;
    std::vector<std::int32_t> paints;
    std::vector<std::int32_t> chosen;
    std::vector<std::string> wheels;
};

/// An online race's side of the race screen: the start handshake's state and, per slot, who
/// drives it and what is known of its car. Slot i is car i + 1 of the exact race (car 0 is the
/// player); every per-slot table has one entry a slot, in the order the field setup made them.
/// Main thread only.
struct Online {
    /// 0 racing, or no session; 1 loading, waiting for every machine; 2 counting down to the start.
    std::int32_t sync_phase = 0;
    double go_ms = 0;  ///< the start on the session clock; 0 or less while unknown
    std::int64_t ticks_run = 0;
    std::vector<std::int32_t> net_ids;  ///< the session player id of each slot
    std::vector<std::string> slot_names;
    std::vector<bool> is_cpu;
    std::vector<bool> local_cpu;  ///< a CPU car this machine simulates (the host's only)
    std::vector<std::uint32_t> cpu_state_seq;
    std::vector<bool> cpu_finish_sent;
    std::vector<double> contact_report_time;  ///< race time of the slot's last reported contact
    std::vector<race::RemoteCar> remote_cars;
    bool finish_sent = false;
    bool solo = false;  ///< nobody to race with: the race runs on the frame clock
    bool loaded_sent = false;
    bool leave_requested = false;
    std::uint32_t state_seq = 0;
    std::vector<std::uint8_t> own_car;  ///< this machine's car record, as the lobby launched it
    bool exact_prediction = true;       ///< exact shadow races, else dead reckoning
    std::vector<float> top_speeds;      ///< geared top speed of each slot's car, m/s
    std::uint32_t hits_applied = 0;
    std::uint32_t hits_sent = 0;
    std::vector<bool> ghosted;
    std::vector<race::Plausibility> plausibility;
    std::vector<double> finish_times;  ///< reported and not yet checked; -1 for none
    std::array<std::array<std::uint8_t, 14>, 3> pad_history{};  ///< newest first
    std::int32_t pad_count = 0;
    OnlineSeats seats;
};

}  // namespace trov::race_screen
