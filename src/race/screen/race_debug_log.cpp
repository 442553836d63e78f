/*
 * Writes diagnostic lines about the player's car to the log, and does nothing unless race_debug is
 * set. One method samples the running race at a fixed tick interval, putting the car's motion, the
 * controls it is handed and the sound state on one line. The other advances the race itself with a
 * neutral pad, then logs where the car came to rest against the ground height beneath it.
 */
#include <algorithm>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "core/log.h"
#include "race/screen/race_screen.h"
#include "race/track/race_track.h"

namespace trov::race_screen {
namespace {

constexpr std::uint64_t kTicksBetweenLines = 30;
/// Long enough for a car dropped on the grid to settle on its springs.
constexpr int kSettleTicks = 120;
// The ground probe is given a height this far above the car's own: a car at y 10 is probed with
// 12.
constexpr float kProbeAbove = 2;

/// The course's ambience kinds as the log names them.
enum AmbienceKind : std::size_t { kAir = 0, kCity = 1, kCrowd = 3, kSea = 4 };

// Reduces a stereo output to its stronger channel, so left 0.2 and right 0.6 log as 0.60. The kind
// indexes outputs directly, so its number must match the order there.
float loudest(const CourseAmbience& ambience, AmbienceKind kind) {
    const CourseAmbience::Output& output = ambience.outputs[kind];
    return std::max(output.left, output.right);
}

}  // namespace

void RaceScreen::log_tick_debug(App& app, const sim::ControlInputs& stepped) {
    if (!race_debug || !run.player_vehicle) {
        return;
    }
    // The count goes up after the test, so the first eligible call logs, then the 31st and the
    // 61st. Calls turned away above do not advance it.
    if (debug_ticks++ % kTicksBetweenLines != 0) {
        return;
    }
    const race::RaceVehicle& car = *run.player_vehicle;
    const sim::VehicleState& state = car.state();
    const RaceSounds::Heard heard =
        app.audio ? RaceSounds::heard_player(sound_scene(app), state) : RaceSounds::Heard{};
    const bool turbo = car.facts().value_or(race::CarFacts{}).turbo;
    const CourseAmbience& ambience = sounds.course_ambience;
    log_message(LogLevel::info,
                "t=%.1f pos(%.1f %.1f %.1f) %.1f km/h gear %d rpm %.0f in(st %.2f th %.2f br %.2f) "
                "lap %.3f reverb %.3f turbo %d amb(air %.2f city %.2f crowd %.2f sea %.2f) "
                "driver %d sound(view %d gain %.2f doppler %.3f)",
                run.race_clock, double{state.position.x}, double{state.position.y},
                double{state.position.z}, double{state.speed_kmh}, state.gear, double{state.rpm},
                double{stepped.steer}, double{stepped.throttle}, double{stepped.brake},
                run.track ? double{run.track->lap_progress()} : 0.0, double{sounds.reverb.depth},
                turbo ? 1 : 0, double{loudest(ambience, kAir)}, double{loudest(ambience, kCity)},
                double{loudest(ambience, kCrowd)}, double{loudest(ambience, kSea)},
                car.driver_kind(), static_cast<int>(heard.view), double{heard.gain},
                double{heard.doppler});
}

void RaceScreen::log_settled_car(App& app) {
    if (!race_debug) {
        return;
    }
    const PadState neutral;
    // The car is tested before each tick and again after the loop, so a tick that leaves the run
    // without one ends the wait and nothing is logged.
    for (int i = 0; i < kSettleTicks && run.player_vehicle; ++i) {
        tick(app, neutral);
    }
    if (!run.player_vehicle) {
        return;
    }
    const sim::VehicleState& state = run.player_vehicle->state();
    const Vec3& at = state.position;
    const sim::SurfaceHit ground = run.track->query()->probe(at.x, at.z, at.y + kProbeAbove);
    const Quat& q = state.orientation;
    log_message(LogLevel::info,
                "Race debug: pos (%.2f %.2f %.2f) ground %.2f q(%.3f %.3f %.3f %.3f)", double{at.x},
                double{at.y}, double{at.z}, double{ground.height}, double{q.w}, double{q.x},
                double{q.y}, double{q.z});
}

}  // namespace trov::race_screen
