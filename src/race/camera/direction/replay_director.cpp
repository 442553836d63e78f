/*
 * Each update settles the car's lap, lets the direction renew the shot, films it and only then
 * moves the clocks on, so a new shot is first seen at its start and the next choice works from
 * this step's progress. Recorded shots are filmed here through the lagging aim, while on-board and
 * procedural ones are only described in the result. The avant-garde mode skips the choosing and
 * films whatever its last cut left in place. Most requests are flags that wait for the next
 * choice.
 */
#include "race/camera/direction/replay_director.h"
#include "core/maths/numeric.h"
#include "core/time/tick.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trov::race {
namespace {

constexpr float kLensHeight = 0.76860005f;    ///< Half the picture's height at unit focal length.
constexpr float kMostPairAngle = 1.2217306f;  ///< 70 degrees.
constexpr float kCarAimHeight = 0.4f;

/// 0 hold, 1 may be left, 2 runs out.
int shot_state(int view_mode, bool held, double hold_time, bool onboard, bool cut_point,
               bool runs_out, bool reversed, float progress) {
    // The hold is tested first, so a held shot reports 0 even after it has run out.
    if (held && hold_time > 1e-9 && (onboard || !cut_point)) {
        return 0;
    }
    if (view_mode == ReplayDirector::traditional || view_mode == ReplayDirector::crs) {
        return runs_out ? 2 : 0;
    }
    // In the remaining modes a shot with no cut point may be left at its end but is not forced
    // out; one with a cut point may be left in its last tenth and runs out at its end.
    if (!cut_point || onboard) {
        return runs_out ? 1 : 0;
    }
    if (runs_out) {
        return 2;
    }
    return (reversed ? progress < 0.1f : progress > 0.9f) ? 1 : 0;
}

/// The angle both cars need from `eye`, or `current` when that is wider.
float pair_angle(Vec3 eye, const ReplayDirector::Pair& pair, float current) {
    const Vec3 to_first = pair.first - eye;
    const Vec3 to_second = pair.second - eye;
    const float first_distance = length(to_first);
    const float second_distance = length(to_second);
    const float cosine = dot(normalize(to_first), normalize(to_second));
    // Rounding can push the cosine of nearly parallel directions just past 1, where the arc cosine
    // is not a number.
    const float between = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    float k = second_distance;
    if (second_distance < first_distance) {
        // The second car nearer than the first widens the margin fast. At 50 m each it is
        // atan(5/50), about 6 degrees; with the first at 50.5 m the distance counts as 20, which
        // gives about 14 degrees.
        k = std::max(1.0f, second_distance - 60 * (first_distance - second_distance));
    }
    const float needed = std::min(kMostPairAngle, std::abs(between) * 1.1f + std::atan2(5.0f, k));
    return std::max(needed, current);
}

}  // namespace

ReplayDirector::ReplayDirector(const ZvrcScript* script_) : script(script_) {
    setup();
}

bool ReplayDirector::has_shots() const {
    return script && !script->shots.empty() && script->lap_length > 0;
}

bool ReplayDirector::on_board_now() const {
    // The order matters: a shot of -1 has no record to ask.
    return onboard || (shot >= 0 && record().on_board());
}

void ReplayDirector::setup() {
    shot = script && !script->shots.empty() ? static_cast<int>(script->shots.size()) - 1 : -1;
    shot_variant = -1;
    shot_time = 0;
    progress = 0;
    runs_out = false;
    reversed = false;
    seam_valid = false;
    onboard = onboard_ride = onboard_started = false;
    onboard_time = 0;
    held = false;
    hold_time = 0;
    target_changed = car_changed_ = car_change_asked = false;
    car_interest_time = 0;
    cut_requested = false;
    procedural = {};
    shot_length = 4.0f;
    // The last shot is only a placeholder; the repick makes the next update test it against the
    // car's position and replace it if it does not fit.
    repick = true;
    aim_new_shot = true;
    aim.last_target_valid = false;
}

