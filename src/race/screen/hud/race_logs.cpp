/*
 * Writes the race's diagnostic lines to the log and leaves tick figures for the hitch report.
 * Drawn frames are summed in `perf_` until a performance line is due, while the car's tick and
 * settling lines appear only with `race_debug_` on. The caller asks `tick_line_due` before
 * `log_tick`, and `settle_ticks` tells it how long to let the car settle before `log_settled`. The
 * run and the sounds are only read.
 */
#include "race/screen/hud/race_logs.h"

#include <algorithm>

#include "audio/audio_engine.h"
#include "core/log/log.h"
#include "core/time/frame_clock.h"
#include "race/clock/hitch.h"
#include "race/screen/launch/run.h"
#include "race/track/race_track.h"
#include "render/view3d.h"

namespace trov::race_screen {
namespace {

// Clock readings are in nanoseconds and the frame's time in seconds; the sums take milliseconds
// for both.
constexpr double kNsPerMs = 1e6;
constexpr double kMsPerSecond = 1000;
/// Keeps the frames a second finite for a frame that took no time.
constexpr double kLeastFrameMs = 0.01;

constexpr std::uint64_t kTicksBetweenLines = 30;
/// Long enough for a car dropped on the grid to settle on its springs.
constexpr int kSettleTicks = 120;
// Added to the car's height for the ground probe, so that it starts from above the car's position.
constexpr float kProbeAbove = 2;

/// The course's ambience kinds as the log names them.
enum AmbienceKind : std::size_t { kAir = 0, kCity = 1, kCrowd = 3, kSea = 4 };

// The enum's value is the index into the outputs. A kind at 0.2 on the left and 0.6 on the right
// logs as 0.6.
float loudest(const CourseAmbience& ambience, AmbienceKind kind) {
    const CourseAmbience::Output& output = ambience.outputs[kind];
    return std::max(output.left, output.right);
}

}  // namespace

void RaceLogs::count_drawn_frame(bool paused, double frame_dt, std::uint64_t views_began_ns,
                                 const PerfSources& sources) {
    // Paused frames and frames without time stay out of the sums, so they cannot distort the
    // average or the worst frame.
    if (paused || frame_dt <= 0) {
        return;
    }
    // `views_began_ns` must come from the same clock and not lie after this reading. The
    // difference covers the work since the views began, not the whole frame.
    const double draw_ms = static_cast<double>(frame_clock::now_ns() - views_began_ns) / kNsPerMs;
    perf_.add(frame_dt * kMsPerSecond, draw_ms);
    log_perf(false, sources);
}

void RaceLogs::log_perf(bool force, const PerfSources& sources) {
    // Tested before the sums are taken, so without a course they are left as they are. Past this
    // point `course_label` is dereferenced and must be set.
    if (!sources.course_loaded) {
        return;
    }
    const std::optional<race::PerfSums::Report> report = perf_.take(force);
    if (!report) {
        return;
    }
    // Without a main view the counters are zeros, and without audio the voice count is 0, so the
    // line keeps its form. The counters belong to the view's present state, unlike the averaged
    // times. An average of 0 ms is raised to 0.01 and prints as 100000 fps.
    const render::FrameCounters counters =
        sources.main_view ? sources.main_view->counters() : render::FrameCounters{};
    const int voices = sources.audio ? sources.audio->mixer.active_voices() : 0;
    log_message(LogLevel::info,
                "Race perf [%s]: frame %.2f ms avg (%.0f fps), worst %.2f ms; scene draw (CPU) "
                "%.2f ms; %d meshes drawn, %d culled, %d draw calls, %zu triangles; %d voices",
                sources.course_label->c_str(), report->frame_ms,
                kMsPerSecond / std::max(report->frame_ms, kLeastFrameMs), report->worst_ms,
                report->draw_ms, static_cast<int>(counters.meshes_drawn),
                static_cast<int>(counters.meshes_culled), static_cast<int>(counters.draw_calls),
                counters.triangles, voices);
}

bool RaceLogs::tick_line_due(bool has_car) {
    if (!race_debug_ || !has_car) {
        return false;
    }
    // The count is tested before it rises, so lines fall on ticks 0, 30 and 60. Ticks without a
    // car, or with debugging off, are not counted.
    return debug_ticks_++ % kTicksBetweenLines == 0;
}

void RaceLogs::log_tick(const Run& run, const RaceSounds& sounds, const RaceSounds::Heard& heard,
                        const sim::ControlInputs& stepped) const {
    // Needs a player's car, which is why `tick_line_due` is asked with `has_car`. The inputs
    // printed are those the caller passes as stepped, while the rest is the state at the time of
    // the call.
    const race::RaceVehicle& car = *run.player_vehicle();
    const sim::VehicleState& state = car.state();
    const bool turbo = race::facts_or_ordinary(car.facts()).turbo;
    const CourseAmbience& ambience = sounds.course_ambience;
    log_message(LogLevel::info,
                "t=%.1f pos(%.1f %.1f %.1f) %.1f km/h gear %d rpm %.0f in(st %.2f th %.2f br %.2f) "
                "lap %.3f reverb %.3f turbo %d amb(air %.2f city %.2f crowd %.2f sea %.2f) "
                "driver %d sound(view %d gain %.2f doppler %.3f)",
                run.race_clock(), double{state.position.x}, double{state.position.y},
                double{state.position.z}, double{state.speed_kmh}, state.gear, double{state.rpm},
                double{stepped.steer}, double{stepped.throttle}, double{stepped.brake},
                run.track() ? double{run.track()->lap_progress()} : 0.0,
                double{sounds.reverb.depth}, turbo ? 1 : 0, double{loudest(ambience, kAir)},
                double{loudest(ambience, kCity)}, double{loudest(ambience, kCrowd)},
                double{loudest(ambience, kSea)}, car.driver_kind(), static_cast<int>(heard.view),
                double{heard.gain}, double{heard.doppler});
}

int RaceLogs::settle_ticks() const {
    // Zero when debugging is off, so the race then starts without extra ticks.
    return race_debug_ ? kSettleTicks : 0;
}

void RaceLogs::log_settled(const Run& run) const {
    if (!race_debug_ || !run.player_vehicle()) {
        return;
    }
    const sim::VehicleState& state = run.player_vehicle()->state();
    const Vec3& at = state.position;
    // The ground's height is logged beside the car's, so the line shows how far above the surface
    // the car came to rest.
    const sim::SurfaceHit ground = run.track()->query()->probe(at.x, at.z, at.y + kProbeAbove);
    const Quat& q = state.orientation;
    log_message(LogLevel::info,
                "Race debug: pos (%.2f %.2f %.2f) ground %.2f q(%.3f %.3f %.3f %.3f)", double{at.x},
                double{at.y}, double{at.z}, double{ground.height}, double{q.w}, double{q.x},
                double{q.y}, double{q.z});
}

void RaceLogs::note_ticks(int ticks, double ms, int smoke, const Run& run) {
    // These are shared values that each call overwrites, so they describe the latest batch of
    // ticks only.
    hitch::ticks = ticks;
    hitch::ticks_ms = ms;
    hitch::smoke = smoke;
    // The drawn car is still last frame's: the ticks have not been interpolated yet.
    hitch::x = run.drawn().player().position.x;
    hitch::z = run.drawn().player().position.z;
    hitch::race_t = static_cast<float>(run.race_clock());
}

}  // namespace trov::race_screen
