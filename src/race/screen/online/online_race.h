#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "race/screen/online/online.h"
#include "race/screen/online/shadow_watch.h"

namespace trov {
class InputManager;
}
namespace trov::data {
class CarDatabase;
}
namespace trov::net {
class Session;
struct Event;
}  // namespace trov::net
namespace trov::race {
class RaceField;
class RaceTrack;
struct FieldConfig;
struct FixedStep;
}  // namespace trov::race
namespace trov::sim::exact {
class ExactRace;
}

namespace trov::test {
struct OnlineRaceStage;
}

namespace trov::race_screen {

/// What the online layer reads and moves of the race. The field and the track may be null
/// before the race is built; the fixed step is the race's own clock.
struct OnlineRun {
    race::RaceField* field = nullptr;
    const race::RaceTrack* track = nullptr;
    race::FixedStep* fixed_step = nullptr;
    bool finished = false;  ///< The player's run has ended as finished.
    double race_clock = 0;  ///< The live race time, in seconds.
};

/// What the race screen carries out after the online layer's frame.
struct OnlineNews {
    std::vector<std::string> toasts;
    /// Lines whose moment has passed, as the waiting ones once the race starts: a toast that still
    /// shows one of them comes down.
    std::vector<std::string> withdrawn;
    std::vector<int> dropped_slots;  ///< Retired cars whose visuals leave the scene.
    bool leave = false;              ///< The session went back to the lobby.
};

/// An online race's side of the race screen: keeps the race in step with the session, takes the
/// other machines' cars and sends this one's, and reports the finish. Every machine runs its own
/// exact race; the others' cars are remote cars in it. It has no session until `attach`, and
/// without one it does nothing. Owned by the race screen; main thread only; the session is the
/// process's own.
class OnlineRace {
public:
    OnlineRace();

    /// The session that this race is run with; it outlives the race screen.
    void attach(net::Session& session) { session_ = &session; }
    bool attached() const { return session_ != nullptr; }

    /// The slot tables and the field's configuration from what the session knows of the race.
    void configure(race::FieldConfig& config, const data::CarDatabase& database,
                   const std::string& course);

    /// Once a frame before the ticks. False when the screen is leaving.
    bool update(const OnlineRun& run, double dt, OnlineNews& news);
    /// The ticks to run this frame, given those that the frame clock gives.
    int ticks(const OnlineRun& run, int ticks);
    /// Once a tick, before the player's car steps; `step` is the tick's length in seconds.
    void before_step(const OnlineRun& run, double step);
    /// Once a tick, after the step and its recording.
    void after_step(const OnlineRun& run);
    /// The player's place in the field's standings, from 1.
    static std::int32_t finish_position(const race::RaceField& field);
    /// The slot whose player has this id, or -1.
    int net_index(std::uint8_t id) const;
    /// The slot's remote car leaves the race and the scene.
    void retire(race::RaceField* field, int slot, OnlineNews& news) const;
    /// The screen is left: a player who has not finished retires from the session.
    void leave(bool finished);

    /// The window's focus comes and goes: away, the pads' rumble and force feedback stop.
    void take_focus_event(std::uint32_t type, InputManager* input);

    /// The name a slot's remote player goes by in the results; empty for a CPU car or none.
    std::string player_name(int slot) const;
    /// The name this machine's player goes by in the session; empty without one.
    std::string own_name() const;

    /// The race's slots, clocks and checks as this machine keeps them.
    const Online& state() const { return state_; }
    /// This machine's car record, as the lobby launched it.
    void take_own_car(std::vector<std::uint8_t> record) { state_.own_car = std::move(record); }
    const std::vector<std::uint8_t>& own_car() const { return state_.own_car; }
    /// The look of each remote player's car, which the world draws the opponents in.
    const OnlineSeats* seats() const { return &state_.seats; }
    /// Rumble and force feedback are off while the window is away.
    bool rumble_muted() const { return rumble_muted_away_; }

private:
    friend struct trov::test::OnlineRaceStage;

    /// Every remote car is a ghost for the first seconds, while the grid sorts itself out.
    static constexpr double kGhostStartSeconds = 3;

    void handle(const OnlineRun& run, const net::Event& event, OnlineNews& news);
    void handle_contact(const OnlineRun& run, const net::Event& event);
    void handle_finish(const OnlineRun& run, const net::Event& event);
    void lose_connection(const OnlineRun& run, const net::Event& event, OnlineNews& news);
    std::string flag_warning(const net::Event& event) const;
    bool drain_events(const OnlineRun& run, OnlineNews& news);
    void load_and_start(const OnlineRun& run, OnlineNews& news);
    void follow_start_time(double dt);
    void count_down(const OnlineRun& run, OnlineNews& news);
    void send_finish(const OnlineRun& run);
    void update_ghosts(const OnlineRun& run);
    void take_remote_state(const OnlineRun& run, int slot, double t);
    /// A reported finish stands once the car's own states show it finishing at about that time.
    void check_finish(const OnlineRun& run, int slot);
    /// The least time in which the slot's car can run the race on this course; 0 when unknown.
    double least_finish_time(const OnlineRun& run, int slot) const;
    /// Tells the session every car's body, which bounds the contacts they can report.
    void tell_bodies(const OnlineRun& run);
    /// Catches a remote car that stays inside another, and makes it a ghost for good.
    /// A car ghosted past the start, a lap away or on a slow link, may drive through ours.
    void watch_shadows(const OnlineRun& run);
    void pose_remote(const OnlineRun& run, int slot, double t, double step);
    void report_flag(int slot, std::uint8_t kind, float value);
    void send_own_state(const OnlineRun& run, const sim::exact::ExactRace& race);
    void send_contacts(const OnlineRun& run);
    void send_cpu_cars(const OnlineRun& run, const sim::exact::ExactRace& race);
    bool seated() const;
    bool local_cpu(int slot) const;

    Online state_;
    bool rumble_muted_away_ = false;
    net::Session* session_ = nullptr;
    ShadowWatch shadows_;
    bool bodies_told_ = false;
};

}  // namespace trov::race_screen
