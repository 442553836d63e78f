// The replay direction's 60 Hz steps: the focus that picks the followed car, and the cut clock
// with the avant-garde cuts.

#include <algorithm>

#include "core/log/log.h"
#include "core/time/frame_clock.h"
#include "race/replay/replay_settings.h"
#include "race/scene/car/car_visual.h"
#include "race/screen/replays/replay_direction.h"
#include "race/track/race_track.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

/// Steps owed below this count as none, so that rounding never runs one twice.
constexpr double kWholeStep = 0.999999999;
// Twelve steps cover 0.2 s of play, so a frame longer than that loses steps instead of making the
// next one longer still.
constexpr int kMostSteps = 12;
/// A script shot may not be left for another car before it has run this long.
constexpr double kLeastScriptShot = 1.999999;
/// A broadcast proposal waits this long after the last change of car.
constexpr double kLeastCarTime = 2.999999;
/// Attract and backdrop runs change car on their own after this many steps.
constexpr int kAutoSwitchSteps = 299;
// These lengths are counted in steps of 1/60 s: the blend takes one second, the broadcast hold
// two, and the manual blend a quarter of one.
constexpr int kBroadcastBlend = 60;
constexpr int kBroadcastHold = 120;
constexpr int kManualBlend = 15;

using Settings = race::ReplaySettings;

/// Runs the owed steps of a 60 Hz clock, at most twelve a frame; a backlog beyond one is dropped.
template <typename Step>
void run_steps(double& clock, double dt, Step step) {
    // The clock counts steps, not seconds, and the fraction left after the loop carries over to
    // the next frame.
    clock += dt * 60;
    for (int i = 0; i < kMostSteps && clock >= kWholeStep; ++i) {
        clock -= 1;
        step();
    }
    // A frame of 0.25 s owes 15 steps: twelve run, and the three left are dropped here. A
    // remainder below one stays.
    if (clock > 1) {
        clock = 0;
    }
}

// In state 2 a cut needs no leave from the current shot; in any other state the director must
// allow it.
bool may_cut(const race::ReplayDirector& director) {
    return director.state() == 2 || director.may_leave_shot();
}

/// The director shows a script shot that is not on board and has not run long enough to leave.
bool holds_script_shot(const race::CameraRig& rig, const race::ReplayDirector& director) {
    return rig.mode == race::CameraMode::replay_tv &&
           director.shows_script_shot_younger_than(kLeastScriptShot);
}

}  // namespace

void ReplayDirection::update_replay_focus(double dt, race::CameraRig& rig,
                                          race::ReplayDirector& director, const DirectedRun& run,
                                          race::CameraMode live_camera_mode) {
    if (!run.field || run.two_player) {
        return;
    }
    run_steps(focus_clock, dt, [&] { step_replay_focus(rig, director, run); });
    // The driver view fixes the camera mode, so it is checked again each frame after the steps.
    // Comparing first keeps set_mode from being called when the mode is already right.
    if (driver_view && run.replay_view) {
        const race::CameraMode wanted = effective_mode(run) == Settings::kAvantGarde
                                            ? race::CameraMode::replay_tv
                                            : live_camera_mode;
        if (rig.mode != wanted) {
            rig.set_mode(wanted);
        }
    }
}

void ReplayDirection::step_replay_focus(race::CameraRig& rig, race::ReplayDirector& director,
                                        const DirectedRun& run) {
    const int target = effective(run.attract_demo).current_target();
    const std::vector<race::ReplayFocus::Car>& cars = focus_cars(run);
    if (cars.empty()) {
        return;
    }
    const int n = static_cast<int>(cars.size());
    // The followed car is -1 for the player and counts opponents from 0, while the car list starts
    // with the player, so the index is one higher. With three cars, a followed car of 2 would give
    // index 3 and is clamped to 2.
    const int d = followed_car < -1 ? 0 : std::clamp(followed_car + 1, 0, n - 1);
    const bool change_ok = !holds_script_shot(rig, director);
    focus.step(cars, d, target, run.race_time() >= 0, change_ok);
    if (blend_frames_left > 0) {
        --blend_frames_left;
    }
    // Taking the manual step here clears it, so one request moves the focus once even when several
    // steps run in the same frame. It is also used up in the avant-garde mode, which ignores it.
    const int manual = std::exchange(manual_step, 0);
    switch (effective_mode(run)) {
    case Settings::kBroadcast:
        step_broadcast(director, run, d, n, target, manual);
        break;
    case Settings::kAvantGarde:
        // Here the car stays and just its partner is renewed; the change of car in this mode comes
        // from the cuts in avant_garde_frame.
        if (focus.battle_changed(d)) {
            follow(director, run, d, focus.partner(d), kBroadcastBlend);
        }
        break;
    default:
        step_traditional(director, run, d, n, manual);
        break;
    }
}

