/*
 * Chooses which car a replay camera looks at and turns that choice into an aim point for the
 * camera rig each frame. follow() records the car, its partner and the blend; update_race_camera()
 * then has aim_replay_camera() mix the old and new aims before it updates the rig. Cars are
 * numbered in two ways: the field counts the player as -1, the focus counts the player as 0, so
 * code that crosses over adds or subtracts 1. Pad presses are only noted as requests in members,
 * except for the driver view, which switches at once.
 */
#include "race/screen/replays/replay_direction.h"

#include <algorithm>

#include "core/bytes/format_error.h"
#include "core/log/log.h"
#include "core/time/frame_clock.h"
#include "course/course_file.h"
#include "pad/pad_state.h"
#include "race/clock/interpolate.h"
#include "race/scene/car/car_visual.h"
#include "race/track/race_track.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

/// The player and the first 31 opponents take part.
constexpr int kMostOpponents = race::ReplayFocus::kCars - 1;
/// A block shorter than this holds no shot.
constexpr std::size_t kLeastScript = 64;
// follow() shortens longer blends to this many frames.
constexpr int kLongestBlend = 60;

// Keeps the low 32 bits of the running counter, so the choice of shots is not repeatable from one
// viewing to the next.
std::uint32_t clock_seed() {
    return static_cast<std::uint32_t>(frame_clock::counter());
}

// The pointer leads into the visual's own list, so it must not be used after the visual is gone.
const std::vector<race::CarMount>* mounts_of(const race::CarVisual* visual) {
    return visual ? &visual->mounts() : nullptr;
}

}  // namespace

bool DirectedRun::start_hold() const {
    if (field) {
        return field->race_time() < 0;
    }
    return countdown > 0;
}

double DirectedRun::race_time() const {
    return field ? field->race_time() : 0;
}

int DirectedRun::opponents() const {
    return field ? std::min(field->opponents().count(), kMostOpponents) : 0;
}

bool DirectedRun::multi_car() const {
    return field != nullptr && !two_player && (replay_playing || attract_demo);
}

// A car number outside the field, not only -1, gives the player. The player's drawn state is
// preferred over the last tick's so that the camera moves with the car on screen; without a player
// the state is a default one.
sim::VehicleState directed_state(const DirectedRun& run, int car) {
    if (car >= 0 && run.field && car < run.field->opponents().count()) {
        return race::interpolate(run.field->opponents().prev_state(car),
                                 run.field->opponents().state(car), run.fraction);
    }
    if (run.player_drawn) {
        return *run.player_drawn;
    }
    return run.player ? run.player->state() : sim::VehicleState{};
}

void ReplayDirection::load_script(ByteSpan course_file) {
    // The old script goes first, so that a course without a usable block, or a parse that throws,
    // cannot leave the previous course's cameras in use.
    script_.reset();
    if (!course::CourseFile::looks_like_course(course_file)) {
        return;
    }
    const course::CourseFile file = course::CourseFile::parse(course_file);
    const ByteSpan block = file.section(course_file, course::slot::replay_cameras);
    if (block.size() < kLeastScript || !race::ZvrcScript::is_zvrc(block)) {
        return;
    }
    script_ = std::make_unique<race::ZvrcScript>(race::ZvrcScript::parse(block));
    log_message(LogLevel::info, "Race: %zu replay cameras (ZVRC), %d lap variants",
                script_->shots.size(), script_->variants());
}

const race::ReplaySettings& ReplayDirection::effective(bool attract_demo) const {
    return attract_demo ? attract_settings : settings;
}

int ReplayDirection::effective_mode(const DirectedRun& run) const {
    return effective(run.attract_demo).mode;
}

void ReplayDirection::restart_director(race::ReplayDirector& director, const DirectedRun& run) {
    director.setup(clock_seed());
    director.clear_look();
    // Demonstrations and menu backdrops do not take the player's music cuts; 0 is passed for them.
    const bool own_cuts = !run.attract_demo && !run.menu_backdrop;
    cut_clock.setup(settings.level, own_cuts ? settings.music_cuts : 0);
    camera_clock = 0;
    // -2 stands for no shot yet, so update_shot_filter() treats the next camera as a new shot.
    shot_filter_key = -2;
    dissolve.start(0.5f);
    begin_replay_focus(run);
}

