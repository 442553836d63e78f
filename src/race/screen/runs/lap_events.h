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
    /// Empties the list and keeps its room.
    void clear();
};

/// How the live run of a licence test ended, which its replay shows when its clock gets there.
struct LicenceEnd {
    double at = -1;       ///< The race clock at the end, in seconds; -1 before it.
    bool failed = false;  ///< It ended without a finish or without a medal.
    double time = -1;     ///< The test's time, in seconds.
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
    double race_clock = 0;  ///< Seconds since the start.
    LicenceEnd licence_end;
};

/// The messages of the timing lines: each crossing of a tick becomes a lap time, a split, a gap or
/// a lap-down on the display of the player it concerns, after which the messages that the run's
/// other parts left for the tick are shown. It owns both players' displays, their lap lists, the
/// passing order, the best lap's splits and the session's best lap, and whether the run has set a
/// new best. Owned by the race screen, which steps it once a tick and hands it to the parts that
/// show messages or read laps; main thread only.
class LapEvents {
public:
    LapEvents() { make_room(); }

    /// For a new run: the displays, the laps and the messages still waiting are cleared.
    void reset();
    /// For a new session.
    void reset_session_best() { session_best_lap_ = -1; }
    /// One tick: its crossings' messages, then those that the run's other parts left for it.
    void tick(const LapEventTick& in);
    /// Pit entries and the like, shown after the next tick's own messages.
    void add_messages(const std::vector<std::string>& messages);

    /// The display of player `player` (0 or 1), which other parts of the run show messages on.
    race::EventDisplay& display(int player) { return event_displays_[index(player)]; }
    const race::EventDisplay& display(int player) const { return event_displays_[index(player)]; }
    /// The laps of player `player` (0 or 1).
    const LapList& laps(int player) const { return lap_lists_[index(player)]; }

    /// The run's best lap in milliseconds, as its splits hold it; -1 before one.
    std::int64_t best_lap() const { return best_splits_.best_lap(); }
    /// A solo run's finish that ranks as a lap, in milliseconds: the best lap's splits take it.
    void count_lap(std::int64_t ms) { best_splits_.lap_done(ms); }
    /// The session's best lap of any car in milliseconds; -1 before one.
    std::int64_t session_best_lap() const { return session_best_lap_; }

    /// The run has set a new best: a free run's best lap, or a session record.
    bool run_new_best() const { return run_new_best_; }
    void mark_new_best() { run_new_best_ = true; }
    /// A ghost has been saved of the new best.
    void clear_new_best() { run_new_best_ = false; }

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
        /// Room for more messages than a tick brings.
        void make_room();
    };

    /// Room for every list a tick fills, so that ticks allocate nothing.
    void make_room();

    void field_crossings(const LapEventTick& in, const race::LapEventRules& rules);
    void solo_crossings(const LapEventTick& in, const race::LapEventRules& rules);
    /// A time trial's or a free run's laps and splits, with their gaps to the best lap.
    void timed_crossings(const LapEventTick& in, const race::LapEventRules& rules);
    /// A licence test numbers its marks over the laps, the finish of each lap counting as one,
    /// and shows nothing else at them.
    void licence_crossings(const race::RaceTrack& track);
    /// A replayed licence test shows its time once, as its clock reaches the live run's end.
    void licence_final_time(const LapEventTick& in);
    void machine_crossings(const LapEventTick& in, const race::LapEventRules& rules);
    void deliver(int displays);
    static std::size_t index(int player) { return player == 1 ? 1 : 0; }

    std::array<race::EventDisplay, 2> event_displays_;
    std::array<LapList, 2> lap_lists_;
    race::PassingOrder order_;
    race::BestLapSplits best_splits_;
    std::int64_t session_best_lap_ = -1;
    bool replay_laps_done_ = false;    ///< A watched replay has shown its last lap.
    bool licence_time_shown_ = false;  ///< A replayed licence test's time has had its turn.
    bool run_new_best_ = false;
    /// Pit entries and the like from the run's other parts, for the next tick.
    std::vector<std::string> race_messages_;
    std::array<Pending, 2> pending_;
    /// The gaps taken in the last tick, reused so that a tick allocates nothing.
    std::vector<race::PassingOrder::Gap> gaps_;
};

}  // namespace trov::race_screen
