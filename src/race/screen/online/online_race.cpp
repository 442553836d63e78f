// The online race's frame: the session's events, the loading and start handshake, the session
// clock that the ticks follow, and the finish that goes out once.

#include "race/screen/online/online_race.h"

#include <algorithm>
#include <cmath>

#include <SDL3/SDL_events.h>

#include "core/log/log.h"
#include "core/process/environment.h"
#include "core/process/host.h"
#include "input/input_manager.h"
#include "net/session/session.h"
#include "race/clock/fixed_step.h"
#include "race/screen/online/online_field.h"
#include "race/track/race_track.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

/// The host starts the race this far ahead, so that the go reaches every machine in time.
constexpr std::uint32_t kStartDelayMs = 1500;
/// Once racing, the start time follows the session's estimate by at most 50 ms a second.
constexpr double kStartSlewPerSecond = 0.05;
/// The most ticks that one frame runs to catch up with the session clock.
constexpr int kMostCatchUpTicks = 30;
/// What the screen says, every frame, until the race starts.
constexpr const char* kWaitingText = "Waiting for the other players...";
constexpr const char* kGetReadyText = "Get ready!";

/// Remote cars are predicted by exact shadow races unless the switch asks for dead reckoning.
bool exact_prediction_wanted() {
    // Just the first letter counts, and only in lower case: "dead" or "d" turns exact prediction
    // off, while an unset or empty variable, or "exact", leaves it on.
    const std::optional<std::string> value = env("TROV_NET_PREDICT");
    return !value || value->empty() || value->front() != 'd';
}

}  // namespace

OnlineRace::OnlineRace() {
    state_.exact_prediction = exact_prediction_wanted();
}

// The shadow watch is sized from the slot tables, so they must be filled first. Clearing
// bodies_told_ marks the new field's bodies as not yet told to the session.
void OnlineRace::configure(race::FieldConfig& config, const data::CarDatabase& database,
                           const std::string& course) {
    if (session_ == nullptr) {
        return;
    }
    configure_online_field(config, state_, *session_, database, course);
    shadows_.begin(state_.net_ids.size());
    bodies_told_ = false;
}

// Reads the session without a null test, so one must be attached before the call.
bool OnlineRace::seated() const {
    return session_->hosting() || session_->self_id() >= 0;
}

bool OnlineRace::local_cpu(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < state_.local_cpu.size() &&
           state_.local_cpu[static_cast<std::size_t>(slot)];
}