void ReplayDirector::reset() {
    repick = true;
    if (view_mode == avant_garde) {
        procedural = {};
    }
}

void ReplayDirector::set_view_mode(int mode) {
    mode = std::clamp(mode, 0, 3);
    // Setting the same mode again must not restart the shot. A mode out of range has become the
    // nearest valid one by now.
    if (mode == view_mode) {
        return;
    }
    view_mode = mode;
    repick = true;
    if (mode == avant_garde) {
        procedural = {};
    }
}

void ReplayDirector::target_set(bool changed) {
    // Dropped even for an unchanged target, which also ends an interest that was made endless.
    car_interest_time = 0;
    if (changed) {
        // The last aim point was another car's: a new shot must not swing over from it.
        target_changed = true;
        target_point_set = false;
        seam_valid = false;
        aim.last_target_valid = false;
    }
}

void ReplayDirector::car_changed(double interest_time, bool flag) {
    // A time of zero or less leaves the running interest alone, and the flag stays up until the
    // next choice takes it.
    if (interest_time > 0) {
        car_interest_time = interest_time;
    }
    car_changed_ = car_changed_ || flag;
}

int ReplayDirector::state() const {
    const bool cut_point = shot >= 0 && script && record().cut_point();
    return shot_state(view_mode, held, hold_time, shot >= 0 && script && on_board_now(), cut_point,
                      runs_out, reversed, progress);
}

float ReplayDirector::draw() {
    return rng.rand01();
}

ReplayDirector::Shot ReplayDirector::update(float distance, int lap, Vec3 target, double dt,
                                            const Pair* pair) {
    pair_valid = pair != nullptr;
    lap = seam_lap(distance, lap);
    // A target point set beforehand wins over the car's own for this one update; the mark is
    // cleared at the end.
    if (!target_point_set) {
        target_point = target;
    }
    const Shot out = update_shot(distance, lap, dt, pair);
    aim.last_target = target_point;
    aim.last_target_valid = true;
    target_point_set = false;
    return out;
}

/// Near the half-lap seam a car's lap counter and its distance can disagree for a step.
int ReplayDirector::seam_lap(float distance, int lap) {
    const float half = script ? script->lap_length * 0.5f : 0;
    int kept = lap;
    if (script && seam_valid && half > 0) {
        const int k = seam_kept_lap;
        const float p = seam_distance;
        // With a lap of 1000 m and lap 2 kept at 995: a counter of 3 at 998 is early and stays 2,
        // while a counter of 2 at 3 is late and becomes 3. A counter still at 2 at 5 then meets
        // the last case and stays 3. Other jumps are taken as they come.
        if (lap == k + 1 && distance > half && p > half) {
            kept = k;
        } else if (lap == k && p > half && distance <= half) {
            kept = k + 1;
        } else if (lap == k - 1 && distance <= half && p <= half) {
            kept = k;
        }
    }
    seam_kept_lap = kept;
    seam_distance = distance;
    seam_valid = true;
    return kept;
}

ReplayDirector::Shot ReplayDirector::update_shot(float distance, int lap, double dt,
                                                 const Pair* pair) {
    if (!has_shots()) {
        return {};
    }
    if (view_mode == avant_garde) {
        return update_free_shot(distance, dt, pair);
    }
    const int e = script->lap_variant(lap);
    const float lap_distance = static_cast<float>(e) * script->lap_length + distance;
    // Must run before the record is read, since it may change the shot.
    if (pick(e, distance, lap_distance)) {
        begin_picked_shot();
    }
    const ZvrcRecord& shot_record = record();
    const float m = shot_distance(e, distance, lap_distance);
    // Judged from the movement since the last step, and only for shots that follow the car; the
    // others always count as running forwards.
    reversed = shot_record.car_aimed() && m < last_distance;
    last_distance = m;
    const float distance_progress = shot_record.progress_at(m);
    procedural = {};
    const Shot out =
        onboard || shot_record.on_board() ? on_board_shot(shot_record) : evaluate(m, dt, pair);
    advance_shot_clocks(shot_record, distance_progress, dt);
    return out;
}