// Puts the followed car, the blend and the pending pad requests back to their start values, so
// that nothing asked for in an earlier replay acts on this one. The interest is reset only with a
// field, since a solo run has no other car to choose.
void ReplayDirection::begin_replay_focus(const DirectedRun& run) {
    focus.begin();
    forget_followed_car();
    blend_from_car = -1;
    blend_from_partner = -1;
    focus_clock = 0;
    driver_view = false;
    auto_switch_frames = 0;
    end_blend();
    manual_step = 0;
    cut_requested = false;
    level_step = 0;
    music_cut_step = 0;
    if (run.field) {
        const int target = effective(run.attract_demo).current_target();
        focus.reset_interest(0, target, focus_cars(run), clock_seed());
    }
}

void ReplayDirection::end_blend() {
    blend_frames_left = 0;
    blend_frames = 0;
}

void ReplayDirection::forget_followed_car() {
    followed_car = -1;
    followed_partner = -1;
    onboard_car = -1;
}

void ReplayDirection::pick_attract_view(race::ReplayDirector& director, const DirectedRun& run) {
    // Counted over the whole program, so that every third demonstration or so is avant-garde.
    static int views_since_avant_garde = 0;
    // The restart seeds the director's random numbers, so it must come before the draw below.
    restart_director(director, run);
    const float r = director.random().rand01();
    const race::AttractView view = race::pick_attract_view(r, views_since_avant_garde);
    attract_settings = race::ReplaySettings{};
    attract_settings.mode = view.mode;
    attract_settings.targets[static_cast<std::size_t>(view.mode)] = view.target;
    // restart_director() has already begun the focus, but with the previous demonstration's
    // target; it begins again now that the new settings are in place.
    begin_replay_focus(run);
    log_message(LogLevel::info, "Attract demo: view mode %d, target %d", view.mode, view.target);
}

void ReplayDirection::apply_settings(race::ReplayDirector& director, const DirectedRun& run,
                                     const race::ReplaySettings& chosen) {
    // Compared before the assignment below, which would otherwise make the two always equal.
    const bool changed =
        chosen.mode != settings.mode || chosen.current_target() != settings.current_target();
    settings = chosen;
    const bool own_cuts = !run.attract_demo && !run.menu_backdrop;
    cut_clock.reset(settings.level, own_cuts ? settings.music_cuts : 0);
    director.clear_look();
    director.reset();
    shot_filter_key = -2;
    if (!changed || !run.field || !own_cuts) {
        return;
    }
    // Outside broadcast mode the same car stays followed, but its partner and any running blend
    // are dropped.
    if (settings.mode != race::ReplaySettings::kBroadcast) {
        follow(director, run, followed_car + 1, -1, 0);
    }
    focus.reset_interest(followed_car + 1, settings.current_target(), focus_cars(run),
                         clock_seed());
}

// The list is overwritten by the next call, so the returned reference must not be kept across one.
// With a field there must also be a player, whose state is read unchecked.
const std::vector<race::ReplayFocus::Car>& ReplayDirection::focus_cars(const DirectedRun& run) {
    std::vector<race::ReplayFocus::Car>& cars = focus_cars_;
    cars.clear();
    if (!run.field) {
        return cars;
    }
    const int n = run.opponents() + 1;
    cars.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const sim::VehicleState& state =
            k == 0 ? run.player->state() : run.field->opponents().state(k - 1);
        cars[static_cast<std::size_t>(k)].x = state.position.x;
        cars[static_cast<std::size_t>(k)].y = state.position.y;
        cars[static_cast<std::size_t>(k)].z = state.position.z;
    }
    int place = 0;
    for (const race::RaceField::Standing& standing : run.field->standings()) {
        // Entries below -1 are no car and take no place.
        if (standing.car < -1) {
            continue;
        }
        // A car beyond the watched ones is not stored but still uses up its place. With 40
        // opponents n is 32; if opponent 35 is second, it takes place 1 and the next car gets 2.
        if (standing.car < n - 1) {
            cars[static_cast<std::size_t>(standing.car + 1)].place = place;
        }
        ++place;
    }
    return cars;
}

// Takes car and partner in focus numbering, while followed_car is kept in field numbering. With
// followed_car 0, follow(3, -1, 90) blends from car 1, sets followed_car to 2 and shortens the
// blend to 60 frames.
void ReplayDirection::follow(race::ReplayDirector& director, const DirectedRun& run, int car,
                             int partner, int blend) {
    // A change in the middle of a blend restarts the director, except in avant-garde mode.
    if (blend_frames_left > 0 && effective_mode(run) != race::ReplaySettings::kAvantGarde) {
        director.reset();
    }
    int length = 0;
    // A blend of 0 or 1 frames is a straight cut. The old car and partner must be saved here,
    // before they are overwritten below.
    if (blend >= 2) {
        blend_from_car = followed_car + 1;
        blend_from_partner = followed_partner;
        length = std::min(blend, kLongestBlend);
    }
    blend_frames_left = length;
    blend_frames = length;
    const bool car_changed = car != followed_car + 1;
    if (car_changed || partner != followed_partner) {
        log_message(LogLevel::info, "Replay cameras: car %d, partner %d (race time %.1f s)", car,
                    partner, run.race_time());
    }
    followed_car = car - 1;
    followed_partner = partner;
    // The director learns whether the car itself changed; a new partner alone passes false.
    director.target_set(car_changed);
}