// Gives an index into the slot tables, not a grid place. This machine's own id is not in them and
// yields -1.
int OnlineRace::net_index(std::uint8_t id) const {
    for (std::size_t i = 0; i < state_.net_ids.size(); ++i) {
        if (state_.net_ids[i] == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string OnlineRace::player_name(int slot) const {
    // The range test must come first, since the same index then reads is_cpu, which is as long as
    // slot_names.
    if (slot < 0 || static_cast<std::size_t>(slot) >= state_.slot_names.size() ||
        state_.is_cpu[static_cast<std::size_t>(slot)]) {
        return {};
    }
    return state_.slot_names[static_cast<std::size_t>(slot)];
}

std::string OnlineRace::own_name() const {
    if (session_ == nullptr || session_->self_id() < 0) {
        return {};
    }
    const net::Player* own = session_->player(static_cast<std::uint8_t>(session_->self_id()));
    return own != nullptr ? own->name : std::string();
}

// Without a session it returns true, so the screen carries on. The order matters: events come
// first, then the start time is brought up to date, and only then does the countdown compare the
// clock with it.
bool OnlineRace::update(const OnlineRun& run, double dt, OnlineNews& news) {
    if (session_ == nullptr) {
        return true;
    }
    session_->poll();
    if (!drain_events(run, news)) {
        return false;
    }
    load_and_start(run, news);
    // Tested again because load_and_start may drain events itself and has no result to report a
    // leave with.
    if (state_.leave_requested) {
        return false;
    }
    follow_start_time(dt);
    count_down(run, news);
    update_ghosts(run);
    send_finish(run);
    return true;
}

// Stops at the first event that asks to leave; later events stay in the queue unhandled.
bool OnlineRace::drain_events(const OnlineRun& run, OnlineNews& news) {
    while (std::optional<net::Event> event = session_->next_event()) {
        handle(run, *event, news);
        if (state_.leave_requested) {
            return false;
        }
    }
    return true;
}

// Acts in phase 1 alone, the wait for loading; phase 2 is the countdown and phase 0 the running
// race.
void OnlineRace::load_and_start(const OnlineRun& run, OnlineNews& news) {
    if (state_.sync_phase != 1) {
        return;
    }
    // The report goes out once per race; configuring the next field clears the flag.
    if (!state_.loaded_sent) {
        session_->race().loaded();
        state_.loaded_sent = true;
    }
    if (session_->hosting() && session_->race().all_loaded()) {
        session_->race().go(kStartDelayMs);
        // The go is this machine's own event too: it is taken in this frame.
        if (!drain_events(run, news)) {
            return;
        }
    }
    // Asked anew because the events just drained may have moved the phase on.
    if (state_.sync_phase == 1) {
        news.toasts.emplace_back(kWaitingText);
    }
}

void OnlineRace::follow_start_time(double dt) {
    const double estimate = session_->race().race_start_ms();
    // No start time is known yet.
    if (estimate <= 0) {
        return;
    }
    const bool racing = state_.go_ms > 0 && state_.sync_phase == 0;
    // Before the race the limit is so large that the estimate is taken whole. While racing, a
    // frame of 0.02 s allows 0.02 * 0.05 * 1000 = 1 ms, so an estimate 10 ms away is reached over
    // ten frames. A sudden jump would change the number of ticks due all at once.
    const double limit = racing ? dt * kStartSlewPerSecond * 1000 : 1e300;
    state_.go_ms = std::clamp(estimate, state_.go_ms - limit, state_.go_ms + limit);
}

void OnlineRace::count_down(const OnlineRun& run, OnlineNews& news) {
    if (state_.sync_phase != 2) {
        return;
    }
    if (session_->now() >= state_.go_ms) {
        state_.sync_phase = 0;
        if (run.fixed_step != nullptr) {
            // Drops time left over from before the go, so that it does not turn into ticks at the
            // start.
            run.fixed_step->remainder = 0;
        }
        // The toast would stay up for its full time into the race.
        news.withdrawn = {kWaitingText, kGetReadyText};
    } else {
        news.toasts.emplace_back(kGetReadyText);
    }
}

void OnlineRace::send_finish(const OnlineRun& run) {
    if (!run.finished || state_.finish_sent || run.field == nullptr) {
        return;
    }
    // Set before sending, as the player's run stays finished in later frames and the result must
    // go out once.
    state_.finish_sent = true;
    // The race clock serves if the standings hold no entry for the player; otherwise the finish
    // time recorded there replaces it.
    double time = run.race_clock;
    for (const race::RaceField::Standing& standing : run.field->standings()) {
        if (standing.car == race::RaceField::kPlayer) {
            time = standing.finish_time;
            break;
        }
    }
    // Without a track, -1 is sent as the best lap.
    const double best_lap = run.track != nullptr ? run.track->best_lap_time() : -1;
    session_->race().send_finish(time, best_lap);
    log_message(LogLevel::info,
                "Online: finished in %.3f s; contacts: %d hits sent, %d applied from the others, "
                "%u refused",
                time, static_cast<int>(state_.hits_sent), static_cast<int>(state_.hits_applied),
                session_->race().contacts_refused());
    // Logs how well each car from another machine was followed. CPU cars simulated here are
    // skipped, since they receive no states.
    for (std::size_t slot = 0; slot < state_.net_ids.size(); ++slot) {
        if (state_.local_cpu[slot]) {
            continue;
        }
        const auto* remote =
            session_->race().remote(static_cast<std::uint8_t>(state_.net_ids[slot]));
        const race::RemoteCar* car =
            slot < state_.remote_cars.size() ? &state_.remote_cars[slot] : nullptr;
        // Having a shadow is not enough: the car must also be predicting with it, or it is logged
        // as dead reckoning.
        const bool exact = car != nullptr && car->has_shadow() && car->predicting;
        log_message(LogLevel::info, "Online: %s: %u states, prediction %s, last error %.3f m",
                    state_.slot_names[slot].c_str(), remote != nullptr ? remote->count : 0U,
                    exact ? "exact shadow" : "dead reckoning",
                    car != nullptr ? static_cast<double>(car->last_error) : 0.0);
    }
}

// Gives no ticks before the go, the frame clock's own number when there is no session time to
// follow, and otherwise what the session clock calls for.
int OnlineRace::ticks(const OnlineRun& run, int ticks) {
    if (state_.sync_phase != 0) {
        // Time spent waiting must not pile up and be run off as ticks later.
        if (run.fixed_step != nullptr) {
            run.fixed_step->remainder = 0;
        }
        return 0;
    }
    if (state_.solo || state_.go_ms <= 0 || session_ == nullptr || run.fixed_step == nullptr) {
        return ticks;
    }
    const double hz = run.field != nullptr ? run.field->tick_hz() : 60;
    // The total due since the go, not this frame's share. At 60 Hz, 500 ms after the go, 30 ticks
    // are due; with 24 already run, the race is 6 behind.
    const double due = hz / 1000 * (session_->now() - state_.go_ms);
    return run.fixed_step->follow(due, state_.ticks_run, kMostCatchUpTicks);
}

// Takes the place from the order of the standings: index 2 gives 3. If the player is not listed,
// the result is 1.
std::int32_t OnlineRace::finish_position(const race::RaceField& field) {
    const std::vector<race::RaceField::Standing> standings = field.standings();
    for (std::size_t i = 0; i < standings.size(); ++i) {
        if (standings[i].car == race::RaceField::kPlayer) {
            return static_cast<std::int32_t>(i) + 1;
        }
    }
    return 1;
}

void OnlineRace::retire(race::RaceField* field, int slot, OnlineNews& news) const {
    // The retired test makes a repeated call harmless: the slot is reported as dropped once, so
    // its visuals are removed once.
    if (field == nullptr || slot < 0 || slot >= field->opponents().count() ||
        field->online().retired(slot)) {
        return;
    }
    field->online().set_retired(slot);
    news.dropped_slots.push_back(slot);
}

void OnlineRace::take_focus_event(std::uint32_t type, InputManager* input) {
    if (type == SDL_EVENT_WINDOW_FOCUS_GAINED) {
        rumble_muted_away_ = false;
        return;
    }
    // Nothing is muted on mobile, without an input manager, or when the devices are read in the
    // background, since the pads then stay in use.
    if (type != SDL_EVENT_WINDOW_FOCUS_LOST || platform::is_mobile() || input == nullptr ||
        input->devices.reads_background()) {
        return;
    }
    // The flag limits the log line to the first loss of focus; the pads are stopped again on each
    // one.
    if (!rumble_muted_away_) {
        log_message(LogLevel::info,
                    "Race: rumble and force feedback off while the window is away (online)");
    }
    rumble_muted_away_ = true;
    for (int player = 0; player < 2; ++player) {
        // Stops what is already running on both pads, as the flag by itself does not end an effect
        // in progress.
        input->feedback.set_rumble(player, PadRumble{});
        input->feedback.stop_force_feedback(player);
    }
}

void OnlineRace::leave(bool finished) {
    if (session_ == nullptr) {
        return;
    }
    if (!finished) {
        session_->race().retire();
    }
    // Comes after the retirement, so that the session is polled once more with it made; update
    // does no further polling after the screen is gone.
    session_->poll();
}

}  // namespace trov::race_screen