void ReplayDirector::begin_picked_shot() {
    new_shot = true;
    aim_weight = 1;
    // Once a shot has been picked out of interest, the interest no longer runs down: infinity less
    // a step is still infinity.
    if (car_interest_time > 0) {
        car_interest_time = std::numeric_limits<double>::infinity();
    }
    // About one new broadcast shot in 14 becomes a ride. The number is drawn before the pair is
    // checked, so the sequence moves on either way.
    if (view_mode == broadcast && draw() < 0.07f && pair_valid) {
        onboard = onboard_ride = onboard_started = true;
        onboard_time = 0;
        shot_time = 0;
        ++cut_count;
    }
}

ReplayDirector::Shot ReplayDirector::on_board_shot(const ZvrcRecord& shot_record) {
    Shot out;
    out.valid = true;
    out.shot = shot;
    out.time = static_cast<float>(shot_time);
    out.flag = !onboard && shot_record.flag_value > 0;
    if (onboard_ride) {
        out.onboard = out.ride = true;
    } else {
        procedural.kind = ProceduralShot::kMount;
        // The on-board view laid over a shot uses the default mount; a shot recorded as on board
        // names its own.
        procedural.mount = onboard ? 0 : shot_record.mount;
        out.kind = ProceduralShot::kMount;
    }
    return out;
}

void ReplayDirector::advance_shot_clocks(const ZvrcRecord& shot_record, float distance_progress,
                                         double dt) {
    if (shot_record.timed() && !onboard) {
        progress = std::clamp(static_cast<float>(shot_time / shot_record.duration), 0.0f, 1.0f);
        // Looks one tick ahead, so a timed shot is reported as over before its time is exceeded.
        runs_out = outside01((shot_time + kTickSeconds) / shot_record.duration);
    } else {
        progress = std::clamp(distance_progress, 0.0f, 1.0f);
        // Uses the value before clamping, as a clamped one could never lie outside.
        runs_out = outside01(distance_progress);
    }
    shot_time += dt;
    onboard_time += dt;
    since_car_change += dt;
    hold_time = std::max(hold_time - dt, 0.0);
    car_interest_time = std::max(car_interest_time - dt, 0.0);
}

/// Where the car stands in the current shot's terms.
float ReplayDirector::shot_distance(int e, float distance, float lap_distance) const {
    if (shot_variant >= 0) {
        float m = static_cast<float>(shot_variant) * script->lap_length + distance;
        // The shot keeps the variant it was picked with, so a car that has begun another lap is
        // moved one lap further on.
        if (e != shot_lap) {
            m += script->lap_length;
        }
        return m;
    }
    // The variants have wrapped round. With 3 variants of 1000 m, a car 50 m into variant 1 in a
    // shot begun in variant 3 stands at 1050 + 3000 = 4050, just past the end of variant 3.
    if (e < shot_lap) {
        return lap_distance + script->lap_length * static_cast<float>(script->variants());
    }
    return lap_distance;
}

ReplayDirector::Shot ReplayDirector::update_free_shot(float distance, double dt, const Pair* pair) {
    Shot out;
    if (procedural.kind >= 0) {
        out.valid = true;
        out.kind = procedural.kind;
        out.time = static_cast<float>(shot_time);
    } else if (shot >= 0) {
        float g =
            distance_offset + static_cast<float>(free_variant) * script->lap_length + distance;
        // Keeps a free shot going over the line. For a shot from 2900 on 1000 m laps, variant 2
        // and a distance of 20 give 2020, below 2400, so the car is put at 3020. The offset lasts
        // until the next free shot is taken.
        if (g < record().start - script->lap_length * 0.5f) {
            distance_offset += script->lap_length;
            g += script->lap_length;
        }
        out = evaluate(g, dt, pair);
        moves.step_spring(dt);
        out.roll = moves.roll(record().car_aimed()) * kPi / 180;
    }
    shot_time += dt;
    return out;
}

