/*
 * Drives the analyzer page over a playing replay as a machine that the race screen pumps. `begin`
 * and `update` fill `frame_` with the work of one frame, and `next` works it off, returning
 * whenever the screen has to restart the replay or run a tick and resuming from `frame_` on the
 * following call. Seeks come first, then camera presses and play ticks, and last the drawn car,
 * the camera and the page's cursor. Drawing is separate and changes only what the gauges last
 * showed.
 */
#include "race/screen/hud/logger_replay.h"

#include <algorithm>
#include <exception>

#include <SDL3/SDL_render.h>

#include "app/app.h"
#include "app/ui/ui.h"
#include "core/log/log.h"
#include "disc/vfs.h"
#include "race/clock/interpolate.h"
#include "race/field/field_display.h"
#include "race/replay/replay_storage.h"
#include "race/screen/analyzer/analyzer_session.h"
#include "race/screen/analyzer/logger_layout.h"
#include "race/screen/hud/hud_layer.h"
#include "race/screen/hud/logger_feed.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/replays/playback.h"
#include "race/screen/sounds/race_audio.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/world.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"

namespace trov::race_screen {
namespace {

/// Slow play runs the replay at a quarter of its speed.
constexpr double kSlowRate = 0.25;

// A static, so the reference stays good after the call. The camera rig is updated with it, so no
// pad moves the replay's view.
const PadState& nobody() {
    static const PadState neutral;
    return neutral;
}

// Overlays one car's display on the values passed in: what is not assigned here keeps what the HUD
// had. The earlier pedals come from `before`, so a throttle of 0.4 last frame and 0.7 now gives
// `prev_accel` 0.4 and `accel` 0.7.
race::HudData with_display(race::HudData data, const race::CarDisplay& shown,
                           const race::CarDisplay& before) {
    data.speed_kmh = shown.speed_kmh;
    data.rpm = shown.rpm;
    data.rev_limit = shown.rev_limit;
    data.shift_rpm = shown.shift_rpm;
    data.gear = shown.gear;
    data.steering = shown.steer;
    data.accel = shown.throttle;
    data.brake = shown.brake;
    data.prev_accel = before.throttle;
    data.prev_brake = before.brake;
    data.hybrid = shown.hybrid;
    data.capacity = shown.hybrid_charge;
    data.capacity_flow = shown.hybrid_ready;
    return data;
}

void fill(SDL_Renderer* renderer, float x, float y, float w, float h, Color colour) {
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    const SDL_FRect box = {x, y, w, h};
    SDL_RenderFillRect(renderer, &box);
}

}  // namespace

bool LoggerReplay::asked() const {
    return parts_.launch.from_menu && parts_.launch.request.action == "logger";
}

LoggerStep LoggerReplay::begin(App& app, const race::ExactFieldOptions& options) {
    // The default step is `done`, so the screen has nothing to carry out, and `started_` stays
    // false.
    if (!asked() || !parts_.mode.playback().playing()) {
        return {};
    }
    // The page is loaded before the session sets itself up on the same analyzer.
    load_page(app);
    one_gauge_set_ = app.vfs && app.vfs->region().game == GameKind::vexlin;
    // A local copy, alive until `setup` returns; the request carries only its address.
    const race::Replay first = parts_.mode.playback().replay();
    const Run& run = parts_.run;
    LoggerRace race{.track = run.track(),
                    .database = &parts_.setup.database,
                    .options = options,
                    .program_loaded = run.program_data() != nullptr};
    // The page's first seek, which is all this step does.
    frame_ = {.seek = session_.setup(analyzer_, race, request(first))};
    // The frame holds nothing but the seek, so once that is over `next` neither plays ticks nor
    // moves the cursor.
    started_ = true;
    return next(app);
}

void LoggerReplay::load_page(const App& app) {
    AnalyzerCourse course = analyzer_course(app, parts_.hud, parts_.setup, parts_.run);
    const race::Replay& replay = parts_.mode.playback().replay();
    const Run& run = parts_.run;
    // The exact lap needs both a replay with a record and the program's data. If working it out
    // throws, the failure is logged and the page still loads, without that lap.
    if (replay.record && run.program_data()) {
        try {
            course.exact_lap = exact_lap(*parts_.setup.course_bytes, parts_.setup.course_name,
                                         *run.program_data());
        } catch (const std::exception& failure) {
            log_message(LogLevel::warning, "Analyzer: %s", failure.what());
        }
    }
    analyzer_.load(course);
}

void LoggerReplay::open_run_page(const App& app) {
    const RaceSetup& setup = parts_.setup;
    const Run& run = parts_.run;
    analyzer_.open_session(analyzer_course(app, parts_.hud, setup, run), run.fixed_step().step,
                           setup.car_display_name(setup.player_setup.label, false));
}

LoggerRequest LoggerReplay::request(const race::Replay& first) const {
    const menu::flow::GameRequest& asked = parts_.launch.request;
    LoggerRequest made;
    made.replay = &first;
    // Without a second name no file is read, and `second` keeps its default.
    if (!asked.second_replay.empty()) {
        made.second = race::read_replay_file(asked.second_replay);
    }
    made.graph_view = asked.graph == 1;
    made.start = asked.start_distance;
    const RaceSetup& setup = parts_.setup;
    made.car_name = setup.car_display_name(setup.player_setup.label, false);
    // Captures the setup itself, not a copy, so the function may be called only while the race's
    // setup lives.
    made.display_name = [&setup](const std::string& car) {
        return setup.car_display_name(car, false);
    };
    return made;
}

void LoggerReplay::hand_to(race::ExactFieldOptions& options) const {
    if (asked() && parts_.mode.replay_playing()) {
        session_.hand_to(options);
    }
}

LoggerStep LoggerReplay::update(App& app, std::uint16_t keys, double dt,
                                std::vector<std::string>& sounds) {
    // The page steps first, since its keys decide the view, the seek and the play state read
    // below.
    if (!analyzer_.step(keys, dt, sounds)) {
        return {.action = LoggerStep::Action::leave};
    }
    race::Analyzer& page = analyzer_.page;
    // The graph view holds the replay still: no work is queued for the frame, and a pending seek
    // is left on the page until another view is up.
    if (page.view == race::Analyzer::View::graph) {
        parts_.audio.silence(app);
        return {};
    }
    // Replaces the whole frame, so nothing left from an earlier one is carried over. `dt` is kept
    // because the ticks and the camera need it in later calls of `next`.
    frame_ = {.presses_due = true, .end_due = true, .dt = dt};
    // Taking the value clears it on the page, so one request starts one seek.
    if (const std::optional<float> distance = std::exchange(page.pending_seek, std::nullopt)) {
        begin_seek(*distance);
    }
    return next(app);
}

// Each piece of work is marked as spent before it is acted on, so a call after a returned step
// goes on with what follows. With three play ticks due, three calls return `tick`, and the fourth
// ends the frame and returns `done`.
LoggerStep LoggerReplay::next(App& app) {
    for (;;) {
        if (frame_.seek) {
            if (const std::optional<LoggerStep> step = seek_step(app)) {
                return *step;
            }
            continue;
        }
        if (std::exchange(frame_.presses_due, false)) {
            start_play();
        }
        if (frame_.ticks_left > 0) {
            --frame_.ticks_left;
            const Playback& playback = parts_.mode.playback();
            const std::uint32_t frame = session_.frame(parts_.run.active_field(), playback.tick());
            // Tested before the tick is handed out, so the replay does not run past the lap or the
            // recording's end. The frame's remaining ticks are dropped; the loop then works
            // through the seek and still ends the frame.
            if (session_.lap_over(frame) || !parts_.run.player_vehicle() ||
                playback.tick() >= playback.ticks()) {
                // Back to the start of the lap, which then plays again.
                frame_.ticks_left = 0;
                begin_seek(0);
                continue;
            }
            return {.action = LoggerStep::Action::tick};
        }
        if (std::exchange(frame_.end_due, false)) {
            end_frame(app);
        }
        return {};
    }
}

void LoggerReplay::begin_seek(float distance) {
    const race::RaceField* field = parts_.run.active_field();
    // The session is told whether an exact analysis field is being raced right now, which takes a
    // playing replay, a field and the field's own kind.
    const bool running =
        parts_.mode.playback().playing() && field && race::exact_analysis_field(*field);
    frame_.seek = session_.seek(analyzer_.page, distance, running);
}

std::optional<LoggerStep> LoggerReplay::seek_step(App& app) {
    LoggerSeek& seek = *frame_.seek;
    // Cleared before the step is returned; otherwise each call would ask for the restart again and
    // the seek would never advance.
    if (std::exchange(seek.restart, false)) {
        return LoggerStep{.action = LoggerStep::Action::restart};
    }
    const Playback& playback = parts_.mode.playback();
    // An entry is reached by a jump with no ticks in between. When the jump gives no step, the
    // playback and the camera stay where they are, and the seek still ends.
    if (seek.kind == LoggerSeek::Kind::entry) {
        if (const std::optional<std::uint32_t> step =
                session_.jump(parts_.run.active_field(), seek.entry)) {
            parts_.mode.seek_playback(*step);
            settle_camera();
        }
        parts_.audio.silence(app);
    } else if (parts_.run.player_vehicle() && playback.tick() < seek.frame &&
               playback.tick() < playback.ticks()) {
        // One tick for each call until the target frame or the recording's end: from tick 100 to
        // frame 103 the screen runs three ticks, and the fourth call settles the camera.
        return LoggerStep{.action = LoggerStep::Action::tick};
    } else {
        parts_.audio.silence(app);
        settle_camera();
    }
    frame_.seek.reset();
    return std::nullopt;
}

void LoggerReplay::settle_camera() {
    Run& run = parts_.run;
    if (!run.player_vehicle()) {
        return;
    }
    // The drawn car is stood at its new place first, because the camera snaps to the drawn pose.
    run.stand_player_where_it_is();
    parts_.cameras.snap_player(run.drawn().player());
}

void LoggerReplay::start_play() {
    race::Analyzer& page = analyzer_.page;
    // Taking the count resets it, so each press changes the view once.
    for (int presses = std::exchange(page.camera_presses, 0); presses > 0; --presses) {
        parts_.cameras.next_view(0);
    }
    if (page.playing) {
        // Slow play shortens the time, not the tick: a frame of 0.016 s counts as 0.004 s, so some
        // frames may run no tick at all.
        const double rate = page.slow ? kSlowRate : 1;
        frame_.ticks_left = parts_.run.advance_ticks(frame_.dt * rate, 8);
    }
}

void LoggerReplay::end_frame(App& app) {
    race::Analyzer& page = analyzer_.page;
    follow_drawn_car(frame_.dt);
    // When the session has no cursor for this frame, the page keeps the one it had.
    if (const std::optional<float> cursor = session_.cursor(page, frame_now())) {
        page.cursor = *cursor;
    }
    if (!page.playing) {
        parts_.audio.silence(app);
    }
}

std::uint32_t LoggerReplay::frame_now() const {
    const race::RaceField* field = parts_.run.active_field();
    // With an analysis race the frame is read from the field's car 0; otherwise the playback's own
    // tick serves.
    return session_.analysis && field ? race::exact_device_frame(*field, 0)
                                      : parts_.mode.playback().tick();
}

void LoggerReplay::follow_drawn_car(double dt) {
    Run& run = parts_.run;
    if (!run.player_vehicle()) {
        return;
    }
    // The drawn pose has to be placed first: the course distance and the rig's update below both
    // read it.
    run.place_drawn_car();
    race::CameraRig& rig = parts_.cameras.lend_player_rig();
    bind_car(rig, parts_.world.player_visual());
    // The replay camera picks its shots by where the car is along the course, and on which lap.
    if (const race::RaceTrack* track = run.track()) {
        rig.course_distance = track->distance_of(run.drawn().player().position);
        // Lap 0 means that no lap has started; after two completed laps the rig is on lap 3.
        rig.lap = track->lap_started() ? track->laps_completed() + 1 : 0;
    }
    rig.update(run.drawn().player(), run.player_vehicle()->setup(), nobody(), dt);
}

void LoggerReplay::draw(Ui& ui, HudFrame& frame, const SDL_FRect& rect) {
    race::Analyzer& page = analyzer_.page;
    SDL_Renderer* renderer = ui.renderer;
    const LoggerLayout layout = logger_layout(page, rect);
    // Turns the layout's units into pixels of `rect`; the fills span the window's whole width.
    const float s = rect.h / LoggerLayout::kHeight;
    const float bottom = rect.y + rect.h;
    if (layout.blank) {
        fill(renderer, 0, 0, ui.width, ui.height, {0, 0, 0, 255});
    } else if (layout.band) {
        // Order matters in both branches: here the bands cover the lower part of the gauges, while
        // below the gauges go on top of the black.
        draw_gauges(ui, frame, rect);
        fill(renderer, 0, layout.open_bottom, ui.width, LoggerLayout::kGreyHeight * s,
             {0x33, 0x33, 0x33, 0xff});
        const float black = LoggerLayout::kBlackFromBottom * s;
        fill(renderer, 0, bottom - black, ui.width, black, {0, 0, 0, 255});
    } else {
        fill(renderer, 0, layout.open_bottom, ui.width, ui.height - layout.open_bottom,
             {0, 0, 0, 255});
        draw_gauges(ui, frame, rect);
    }
    page.draw(renderer, rect);
}

void LoggerReplay::draw_gauges(Ui& ui, HudFrame& frame, const SDL_FRect& rect) {
    const Run& run = parts_.run;
    const race::RaceField* field = run.active_field();
    const bool one_set = one_gauge_set_;
    const float fraction = run.tick_fraction();
    const int cars = one_set ? 1 : 2;
    parts_.hud.draw_logger(ui, frame, rect, cars, [&](int car, race::HudData& data) {
        race::CarDisplay shown;
        // Returning false leaves `data` and the remembered display untouched.
        if (!field || !race::exact_car_display(*field, car, fraction, shown)) {
            return false;
        }
        data = with_display(data, shown, last_shown_[car]);
        // Stored only after the overlay has read the previous frame's display; the other way
        // round, the earlier pedals would equal the present ones.
        last_shown_[car] = shown;
        return true;
    });
}

}  // namespace trov::race_screen