void ReplayDirection::replay_pad(std::uint32_t pressed, const DirectedRun& run,
                                 race::CameraRig& rig, race::ReplayDirector& director,
                                 race::CameraMode live_camera_mode) {
    constexpr std::uint32_t kUp = pad_bit(PadButton::Up);
    constexpr std::uint32_t kRight = pad_bit(PadButton::Right);
    constexpr std::uint32_t kDown = pad_bit(PadButton::Down);
    constexpr std::uint32_t kLeft = pad_bit(PadButton::Left);
    constexpr std::uint32_t kL1 = pad_bit(PadButton::L1);
    constexpr std::uint32_t kR1 = pad_bit(PadButton::R1);
    constexpr std::uint32_t kCircle = pad_bit(PadButton::Circle);
    constexpr std::uint32_t kCross = pad_bit(PadButton::Cross);
    const race::ReplaySettings& used = effective(run.attract_demo);
    if (used.mode == race::ReplaySettings::kAvantGarde) {
        // The request is held, not overwritten, so a later frame without a press does not lose it.
        cut_requested = cut_requested || (pressed & (kCross | kCircle | kL1 | kR1)) != 0;
        if ((pressed & kUp) != 0) {
            level_step = 1;
        } else if ((pressed & kDown) != 0) {
            level_step = -1;
        }
        if ((pressed & kRight) != 0) {
            music_cut_step = 1;
        } else if ((pressed & kLeft) != 0) {
            music_cut_step = -1;
        }
        // Avant-garde mode ends here, so Cross asks for a cut there and never switches the driver
        // view.
        return;
    }
    if (run.field && !run.two_player && used.current_target() == race::ReplaySettings::kManual) {
        if ((pressed & kUp) != 0) {
            manual_step = 1;
        } else if ((pressed & kDown) != 0) {
            manual_step = -1;
        }
    }
    if ((pressed & kCross) != 0 && run.replay_view) {
        driver_view = !driver_view;
        if (driver_view) {
            rig.set_mode(live_camera_mode);
        } else {
            // Back from the driver view, the director and the shot filter start afresh instead of
            // resuming the shot that was left.
            rig.set_mode(race::CameraMode::replay_tv);
            director.reset();
            shot_filter_key = -2;
        }
    }
}

void ReplayDirection::update_race_camera(const PadState& pad, double dt, race::CameraRig& rig,
                                         const DirectedRun& run) {
    // The aim must be set before rig.update() below, or the camera would use the last frame's.
    if (rig.director && (run.replay_playing || run.attract_demo) && run.field) {
        aim_replay_camera(rig, *rig.director, run);
    }
    const bool opponent =
        run.field && followed_car >= 0 && followed_car < run.field->opponents().count();
    const sim::VehicleState state = directed_state(run, opponent ? followed_car : -1);
    rig.course_distance = run.track->distance_of(state.position);
    if (opponent) {
        rig.lap = run.field->opponents().lap_count(followed_car);
        bind_camera_car(rig, followed_car, run.opponent_visuals.at(followed_car));
        rig.followed_mounts = mounts_of(run.opponent_visuals.at(followed_car));
        rig.update(state, run.field->opponents().setup(followed_car), pad, dt);
        return;
    }
    // Laps count from 1 once the first has started: two completed laps give 3, and 0 means that
    // none has begun.
    rig.lap = run.track->lap_started() ? run.track->laps_completed() + 1 : 0;
    bind_camera_car(rig, -1, run.player_visual);
    rig.followed_mounts = mounts_of(run.player_visual);
    rig.update(state, run.player->setup(), pad, dt);
}

/// The rig's own views of a car (bumper, chase) sit on that car's camera points, and its hood and
/// roof views on that car's body.
void ReplayDirection::bind_camera_car(race::CameraRig& rig, int car,
                                      const race::CarVisual* visual) {
    // Only the car number is compared, so new models under the same number need
    // forget_camera_car() first. A null visual leaves the binding as it was, and a later call
    // tries again.
    if (car == bound_car_ || !visual) {
        return;
    }
    bound_car_ = car;
    rig.set_car_mounts(visual->mounts());
    rig.hood_profile = visual->hood_profile();
}