// Unlike run_steps, this has no limit and drops no backlog: a warp of 10 s runs about 600 focus
// steps in one call, so that the focus passes through the whole skipped span. It shares
// focus_clock with the normal update, including the fraction left in it.
void ReplayDirection::warp_focus(double seconds, race::CameraRig& rig,
                                 race::ReplayDirector& director, const DirectedRun& run) {
    focus_clock += seconds * 60;
    while (focus_clock >= kWholeStep) {
        focus_clock -= 1;
        step_replay_focus(rig, director, run);
    }
}

void ReplayDirection::step_broadcast(race::ReplayDirector& director, const DirectedRun& run, int d,
                                     int n, int target, int manual) {
    // -1 means that no car was chosen; 0 is a real choice, the player's car.
    int chosen = -1;
    if (target == Settings::kManual) {
        if (manual != 0) {
            chosen = race::ReplayFocus::next_car(d, manual, n);
        }
    } else if (director.since_car_change() >= kLeastCarTime && focus.pending_ready() &&
               focus.pending() >= 0 && focus.hold(d) <= 0 && may_cut(director)) {
        // The pending car is taken only when the last change is old enough, the followed car's
        // hold has run out and the director may cut.
        chosen = focus.take_pending(n);
    }
    if (chosen >= 0) {
        // A chosen car that is the one followed already changes nothing, not even its partner.
        if (chosen == d) {
            return;
        }
        follow(director, run, chosen, focus.partner(chosen), kBroadcastBlend);
        // The hold keeps the test above from taking another proposal while hold(d) is still above
        // 0.
        focus.set_hold(chosen, kBroadcastHold);
        // A manual change tells the director at once and resets it, while an automatic one just
        // asks it for the change. The 1.0 matches the sixty steps of the broadcast blend in
        // seconds.
        if (manual != 0) {
            director.car_changed(1.0, true);
            director.reset();
        } else {
            director.ask_car_change();
        }
        return;
    }
    // With no new car, a changed battle still renews the partner of the followed car and starts
    // its hold again.
    if (focus.battle_changed(d)) {
        follow(director, run, d, focus.partner(d), kBroadcastBlend);
        focus.set_hold(d, kBroadcastHold);
    }
}

// Cars change by hand here, except in an attract run without the demo view or behind the menus,
// where a counter also moves on to the next car.
void ReplayDirection::step_traditional(race::ReplayDirector& director, const DirectedRun& run,
                                       int d, int n, int manual) {
    int chosen = d;
    bool automatic = false;
    if ((run.attract_demo && !run.demo_view) || run.menu_backdrop) {
        // The counter is tested before it grows, so it is first due on the 300th step, after 5 s.
        // If the shot can't be cut then, it stays due and the change waits for the first step that
        // allows it.
        const bool due = auto_switch_frames >= kAutoSwitchSteps;
        ++auto_switch_frames;
        const int state = director.state();
        const bool cuttable = state == 2 || (state == 1 && director.may_leave_shot());
        if (due && cuttable) {
            chosen = race::ReplayFocus::next_car(d, 1, n);
            auto_switch_frames = 0;
            automatic = true;
        }
    }
    // A manual step is counted from the followed car and replaces an automatic choice made in the
    // same step, so the two never add up.
    if (manual != 0) {
        chosen = race::ReplayFocus::next_car(d, manual, n);
    }
    if (chosen == d) {
        return;
    }
    follow(director, run, chosen, -1, kManualBlend);
    focus.set_hold(chosen, kManualBlend);
    if (manual != 0 || automatic) {
        // A manual change passes 0.25, the fifteen steps of its blend in seconds; an automatic one
        // passes 0 and sets the flag instead.
        director.car_changed(manual != 0 ? 0.25 : 0.0, manual == 0);
        if (run.start_hold()) {
            director.reset();
        }
        dissolve.start(1.0f);
    }
}

// Each step brings the cut clock's shot length to the director before a cut is considered.
// update_request comes last, so avant_garde_frame works with the request as it stood before that
// call.
void ReplayDirection::update_camera_manager(double dt, race::CameraRig& rig,
                                            race::ReplayDirector& director,
                                            const DirectedRun& run) {
    run_steps(camera_clock, dt, [&] {
        dissolve.step();
        if (run.step_music) {
            run.step_music();
        }
        const int mode = director.view_mode();
        const float length = cut_clock.update_shot_length(run.markers, mode);
        director.take_cut_clock(length, cut_clock.request > 0);
        if (mode == race::ReplayDirector::avant_garde && script_ &&
            rig.mode == race::CameraMode::replay_tv) {
            avant_garde_frame(director, run);
        }
        cut_clock.update_request(run.markers, mode, run.start_hold(), director.random());
    });
    // Level and music steps asked for outside the avant-garde view are discarded, or they would
    // take effect later, when that view comes back.
    if (director.view_mode() != race::ReplayDirector::avant_garde ||
        rig.mode != race::CameraMode::replay_tv) {
        level_step = 0;
        music_cut_step = 0;
    }
}

