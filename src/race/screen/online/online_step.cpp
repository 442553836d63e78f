// One tick of an online race: the remote cars posed from what their machines sent and checked
// for what no car can do, this machine's own car and CPU cars sent, and the contacts it saw.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/log/log.h"
#include "core/process/environment.h"
#include "net/session/session.h"
#include "race/screen/online/online_race.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/field/remote/car_sync.h"
#include "sim/field/views/car_views.h"
#include "sim/race/exact_race.h"

namespace trov::race_screen {
namespace {

/// A car that was in a contact during the last second may jump.
constexpr double kExcuseSeconds = 1;
/// A car this far ahead of or behind the player, in laps, is a lap away: it passes through.
constexpr double kLappedShare = 0.9;
// A best lap with this value counts as no lap set: send_cpu_cars sends it as -1 instead of
// dividing it by 1000.
constexpr std::uint32_t kNoLap = 359999999;

// The environment is read on the first call and the answer kept, so a change made while the
// program runs has no effect.
bool debug_trace() {
    static const bool on = env_is_set("TROV_NET_DEBUG");
    return on;
}

// Length in the ground plane. Height is left out, so the speeds and impulses logged from it ignore
// vertical motion.
float length_of(float x, float z) {
    return std::sqrt(x * x + z * z);
}

net::PadInput pad_input(const std::array<std::uint8_t, 14>& bytes) {
    net::PadInput input;
    input.bytes = bytes;
    return input;
}

}  // namespace

// Decides for each remote car whether it is a ghost or solid. A first pass over the standings
// collects the distances, since the player's own must be known before any other can be compared
// with it. A second pass applies the rules in order and tells the field of changes. Without a
// field nothing changes; without a track the lap length is 0 and the distance rule is off.
void OnlineRace::update_ghosts(const OnlineRun& run) {
    race::RaceField* field = run.field;
    if (field == nullptr) {
        return;
    }
    const double lap = run.track != nullptr ? run.track->length() : 0;
    const double limit = session_->settings().ghost_ms;
    double own = 0;
    std::vector<double> distance(state_.net_ids.size(), 0);
    for (const race::RaceField::Standing& standing : field->standings()) {
        bool begun = false;
        if (standing.car == race::RaceField::kPlayer) {
            begun = run.track != nullptr && run.track->lap_started();
        } else if (standing.car >= 0) {
            begun = field->opponents().lap_count(standing.car) > 0;
        }
        // A car that has not begun its first lap is put one lap back, so that it compares with
        // those that have. With a lap of 5000, a car still waiting at 4990 becomes -10; against
        // one that has just crossed at 10 the gap is 20, not 4980, which would count as lapped.
        const double d = begun ? standing.distance : standing.distance - lap;
        if (standing.car == race::RaceField::kPlayer) {
            own = d;
        } else if (standing.car >= 0 && static_cast<std::size_t>(standing.car) < distance.size()) {
            distance[static_cast<std::size_t>(standing.car)] = d;
        }
    }
    // Growing the list keeps the flags already set, and new slots start as solid.
    state_.ghosted.resize(state_.net_ids.size(), false);
    const double t = field->race_time();
    for (int slot = 0; slot < field->opponents().count() && slot < std::ssize(state_.net_ids);
         ++slot) {
        const std::size_t at = static_cast<std::size_t>(slot);
        // A car that left the race, or was caught inside another, stays as it is for good,
        // whatever its distance says.
        if (state_.local_cpu[at] || field->online().retired(slot) || shadows_.caught(slot)) {
            continue;
        }
        const net::Link link = session_->link(static_cast<std::uint8_t>(state_.net_ids[at]));
        bool ghost = state_.ghosted[at];
        const char* reason = "";
        // The first rule that fits decides. A limit of 0 switches the round trip rule off, and a
        // link that is down is not judged by its round trip. A slow link comes before the start
        // and distance rules, so neither can make such a car solid again.
        if (limit != 0 && link.up && link.rtt > limit) {
            ghost = true;
            reason = "round trip above the lobby's limit";
        } else if (t < kGhostStartSeconds) {
            ghost = true;
            reason = "start";
        } else if (lap <= 0) {
            // With no lap length there is no telling who is a lap away, so the car is solid.
            ghost = false;
        } else {
            // The gap counts both ways, ahead and behind. On a lap of 4000 a car becomes a ghost
            // beyond 3600 and is solid again at 3600 or less.
            ghost = std::abs(distance[at] - own) > kLappedShare * lap;
            reason = "lapped";
        }
        // The field is told, and the log written, on a change alone; otherwise both would happen
        // on each update.
        if (ghost == state_.ghosted[at]) {
            continue;
        }
        state_.ghosted[at] = ghost;
        field->online().set_ghost(slot, ghost);
        log_message(LogLevel::info, "Online: %s %s%s%s (round trip %.0f ms)",
                    state_.slot_names[at].c_str(), ghost ? "ghosted: " : "solid again",
                    ghost ? reason : "", "", link.rtt);
    }
}

// Prepares the remote cars for the coming tick. For each one the newest state is taken in before
// the pose is predicted, so that the pose rests on what has just arrived. CPU cars driven by this
// machine are skipped: nothing is received for them here.
void OnlineRace::before_step(const OnlineRun& run, double step) {
    if (session_ == nullptr || run.field == nullptr || state_.net_ids.empty()) {
        return;
    }
    tell_bodies(run);
    const double t = run.field->race_time();
    for (int slot = 0; slot < run.field->opponents().count() && slot < std::ssize(state_.net_ids);
         ++slot) {
        if (state_.local_cpu[static_cast<std::size_t>(slot)]) {
            continue;
        }
        take_remote_state(run, slot, t);
        check_finish(run, slot);
        pose_remote(run, slot, t, step);
    }
}

// Takes in the newest state received for a remote car and runs the plausibility checks on it. The
// state's receipt is stamped with the race time `t`. If nothing has arrived from that car yet, the
// slot is left untouched.
void OnlineRace::take_remote_state(const OnlineRun& run, int slot, double t) {
    const std::size_t at = static_cast<std::size_t>(slot);
    const auto* remote = session_->race().remote(static_cast<std::uint8_t>(state_.net_ids[at]));
    if (remote == nullptr) {
        return;
    }
    race::RemoteCar& car = state_.remote_cars[at];
    const net::CarSnapshot& newest = remote->snapshot;
    // The shadow is a simulation of the remote car built from its entry, so a changed entry needs
    // a new one. If none can be built, the car keeps what it had and the attempt is repeated next
    // tick.
    if (!car.has_shadow() || !(newest.entry == car.entry)) {
        if (std::unique_ptr<sim::exact::ExactRace> shadow =
                race::exact_shadow(*run.field, slot, newest.entry)) {
            car.attach(std::move(shadow), newest.entry, state_.exact_prediction);
        }
    }
    // A copy is completed because the session's own snapshot is read through a const pointer.
    net::CarSnapshot snapshot = newest;
    race::complete_snapshot(snapshot);
    // The first state is taken whatever its number; after that a repeated or older one is dropped.
    // With 40 applied, another 40 or a late 39 changes nothing, while 41 is received.
    if (!car.has_applied || snapshot.sequence > car.received.sequence) {
        car.receive(snapshot, t);
    }
    // The checkers are set up on first use, for all slots at once, each with its own car's top
    // speed and the lobby's lap count. Later ticks find the list long enough and keep what the
    // checkers have gathered.
    if (state_.plausibility.size() < state_.net_ids.size()) {
        state_.plausibility.resize(state_.net_ids.size());
        for (std::size_t i = 0; i < state_.net_ids.size(); ++i) {
            state_.plausibility[i].top_speed = state_.top_speeds[i];
            state_.plausibility[i].race_laps = session_->settings().laps;
        }
    }
    // Either a contact seen here or one reported over the network excuses the car. At t = 12.5 a
    // contact at 11.6 still counts, since 11.6 > 11.5, but one at exactly 11.5 does not.
    const bool excused = run.field->online().last_local_contact(slot) > t - kExcuseSeconds ||
                         state_.contact_report_time[at] > t - kExcuseSeconds;
    race::Plausibility& check = state_.plausibility[at];
    // This runs each tick, so the checker is handed the same snapshot again until a newer one
    // arrives.
    if (const auto flag = check.on_state(snapshot, excused)) {
        report_flag(slot, static_cast<std::uint8_t>(flag->first), flag->second);
    }
    // The prediction error means something only while a shadow is predicting, so the check is left
    // out otherwise.
    if (car.has_shadow() && car.predicting) {
        if (const auto flag =
                check.on_prediction_error(car.last_error, car.error_interval, excused)) {
            report_flag(slot, static_cast<std::uint8_t>(flag->first), flag->second);
        }
    }
}

// Poses the car for the end of the coming tick, t + step, rather than for now. A car with no state
// applied yet has nothing to predict from and gets no pose. The rest is a debug trace, limited to
// ticks whose state_seq divides by 30.
void OnlineRace::pose_remote(const OnlineRun& run, int slot, double t, double step) {
    race::RemoteCar& car = state_.remote_cars[static_cast<std::size_t>(slot)];
    if (!car.has_applied) {
        return;
    }
    const race::RemotePose pose = car.predict(t + step);
    run.field->online().set_pose(slot, pose);
    if (!debug_trace() || pose.car == nullptr || state_.state_seq % 30 != 0) {
        return;
    }
    const sim::VehicleState& own = run.field->player().state();
    log_message(LogLevel::info,
                "Online debug: t %.3f us (%.2f %.2f) v (%.2f %.2f); %s posed (%.2f %.2f) v "
                "(%.2f %.2f) for t %.3f; state t %.3f (%.2f %.2f)",
                t, own.position.x, own.position.z, own.velocity.x, own.velocity.z,
                state_.slot_names[static_cast<std::size_t>(slot)].c_str(), pose.state.position.x,
                pose.state.position.z, pose.state.velocity.x, pose.state.velocity.z, t + step,
                static_cast<double>(car.received.seconds), car.received.x, -car.received.z);
}

// Reports an implausible car. A CPU car is only logged here, while a player's is passed to the
// session under its net id.
void OnlineRace::report_flag(int slot, std::uint8_t kind, float value) {
    const std::size_t at = static_cast<std::size_t>(slot);
    const net::FlagKind flag = static_cast<net::FlagKind>(kind);
    if (state_.is_cpu[at]) {
        log_message(LogLevel::warning, "Online: %s (CPU car) %s (%.2f)",
                    state_.slot_names[at].c_str(), std::string(net::flag_text(flag)).c_str(),
                    static_cast<double>(value));
        return;
    }
    session_->race().report_flag(static_cast<std::uint8_t>(state_.net_ids[at]), flag, value);
}

// Sends what the tick just produced. The checks at the top also serve the helpers: send_own_state
// dereferences the player's entry, and the copy below reads the first pad frame, without testing
// again.
void OnlineRace::after_step(const OnlineRun& run) {
    if (session_ == nullptr || run.field == nullptr || !session_->is_open() || !seated()) {
        return;
    }
    const sim::exact::ExactRace* race = race::exact_race_of(*run.field);
    const std::vector<sim::exact::PadFrame>* frames = race::exact_frames_of(*run.field);
    if (race == nullptr || frames == nullptr || frames->empty() ||
        !race::exact_player_entry(*run.field)) {
        return;
    }
    // Moves each entry one place back, so that a, b, c becomes c, a, b; the oldest, now in front,
    // is then overwritten by this tick's frame. The history thus stays newest first.
    std::rotate(state_.pad_history.rbegin(), state_.pad_history.rbegin() + 1,
                state_.pad_history.rend());
    // The copy is raw bytes into an entry of the pad history, so a change in the size of PadFrame
    // has to stop the build here.
    static_assert(sizeof(sim::exact::PadFrame) == 14);
    std::memcpy(state_.pad_history[0].data(), &frames->front(), sizeof(sim::exact::PadFrame));
    // Counts 1, 2, 3 and then stays at 3, the number of frames that go out with a state.
    state_.pad_count = std::min(state_.pad_count, 2) + 1;
    // The number rises before anything is sent, so this tick's own state, contacts and CPU states
    // all carry the same one.
    ++state_.state_seq;
    send_own_state(run, *race);
    send_contacts(run);
    send_cpu_cars(run, *race);
    watch_shadows(run);
    session_->poll();
}

// The last three pad frames travel with each state, newest first, and pad_count tells how many of
// them are filled during the first ticks. This machine's car is the first in the exact race.
void OnlineRace::send_own_state(const OnlineRun& run, const sim::exact::ExactRace& race) {
    std::array<net::PadInput, 3> pads;
    for (std::size_t i = 0; i < pads.size(); ++i) {
        pads[i] = pad_input(state_.pad_history[i]);
    }
    const int laps = run.track != nullptr ? run.track->laps_completed() : 0;
    const net::CarSnapshot snapshot = race::make_snapshot(
        race.cars.front(), *race::exact_player_entry(*run.field), state_.state_seq,
        run.field->race_time(), laps, pads.data(), state_.pad_count, false);
    session_->race().send_state(snapshot);
}

// Sends the contacts that this machine's cars had with remote ones and logs each. Hits on a slot
// with no net id are skipped, as there is nobody to address them to.
void OnlineRace::send_contacts(const OnlineRun& run) {
    const double t = run.field->race_time();
    for (const race::RaceField::RemoteHit& hit : run.field->online().take_hits()) {
        if (hit.remote < 0 || hit.remote >= std::ssize(state_.net_ids)) {
            continue;
        }
        const net::Event::Hit sent{state_.state_seq, hit.at_x, hit.at_z, hit.impulse_x,
                                   hit.impulse_z};
        // A hitter of -1 stands for this machine's own car; a CPU car is named by its net id.
        const bool by_cpu = local_cpu(hit.local);
        const int hitter = by_cpu ? state_.net_ids[static_cast<std::size_t>(hit.local)] : -1;
        const std::size_t hit_slot = static_cast<std::size_t>(hit.remote);
        session_->race().send_contact(static_cast<std::uint8_t>(state_.net_ids[hit_slot]), sent,
                                      hitter);
        ++state_.hits_sent;
        const double impulse = length_of(hit.impulse_x, hit.impulse_z);
        if (by_cpu) {
            log_message(LogLevel::info, "Online: %s (CPU car) hit %s's (%.0f N s) at %.2f s",
                        state_.slot_names[static_cast<std::size_t>(hit.local)].c_str(),
                        state_.slot_names[hit_slot].c_str(), impulse, t);
            continue;
        }
        const sim::VehicleState& own = run.field->player().state();
        const sim::VehicleState& theirs = run.field->opponents().state(hit.remote);
        log_message(LogLevel::info,
                    "Online: our car hit %s's (%.0f N s) at %.2f s: ours at (%.2f %.2f) %.1f "
                    "km/h, theirs posed at (%.2f %.2f) %.1f km/h",
                    state_.slot_names[hit_slot].c_str(), impulse, t, own.position.x, own.position.z,
                    length_of(own.velocity.x, own.velocity.z) * 3.6, theirs.position.x,
                    theirs.position.z, length_of(theirs.velocity.x, theirs.velocity.z) * 3.6);
    }
}

// Only the host sends the CPU cars. Each has its state sent on alternate ticks, but its finish is
// looked for on every tick and sent once.
void OnlineRace::send_cpu_cars(const OnlineRun& run, const sim::exact::ExactRace& race) {
    if (!session_->hosting() || state_.net_ids.empty()) {
        return;
    }
    const std::vector<race::RaceField::Standing>* standings = nullptr;
    const double t = run.field->race_time();
    for (std::size_t slot = 0; slot < state_.net_ids.size(); ++slot) {
        // Car 0 of the exact race is this machine's own, so slot 0 is car 1. A slot whose car
        // would lie past the end is skipped.
        if (!state_.local_cpu[slot] || slot + 1 >= race.cars.size()) {
            continue;
        }
        const sim::exact::Car& car = race.cars[slot + 1];
        const std::uint8_t id = static_cast<std::uint8_t>(state_.net_ids[slot]);
        // Each CPU car goes out every second tick, the cars taking turns. Its number is the
        // tick's, as for the players' cars: receivers read a state's age from it.
        if ((state_.state_seq + slot) % 2 == 0) {
            state_.cpu_state_seq[slot] = state_.state_seq;
            // A negative lap count goes out as 0.
            const int laps = std::max(run.field->opponents().laps(static_cast<int>(slot)), 0);
            net::CarSnapshot snapshot =
                race::make_snapshot(car, race::car_entry(car, true, true),
                                    state_.cpu_state_seq[slot], t, laps, nullptr, 0, false);
            snapshot.player = id;
            session_->race().send_cpu_state(snapshot);
        }
        if (state_.cpu_finish_sent[slot]) {
            continue;
        }
        // The standings are fetched at most once a call, and not at all when every CPU car's
        // finish has been sent.
        if (!standings) {
            standings = &run.field->standings();
        }
        for (const race::RaceField::Standing& standing : *standings) {
            if (standing.car != static_cast<int>(slot) || !standing.finished) {
                continue;
            }
            state_.cpu_finish_sent[slot] = true;
            // A best lap of 83456 goes out as 83.456 seconds.
            const double best = car.best_lap == kNoLap ? -1 : car.best_lap / 1000.0;
            session_->race().send_cpu_finish(id, standing.finish_time, best);
            log_message(LogLevel::info, "Online: %s (CPU car) finished in %.3f s",
                        state_.slot_names[slot].c_str(), standing.finish_time);
            break;
        }
    }
}

}  // namespace trov::race_screen
