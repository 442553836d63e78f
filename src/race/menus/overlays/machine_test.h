#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "race/hud/events/event_display.h"

namespace trov::race {

/// The marks of a machine test: split marks and a finish mark at fixed distances into each lap,
/// found between the distances before and after a tick.
class MachineTest {
public:
    static constexpr float kMarks[] = {400, 1000, 6845};

    struct Crossing {
        int mark = 0;  ///< The split's index, or the number of splits for the finish.
        bool finish = false;
        std::int64_t ms = 0;  ///< On the race clock.

        bool operator==(const Crossing&) const = default;
    };

    /// 1 and 2 are the timed tests; any other value is the speed test.
    int kind = 0;
    int next_mark = 0;
    bool done = false;

    /// The split marks of the kind: 0, 1 or 2.
    int splits() const;

    /// The marks crossed in one tick, split before finish. Distances in the race distance's unit,
    /// clocks in seconds.
    std::vector<Crossing> update(double from, double to, double lap_length, double clock_from,
                                 double clock_to);
};

EventDisplay::Message machine_test_message(const MachineTest::Crossing& crossing);
/// "183.5km/h", rounded.
EventDisplay::Message machine_speed_message(double kmh, bool mph);
/// "183.4km/h", the tenth cut off; empty digit cells for no speed.
std::string record_speed_text(double kmh, bool mph);

}  // namespace trov::race