ReplayDirector::Shot ReplayDirector::evaluate(float d, double dt, const Pair* pair) {
    const ZvrcRecord& r = record();
    Shot out{.shot = shot, .time = static_cast<float>(shot_time), .flag = r.flag_value > 0};
    // Returns without touching the aim, so a fresh start that is still pending waits for the next
    // trackside shot.
    if (r.on_board()) {
        out.valid = out.onboard = true;
        return out;
    }
    const float raw = r.timed() ? static_cast<float>(shot_time / r.duration) : r.progress_at(d);
    const float g = std::clamp(raw, 0.0f, 1.0f);
    const Vec3 eye = r.position(g);
    const Vec3 look_at = r.car_aimed() ? target_point + Vec3{0, kCarAimHeight, 0} : r.look(g);
    // Zoom in proportion to distance keeps the car the same size: a factor of 0.02 gives 1 at 50 m
    // and 2 at 100 m.
    float zoom = (r.flags & ZvrcRecord::kZoomByDistance) ? length(look_at - eye) * r.zoom.eval(0)
                                                         : r.zoom.eval(g);
    if (pair && zoom > 0) {
        const float needed = pair_angle(eye, *pair, 0);
        // Only ever widens. Zoom 2 covers about 53 degrees, so a pair that needs 70 brings it down
        // to 1 / tan(35), about 1.43.
        if (2 * std::atan(1 / zoom) < needed) {
            zoom = 1 / std::tan(needed / 2);
        }
    }
    // The lower limit is applied after the upper one and wins if they cross; it also limits how
    // far the pair can widen the view.
    zoom = std::max(std::max(std::min(zoom, r.zoom_max), r.zoom_min), 0.2f);

    CourseCameraAim::In in{.eye = eye,
                           .look = look_at,
                           .zoom = zoom,
                           .tracking = r.car_aimed(),
                           .cut_point = r.cut_point(),
                           .zoom_weight = aim_weight};
    if (view_mode == avant_garde && moves.shake) {
        in.use_start_zoom = true;
        in.start_zoom = 1.0f;
    }
    if (view_mode == avant_garde && moves.tilt) {
        in.use_swing = true;
        in.swing = moves.tilt_angle;
    }
    // Seeds are drawn on a shot's first frame only, and the aim is marked unstarted so that it
    // begins afresh instead of swinging on from the old shot's angles.
    if (aim_new_shot) {
        in.seed = hardware_random();
        in.yaw_seed = hardware_random();
        in.pitch_seed = hardware_random();
        aim_new_shot = false;
        aim.started = false;
    }
    const CourseCameraAim::Out aimed = aim.advance(in, dt);
    out.eye = eye;
    out.look = eye + aim_direction(aimed.yaw, aimed.pitch) * length(look_at - eye);
    // The full vertical angle in radians: zoom 1 gives about 75 degrees.
    out.fov = 2 * std::atan(kLensHeight / std::max(aimed.zoom, 0.001f));
    out.valid = true;
    return out;
}

bool ReplayDirector::off_view(Vec3 target) const {
    // On board, or before the first aimed step, there is no aim to compare with, so nothing counts
    // as off view.
    if (!script || shot < 0 || on_board_now() || !aim.started) {
        return false;
    }
    const Vec3 eye = record().position(progress);
    const float zoom = aim.current.zoom > 0 ? aim.current.zoom : 1;
    const float b = 90 / zoom;
    const Vec3 d = target - eye;
    // At zoom 3 the limits are 60 degrees of pan and 45 of tilt. The difference is wrapped, so 350
    // and 10 are 20 apart.
    return std::abs(angle_diff(aim_yaw(d), aim.yaw_filter.angle)) > 2 * b ||
           std::abs(angle_diff(aim_pitch(d), aim.pitch_filter.angle)) > 1.5f * b;
}

}  // namespace trov::race