void ReplayDirection::take_avant_garde_steps(const DirectedRun& run) {
    const int level = std::exchange(level_step, 0);
    const int music = std::exchange(music_cut_step, 0);
    if (level != 0) {
        cut_clock.step_level(level);
    }
    if (music != 0 && cut_clock.step_music_cuts(music)) {
        log_message(LogLevel::info, "Replay: music-timed cuts %s",
                    cut_clock.music_cuts >= 0.5f ? "on" : "off");
    }
    // Attract and backdrop runs change the running cut clock but leave the player's settings
    // alone. Otherwise both values are copied and the settings are marked as changed.
    if ((level != 0 || music != 0) && !run.attract_demo && !run.menu_backdrop) {
        settings.level = cut_clock.level;
        settings.music_cuts = cut_clock.music_cuts;
        settings_changed_ = true;
    }
}

// Entry 0 is the player and entry i + 1 is opponent i, the numbering that the cut's car uses too.
// The caller's vector is cleared and refilled, and a car without a visual counts as having no
// mounts.
void ReplayDirection::field_cars(const DirectedRun& run,
                                 std::vector<race::ReplayDirector::FieldCar>& cars) const {
    cars.clear();
    const sim::VehicleState& player = run.player->state();
    // The lap under way is one more than the laps completed, so the first lap is 1, and 0 stands
    // for a lap not yet started.
    const int lap = run.track->lap_started() ? run.track->laps_completed() + 1 : 0;
    const int player_mounts =
        run.player_visual ? static_cast<int>(run.player_visual->mounts().size()) : 0;
    // Dividing by 3.6 turns km/h into m/s: 180 km/h becomes 50.
    cars.push_back(
        {run.track->distance_of(player.position), lap, player.speed_kmh / 3.6f, player_mounts});
    if (!run.multi_car()) {
        return;
    }
    for (int i = 0; i < run.opponents(); ++i) {
        const sim::VehicleState& state = run.field->opponents().state(i);
        const race::CarVisual* visual = run.opponent_visuals.at(i);
        const int mounts = visual ? static_cast<int>(visual->mounts().size()) : 0;
        cars.push_back({run.track->distance_of(state.position), run.field->opponents().lap_count(i),
                        state.speed_kmh / 3.6f, mounts});
    }
}

void ReplayDirection::avant_garde_frame(race::ReplayDirector& director, const DirectedRun& run) {
    // The press is used up even when no cut follows, so it can't trigger one in a later step.
    const bool pressed = std::exchange(cut_requested, false);
    take_avant_garde_steps(run);
    const bool hold = run.start_hold();
    // During the start hold a request from the cut clock counts as none.
    const int request = hold ? 0 : cut_clock.request;
    if (!director.avant_garde_due(request, hold, pressed)) {
        return;
    }
    const bool multi = run.multi_car();
    const bool random_car =
        multi && effective(run.attract_demo).current_target() == Settings::kAuto;
    field_cars(run, field_cars_);
    const std::optional<race::ReplayDirector::Cut> cut = director.avant_garde_cut(
        field_cars_, multi ? followed_car + 1 : 0, random_car, cut_clock.shot_length, request, hold,
        static_cast<std::uint32_t>(frame_clock::counter()));
    if (!cut) {
        return;
    }
    if (multi) {
        // A partner is looked up only when the cut moved; otherwise -1 leaves the car without one.
        const int partner = cut->moved ? focus.partner(cut->car) : -1;
        // The blend counter is read before end_blend is called.
        if (blend_frames_left >= 1 && effective_mode(run) != Settings::kAvantGarde) {
            director.reset();
        }
        end_blend();
        // This must be worked out before followed_car is overwritten below, since both the log and
        // target_set depend on it.
        const bool car_changed = cut->car != followed_car + 1;
        if (car_changed || partner != followed_partner) {
            log_message(LogLevel::info, "Replay cameras: car %d, partner %d (race time %.1f s)",
                        cut->car, partner, run.race_time());
        }
        // Back from the list's numbering to the followed car's: entry 0, the player, becomes -1.
        followed_car = cut->car - 1;
        followed_partner = partner;
        director.target_set(car_changed);
    }
    if (cut->dissolve > 0) {
        dissolve.start(cut->dissolve);
    }
    if (run.cut_logging) {
        log_message(
            LogLevel::info, "avant-garde cut: request %d x %.2f car %d procedural %d dissolve %.1f",
            request, cut_clock.shot_length, cut->car, director.procedural().kind, cut->dissolve);
    }
}

}  // namespace trov::race_screen
