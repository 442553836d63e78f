#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "race/hud/events/event_display.h"
#include "race/hud/events/hud_run.h"
#include "race/hud/events/lap_events.h"
#include "race/menus/overlays/machine_test.h"
#include "sim/field/lap_source.h"

namespace trov::race {
class RaceField;
class RaceTrack;
}  // namespace trov::race

namespace trov::race_screen {

/// One player's lap times.
struct LapList {
    std::vector<double> recent;  ///< The last eight, in seconds.
    std::int32_t count = 0;
    double total = 0;

    void add(double seconds);
};

/// What one tick's lap events read.
struct LapEventTick {
    const race::RaceField* field = nullptr;  ///< The event race's; null in a solo run.
    const race::RaceTrack* track = nullptr;
    race::HudRun run = race::HudRun::race;
    race::HudPlay play = race::HudPlay::live;
    int followed = -1;  ///< The car the race camera follows: -1 the player.
    bool countdown_over = false;
    bool free_run = false;
    int laps = 0;
    bool replay_playing = false;
    bool two_displays = false;  ///< Two players share the screen.
    std::string lap_down_format = "%d Laps";
    /// A machine test's marks crossed this tick; null in any other run.
    const std::vector<race::MachineTest::Crossing>* machine_crossings = nullptr;
    double top_speed_kmh = 0;  ///< The speed a machine test shows at its finish mark.
    bool speed_in_miles = false;
};

/// The messages of the timing lines: each crossing of a tick becomes a lap time, a split, a gap or
/// a lap-down on the display of the player it concerns; it also keeps the lap lists, the passing
/// order and the best lap's splits. Main thread only.
class LapEvents {
public:
    /// For a new run.
    void reset();
    /// For a new session.
    void reset_session_best() { session_best_lap = -1; }
    /// One tick; `race_messages` (pit entries and the like) are shown after the tick's own and
    /// emptied.
    void tick(const LapEventTick& in, std::vector<std::string>& race_messages);
    /// One tick, with the messages that the run's other parts left for it.
    void tick(const LapEventTick& in) { tick(in, race_messages); }

    std::array<race::EventDisplay, 2> event_displays;
    std::array<LapList, 2> lap_lists;
    race::PassingOrder order;
    race::BestLapSplits best_splits;
    std::int64_t session_best_lap = -1;
    bool lap_events_done = false;
    bool run_new_best = false;
    /// Pit entries and the like from the run's other parts, for the next tick.
    std::vector<std::string> race_messages;

private:
    struct Pending {
        std::vector<race::EventDisplay::Message> laps;
        std::vector<race::EventDisplay::Message> splits;
        std::vector<race::EventDisplay::Message> others;
        std::vector<std::string> lap_downs;
        struct Gap {
            std::int64_t ms = 0;
            bool with_car = false;
            int car = 0;
        };
        std::vector<Gap> gaps;

        /// Empties the lists and keeps their room.
        void clear();
    };

    void field_crossings(const LapEventTick& in, const race::LapEventRules& rules);
    void solo_crossings(const LapEventTick& in, const race::LapEventRules& rules);
    void machine_crossings(const LapEventTick& in, const race::LapEventRules& rules);
    void deliver(int displays, std::vector<std::string>& race_messages);

    std::array<Pending, 2> pending_;
    /// The gaps taken in the last tick, kept so that a tick allocates nothing.
    std::vector<race::PassingOrder::Gap> gaps_;
};

}  // namespace trov::race_screen
