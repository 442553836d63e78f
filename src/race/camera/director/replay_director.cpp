/*
 * Turns the course script, the followed car's distance and the handed aim point into one camera
 * per step. A step settles the target and the lap, then either evaluates a free shot or picks a
 * script shot, measures how far it has come and films it from on board or through the aim filter.
 * The clocks advance once the camera is made. Setup, a change of mode and a change of car drop the
 * remembered state that would otherwise carry over into the next shot.
 */
#include "race/camera/director/replay_director.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"

namespace trov::race {
namespace {

constexpr float kLensHeight = 0.76860005f;    ///< Half the picture's height at unit focal length.
constexpr float kMostPairAngle = 1.2217306f;  ///< 70 degrees.
constexpr float kCarAimHeight = 0.4f;

/// 0 hold, 1 may be left, 2 runs out.
int shot_state(int view_mode, bool holds, bool onboard, bool cut_point, bool runs_out,
               bool reversed, float progress) {
    // A hold loses only to a cut point seen from outside the car; on board, the hold stands even
    // there.
    if (holds && (onboard || !cut_point)) {
        return 0;
    }
    if (view_mode == ReplayDirector::traditional || view_mode == ReplayDirector::crs) {
        return runs_out ? 2 : 0;
    }
    // In the remaining modes a shot without a cut point, or one on board, may be left at its end
    // but is not forced out.
    if (!cut_point || onboard) {
        return runs_out ? 1 : 0;
    }
    if (runs_out) {
        return 2;
    }
    // A cut point shot may be left in its last tenth: past 0.9, or below 0.1 when it is run
    // backwards.
    return (reversed ? progress < 0.1f : progress > 0.9f) ? 1 : 0;
}

/// The angle both cars need from `eye`, or `current` when that is wider.
float pair_angle(Vec3 eye, const ReplayDirector::Pair& pair, float current) {
    const Vec3 to_first = pair.first - eye;
    const Vec3 to_second = pair.second - eye;
    const float first_distance = length(to_first);
    const float second_distance = length(to_second);
    const float cosine = dot(normalize(to_first), normalize(to_second));
    const float between = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    // The margin beside the cars is the angle of 5 units at this distance. When the second car is
    // nearer, the distance shrinks 60 times as fast as the gap grows: at 50 and 49.5 it becomes
    // 19.5, which raises the margin from about 0.10 to 0.25 radians. The floor of 1 keeps it
    // positive.
    float k = second_distance;
    if (second_distance < first_distance) {
        k = std::max(1.0f, second_distance - 60 * (first_distance - second_distance));
    }
    const float needed = std::min(kMostPairAngle, std::abs(between) * 1.1f + std::atan2(5.0f, k));
    return std::max(needed, current);
}

}  // namespace

ReplayDirector::ReplayDirector(const ZvrcScript* script) : script_(script) {
    setup(GameRandom{}.state);
}

bool ReplayDirector::on_board_now() const {
    // The number is tested first because `record()` indexes the script's shots with it, and -1
    // stands for no shot.
    return on_board_.on() || (current_.number() >= 0 && record().on_board());
}

void ReplayDirector::setup(std::uint32_t seed) {
    rng_.state = seed;
    const bool shots = script_ && !script_->shots.empty();
    current_.setup(shots ? static_cast<int>(script_->shots.size()) - 1 : -1);
    seam_.forget();
    on_board_.setup();
    hold_.setup();
    followed_.setup();
    cue_.setup();
    procedural_ = {};
    repick_ = true;
    aim_.begin_shot();
    aim_.forget_target();
}

void ReplayDirector::reset() {
    repick_ = true;
    // The scripted modes clear the procedural shot in each step they film, but avant-garde carries
    // it from step to step, so it has to be dropped here.
    if (view_mode_ == avant_garde) {
        procedural_ = {};
    }
}

void ReplayDirector::set_view_mode(int mode) {
    mode = std::clamp(mode, 0, 3);
    // Setting the same mode again must not cut the running shot, so the repick is kept for a real
    // change.
    if (mode == view_mode_) {
        return;
    }
    view_mode_ = mode;
    repick_ = true;
    if (mode == avant_garde) {
        procedural_ = {};
    }
}

void ReplayDirector::target_set(bool changed) {
    followed_.target_set(changed);
    if (changed) {
        // The last aim point was another car's: a new shot must not swing over from it.
        target_.forget();
        // The kept lap and distance belong to the car before; compared with the new car's they
        // could shift its lap by one.
        seam_.forget();
        aim_.forget_target();
    }
}

int ReplayDirector::state() const {
    const bool shot = current_.number() >= 0 && script_;
    const bool cut_point = shot && record().cut_point();
    return shot_state(view_mode_, hold_.holds(), shot && on_board_now(), cut_point,
                      current_.runs_out(), current_.reversed(), current_.progress());
}

bool ReplayDirector::shows_script_shot_younger_than(double seconds) const {
    return current_.number() >= 0 && procedural_.kind == ProceduralShot::kNone && !on_board_.on() &&
           current_.time() < seconds;
}

ReplayDirector::Shot ReplayDirector::update(float distance, int lap, Vec3 target, double dt,
                                            const Pair* pair) {
    // The order matters: the target is settled before the shot reads it, and the aim keeps the
    // point before `end_step` lets the next step fall back to the rig's.
    target_.begin_step(target, pair != nullptr);
    lap = seam_.lap(distance, lap, script_ ? script_->lap_length * 0.5f : 0);
    const Shot out = update_shot(distance, lap, dt, pair);
    aim_.keep_target(target_.point());
    target_.end_step();
    return out;
}

ReplayDirector::Shot ReplayDirector::update_shot(float distance, int lap, double dt,
                                                 const Pair* pair) {
    if (!script_ || !script_->has_shots()) {
        return {};
    }
    if (view_mode_ == avant_garde) {
        return update_free_shot(distance, dt, pair);
    }
    const int e = script_->lap_variant(lap);
    // Distance counted across the script's lap variants: variant 1 of a 4000 long lap at 300 gives
    // 4300.
    const float lap_distance = static_cast<float>(e) * script_->lap_length + distance;
    if (pick(e, distance, lap_distance)) {
        begin_picked_shot();
    }
    const ZvrcRecord& shot_record = record();
    const float m = current_.distance(*script_, e, distance, lap_distance);
    current_.track(m, shot_record.car_aimed());
    const float distance_progress = shot_record.progress_at(m);
    // Cleared before the shot is made, since `on_board_shot` may set a mount that `procedural()`
    // must still report after the step.
    procedural_ = {};
    const Shot out = on_board_.on() || shot_record.on_board() ? on_board_shot(shot_record)
                                                              : evaluate(m, dt, pair);
    advance_shot_clocks(shot_record, distance_progress, dt);
    return out;
}

void ReplayDirector::begin_picked_shot() {
    new_shot_ = true;
    target_.full_weight();
    followed_.hold_interest();
    // The number is drawn before the pair is checked, so a broadcast uses up one draw per picked
    // shot with or without a partner. Swapping the tests would shift the later draws from the same
    // seed.
    if (view_mode_ == broadcast && rng_.rand01() < 0.07f && target_.pair_valid()) {
        on_board_.turn_on(true);
        current_.restart_clock();
        ++cut_count_;
    }
}

ReplayDirector::Shot ReplayDirector::on_board_shot(const ZvrcRecord& shot_record) {
    Shot out;
    out.valid = true;
    out.shot = current_.number();
    out.time = static_cast<float>(current_.time());
    out.flag = !on_board_.on() && shot_record.flag_value > 0;
    if (on_board_.rides()) {
        out.onboard = out.ride = true;
    } else {
        // Mount 0 serves when the director itself went on board; a script shot names its own
        // mount.
        procedural_ = ProceduralShot::on_mount(on_board_.on() ? 0 : shot_record.mount);
        out.kind = ProceduralShot::kMount;
    }
    return out;
}

void ReplayDirector::advance_shot_clocks(const ZvrcRecord& shot_record, float distance_progress,
                                         double dt) {
    current_.advance(shot_record, distance_progress, on_board_.on(), dt);
    on_board_.step(dt);
    followed_.step(dt);
    hold_.step(dt);
}

ReplayDirector::Shot ReplayDirector::update_free_shot(float distance, double dt, const Pair* pair) {
    Shot out;
    // A procedural shot yields just its kind and time here, leaving eye and look at their
    // defaults.
    if (procedural_.kind >= 0) {
        out.valid = true;
        out.kind = procedural_.kind;
        out.time = static_cast<float>(current_.time());
    } else if (current_.number() >= 0) {
        out = evaluate(free_.distance(*script_, record(), distance), dt, pair);
        // Set after `evaluate`, which replaces the whole shot; the moves count in degrees and the
        // shot in radians.
        out.roll = free_.step_roll(dt, record().car_aimed()) * kPi / 180;
    }
    current_.advance_clock(dt);
    return out;
}

ReplayDirector::Shot ReplayDirector::evaluate(float d, double dt, const Pair* pair) {
    const ZvrcRecord& r = record();
    const double time = current_.time();
    Shot out{.shot = current_.number(), .time = static_cast<float>(time), .flag = r.flag_value > 0};
    if (r.on_board()) {
        out.valid = out.onboard = true;
        return out;
    }
    // A timed shot 3 seconds into a duration of 6 is at 0.5 wherever the car is; the others follow
    // the car's distance.
    const float raw = r.timed() ? static_cast<float>(time / r.duration) : r.progress_at(d);
    const float g = std::clamp(raw, 0.0f, 1.0f);
    const Vec3 eye = r.position(g);
    const Vec3 look_at = r.car_aimed() ? target_.point() + Vec3{0, kCarAimHeight, 0} : r.look(g);
    // Zoom by distance multiplies one factor by the distance, so the car keeps its size in the
    // picture: 0.05 gives zoom 2 at 40 and 4 at 80.
    float zoom = (r.flags & ZvrcRecord::kZoomByDistance) ? length(look_at - eye) * r.zoom.eval(0)
                                                         : r.zoom.eval(g);
    if (pair && zoom > 0) {
        const float needed = pair_angle(eye, *pair, 0);
        // Only widens: zoom 2 spans 0.93 radians, so a pair that needs 1.0 brings it down to about
        // 1.83.
        if (2 * std::atan(1 / zoom) < needed) {
            zoom = 1 / std::tan(needed / 2);
        }
    }
    // The record's limits come after the pair's widening and may undo part of it. The minimum
    // beats the maximum, and 0.2 is the floor.
    zoom = std::max(std::max(std::min(zoom, r.zoom_max), r.zoom_min), 0.2f);

    CourseCameraAim::In in{.eye = eye,
                           .look = look_at,
                           .zoom = zoom,
                           .tracking = r.car_aimed(),
                           .cut_point = r.cut_point(),
                           .zoom_weight = target_.weight()};
    const ShotMoves& moves = free_.moves();
    if (view_mode_ == avant_garde && moves.shake) {
        in.use_start_zoom = true;
        in.start_zoom = 1.0f;
    }
    if (view_mode_ == avant_garde && moves.tilt) {
        in.use_swing = true;
        in.swing = moves.tilt_angle;
    }
    if (aim_.take_new_shot()) {
        // These seeds do not come from `rng_`, so a new aim leaves the director's own sequence of
        // draws as it was.
        in.seed = hardware_random();
        in.yaw_seed = hardware_random();
        in.pitch_seed = hardware_random();
    }
    const CourseCameraAim::Out aimed = aim_.advance(in, dt);
    out.eye = eye;
    out.look = eye + aim_direction(aimed.yaw, aimed.pitch) * length(look_at - eye);
    // Zoom 1 gives about 75 degrees and zoom 2 about 42; the floor of 0.001 prevents a division by
    // zero.
    out.fov = 2 * std::atan(kLensHeight / std::max(aimed.zoom, 0.001f));
    out.valid = true;
    return out;
}

bool ReplayDirector::off_view(Vec3 target) const {
    if (!script_ || current_.number() < 0 || on_board_now() || !aim_.started) {
        return false;
    }
    const Vec3 eye = record().position(current_.progress());
    const float zoom = aim_.current.zoom > 0 ? aim_.current.zoom : 1;
    // The tolerance narrows as the zoom grows: at zoom 3 this is 30, so the target is lost beyond
    // 60 in yaw or 45 in pitch.
    const float b = 90 / zoom;
    const Vec3 d = target - eye;
    return std::abs(angle_diff(aim_yaw(d), aim_.yaw_filter.angle)) > 2 * b ||
           std::abs(angle_diff(aim_pitch(d), aim_.pitch_filter.angle)) > 1.5f * b;
}

}  // namespace trov::race