void ReplayDirection::release_camera_car(race::CameraRig& rig,
                                         const race::CarVisual* player_visual) {
    bind_camera_car(rig, -1, player_visual);
    // With nobody bound, the next bind takes the camera points again, even for the player.
    bound_car_ = -2;
}

// Works in focus numbering: car 2 with partner 0 gives the midpoint between opponent 1 and the
// player. A partner out of range leaves the first car's own position.
Vec3 ReplayDirection::aim_point(const DirectedRun& run, int car, int partner) const {
    const int opponents = run.opponents();
    const Vec3 first = directed_state(run, car >= 1 && car <= opponents ? car - 1 : -1).position;
    if (partner < 0 || partner > opponents) {
        return first;
    }
    const Vec3 second = directed_state(run, partner - 1).position;
    return (first + second) * 0.5f;
}

void ReplayDirection::aim_replay_camera(race::CameraRig& rig, race::ReplayDirector& director,
                                        const DirectedRun& run) {
    if (!run.field || run.two_player) {
        return;
    }
    const int opponents = run.opponents();
    const int n = opponents + 1;
    // The partner may be left over from a larger field, so it is checked again before it is used
    // as an index.
    const bool pair_valid = followed_partner >= 0 && followed_partner <= opponents;
    const int partner = pair_valid ? followed_partner : -1;
    Vec3 aim = aim_point(run, followed_car + 1, partner);
    const bool blending = blend_frames_left >= 1 && blend_frames >= 1;
    float v = 0;
    if (blending) {
        // The share of the blend that is left, from 1 down to 0. The clamp holds it in that range
        // when focus_clock runs past the last frame.
        v = std::clamp(static_cast<float>((blend_frames_left - focus_clock) / blend_frames), 0.0f,
                       1.0f);
        // Eases the old aim's weight so that the blend starts and ends gently: with 45 of 60
        // frames left and a clock of 0, v is 0.75 and s about 0.84.
        const float s = v * v * (3 - 2 * v);
        if (blend_from_car >= 0 && blend_from_car < n) {
            const int from_partner = blend_from_partner >= 0 && blend_from_partner <= opponents
                                         ? blend_from_partner
                                         : -1;
            aim = aim * (1 - s) + aim_point(run, blend_from_car, from_partner) * s;
        }
    }
    // The last value rises from 0 to 1 over a blend to a single car; a pair, or no blend, gets the
    // full 1 at once.
    director.aim_at(aim, pair_valid, !blending || pair_valid ? 1.0f : 1 - v);
    // During an on-board shot the ridden car is held, so a change of partner cannot move the
    // camera to another car mid-shot.
    if (!director.rides_on_board()) {
        onboard_car = partner;
    }
    race::ReplayDirector::Pair pair;
    if (pair_valid) {
        pair.first = directed_state(run, followed_car).position;
        pair.second = directed_state(run, partner - 1).position;
    }
    const bool riding = onboard_car >= 0 && onboard_car <= opponents;
    const sim::VehicleState ridden = directed_state(run, riding ? onboard_car - 1 : -1);
    float length = 0;
    if (riding) {
        length = onboard_car == 0 ? run.player->setup().length
                                  : run.field->opponents().setup(onboard_car - 1).length;
    }
    // pair and ridden are locals, so these pointers are good only during the call.
    rig.set_replay_aim(aim, pair_valid ? &pair : nullptr, riding ? &ridden : nullptr, length);
}

void ReplayDirection::update_shot_filter(race::CameraRig& rig, race::ReplayDirector& director) {
    if (director.view_mode() != race::ReplayDirector::avant_garde ||
        rig.mode != race::CameraMode::replay_tv) {
        director.clear_look();
        shot_filter_key = -2;
        return;
    }
    // With a course script no look is rolled here, and the key stays as it is.
    if (script_) {
        return;
    }
    const int key = rig.tv_camera + 1000;
    // Rolls a look once per camera, not once per frame. Camera 0 gives key 1000, which differs
    // from the -2 of a restart, so the first shot rolls one too; the dissolve starts only when
    // roll_look() returns true.
    if (key != shot_filter_key) {
        shot_filter_key = key;
        if (director.roll_look(0, 0)) {
            dissolve.start(0.5f);
        }
    }
}

bool ReplayDirection::take_settings_changed() {
    // Reads and clears the flag in one step, so each change is reported to the caller once.
    return std::exchange(settings_changed_, false);
}

}  // namespace trov::race_screen
