/*
 * Each step decides whether the current shot stays, restarts or gives way, from the progress that
 * the previous step left behind. Requests collected since then are taken first, and they outrank
 * the ordinary end of a shot. When no recorded shot fits, the camera goes on board and is held
 * there for a while. A true result means that the shot was renewed, even if the same one was
 * restarted.
 */
#include <algorithm>

#include "core/time/tick.h"
#include "race/camera/direction/replay_director.h"

// How the traditional, broadcast and CRS directions choose and leave shots.
namespace trov::race {
namespace {

constexpr double kHoldSeconds = 3;
constexpr double kNoInterest = 1e-9;
constexpr float kLongEnough = 1.3f;  ///< Seconds of shot length that allow leaving a shot early.
constexpr float kMostDissolve = 4;

}  // namespace

int ReplayDirector::first_in_progress(float lap_distance, float max_t) const {
    return script->record_at(lap_distance, max_t);
}

bool ReplayDirector::past_cut_point() const {
    // The last tenth in the direction of travel: a reversed car runs from 1 down to 0.
    return reversed ? progress < 0.1f : progress > 0.9f;
}

/// Returns whether the shot was renewed.
bool ReplayDirector::pick(int e, float distance, float lap_distance) {
    // All four requests are cleared before any return, so each acts on one step only, even if a
    // stronger one decides it.
    const bool was_repick = std::exchange(repick, false);
    const bool was_target_changed = std::exchange(target_changed, false);
    const bool was_car_changed = std::exchange(car_changed_, false);
    const bool was_change_asked = std::exchange(car_change_asked, false);

    if (shot < 0) {
        return pick_first(e, distance, lap_distance);
    }

    const ZvrcRecord& current = record();
    bool invalid = false;
    // A new target alone does not end a shot: if the car is still within its range and it has no
    // cut point, the shot goes on to the ordinary tests below.
    if (was_repick || was_target_changed) {
        invalid = onboard || current.cut_point() || lap_distance < current.start ||
                  lap_distance > current.end;
        if (was_change_asked) {
            if (invalid || off_view(target_point)) {
                return choose(e, distance, lap_distance, false);
            }
            invalid = false;
        }
    } else if (was_change_asked && off_view(target_point)) {
        return choose(e, distance, lap_distance, false);
    }
    if (was_car_changed) {
        return choose(e, distance, lap_distance, false);
    }
    if (invalid || was_repick) {
        return pick_again(e, distance, lap_distance);
    }
    return pick_next(e, distance, lap_distance);
}

bool ReplayDirector::pick_first(int e, float distance, float lap_distance) {
    if (const int found = first_in_progress(lap_distance, 1); found >= 0) {
        return cut_to(found, -1, e);
    }
    if (const auto other = script->other_variant(e, distance)) {
        return cut_to(other->first, other->second, e);
    }
    // Nothing fits at all, so the last shot serves as a valid record beneath the on-board view.
    shot = static_cast<int>(script->shots.size()) - 1;
    switch_on_board();
    shot_lap = e;
    cut_count += 2;
    return true;
}

bool ReplayDirector::pick_again(int e, float distance, float lap_distance) {
    const ZvrcRecord& current = record();
    // Comes before the distance is worked out, because that compares the lap with the one stored
    // here.
    rearm(e);
    const float m = shot_distance(e, distance, lap_distance);
    // A timed shot has just been set back to time 0, so its progress is that of its first tick,
    // wherever the car is.
    const float t = current.timed() ? static_cast<float>(kTickSeconds / current.duration)
                                    : current.progress_at(m);
    runs_out = outside01(t);
    progress = std::clamp(t, 0.0f, 1.0f);
    // The restarted shot is already over for this car. Another in progress replaces it, or else
    // the view goes on board.
    if (runs_out) {
        if (const int found = first_in_progress(lap_distance, 1); found >= 0) {
            return cut_to(found, -1, e);
        }
        switch_on_board();
        ++cut_count;
        return true;
    }
    const bool may_leave = (view_mode == avant_garde || view_mode == broadcast) &&
                           current.cut_point() && past_cut_point() &&
                           (shot_length >= kLongEnough || cut_requested);
    return may_leave ? choose(e, distance, lap_distance, true) : true;
}

bool ReplayDirector::pick_next(int e, float distance, float lap_distance) {
    const ZvrcRecord& current = record();
    const bool on_board_shot = onboard || current.on_board();
    // A hold protects on-board shots and those without a cut point; a shot with a cut point may
    // still be left.
    if (held && hold_time > kNoInterest && (on_board_shot || !current.cut_point())) {
        return false;
    }
    if (view_mode == avant_garde || view_mode == broadcast) {
        bool leave = runs_out;
        if (current.cut_point() && !on_board_shot) {
            if (runs_out) {
                return choose(e, distance, lap_distance, true);
            }
            leave = past_cut_point();
        }
        // With a shot length of 0.5 the cut point is passed over and the shot plays until it runs
        // out, unless a cut was requested.
        if (leave && (shot_length >= kLongEnough || cut_requested)) {
            return choose(e, distance, lap_distance, true);
        }
        return false;
    }
    return runs_out ? choose(e, distance, lap_distance, true) : false;
}

bool ReplayDirector::choose(int e, float distance, float lap_distance, bool restricted) {
    const bool interested = car_interest_time > kNoInterest;
    // Without interest in the car, a shot more than 0.6 through is not worth joining; with it, any
    // shot still running will do.
    const int found = first_in_progress(lap_distance, interested ? 1.0f : 0.6f);
    if (found < 0 || (restricted && !interested && found == shot)) {
        const auto other = script->other_variant(e, distance);
        if (other && other->first != shot) {
            dissolve_out();
            cut_to(other->first, other->second, e);
        } else {
            // A view that is already on board is kept when the choice is restricted, without a
            // dissolve or a restart of its clock.
            if (!(restricted && onboard_started)) {
                dissolve_out();
                switch_on_board();
            }
            ++cut_count;
        }
        // Set after the cut, because starting a shot clears the hold.
        held = true;
        hold_time = kHoldSeconds;
        return true;
    }
    // Reads the outgoing shot's dissolve, so it must run before the cut replaces that shot.
    dissolve_out();
    return cut_to(found, -1, e);
}

bool ReplayDirector::cut_to(int to, int variant, int e) {
    shot = to;
    shot_variant = variant;
    shot_lap = e;
    start_shot();
    ++cut_count;
    return true;
}

void ReplayDirector::rearm(int e) {
    shot_lap = e;
    if (onboard) {
        ++cut_count;
    }
    start_shot();
}

void ReplayDirector::start_shot() {
    onboard = onboard_ride = false;
    held = false;
    aim_new_shot = true;
    since_car_change = 0;
    shot_time = 0;
}

void ReplayDirector::dissolve_out() {
    const float seconds = on_board_now() ? 1.0f : record().dissolve;
    // A shot without a dissolve leaves an earlier request standing.
    if (seconds > 0) {
        dissolve_request = std::min(seconds, kMostDissolve);
    }
}

void ReplayDirector::switch_on_board() {
    onboard = true;
    onboard_ride = false;
    onboard_started = true;
    since_car_change = 0;
    onboard_time = 0;
}

}  // namespace trov::race
