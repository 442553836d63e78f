// The video export as the race screen runs it: its settings page over the paused replay, its
// start, its frames of samples and ticks, and its end.

#include <SDL3/SDL_timer.h>

#include "app/app.h"
#include "app/ui/ui.h"
#include "audio/audio_engine.h"
#include "core/files/host_files.h"
#include "input/input_manager.h"
#include "race/camera/camera_rig.h"
#include "race/screen/hud/toast.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/layers/capture_layer.h"
#include "race/screen/menus/menu_stack.h"
#include "race/screen/replays/playback.h"
#include "race/screen/sounds/race_audio.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/view/view.h"
#include "render/view3d.h"

namespace trov::race_screen {
namespace {

RigPose pose_of(const race::CameraRig& camera) {
    return {camera.eye, camera.view, camera.fov};
}

/// Whether an export, as a folder of pictures or as one video file, already holds `base`.
bool export_taken(const std::string& base) {
    return host_path_exists(base) || host_path_exists(base + ".mp4");
}

/// The export's folder under the save folder's "videos", named by the local time to the second;
/// a second export within that second, or one beside an older export of that name, is numbered
/// on, so that it never lands on another's files.
std::string export_base_path(const App& app) {
    std::string stamp;
    int milliseconds = 0;
    // Without a local time the plain "trov-video" is used, and the numbering below keeps such
    // exports apart.
    const std::string name =
        local_stamp(stamp, milliseconds) ? "trov-video-" + stamp : "trov-video";
    const std::string parent = app.folders.videos_folder();
    host_make_dir(parent);
    const std::string base = parent + "/" + name;
    std::string numbered = base;
    // Numbering starts at 2: if the base name is taken, "-2" is tried, then "-3", until neither a
    // folder nor an .mp4 of that name exists.
    for (int n = 2; export_taken(numbered); ++n) {
        numbered = base + "-" + std::to_string(n);
    }
    return numbered;
}

}  // namespace

// Opens the settings page only while a replay plays and photos are allowed. An open photo mode is
// closed first, so the two are not up together.
void CaptureLayer::open_export_setup(App& app) {
    if (!photo_allowed() || !parts_.mode.replay_playing()) {
        return;
    }
    if (photo.open()) {
        close_photo(app);
    }
    export_page.open(app.config);
    if (parts_.view.main) {
        parts_.view.main->restart_accumulation();
    }
}

CaptureStep CaptureLayer::update_export_page(App& app, double dt) {
    const PadState pad = app.input ? app.input->menu_pad() : PadState{};
    // Taking the list leaves an empty one behind, so a pointer action reaches the page once and is
    // not repeated in the next frame.
    const std::vector<PointerInput::Action> actions = std::exchange(pointer_.actions, {});
    const ExportPageInput input{.menu = app.menu_input,
                                .pad = pad,
                                .pointer = actions,
                                .song_box = parts_.audio.music_feed.song_box(),
                                .canvas_width = app.ui ? app.ui->width : 640,
                                .canvas_height = app.ui ? app.ui->height : 360,
                                .dt = dt,
                                .mp4_available = video::Mp4Writer::available()};
    const ExportPageStep step = export_page.update(input);
    if (step.song_step != 0) {
        parts_.audio.skip_song(app, step.song_step, true);
    }
    if (step.toast) {
        parts_.toasts.show(*step.toast);
    }
    // Written before the start is handled below, so the settings an export starts with have been
    // put into the config as well.
    if (step.save_settings) {
        export_page.settings.write(app.config);
        app.save_config_soon();
    }
    return step.start ? start_export(app) : CaptureStep{};
}

void CaptureLayer::keep_song(App& app) {
    // The replay's music starts the song that plays now from its beginning.
    if (!app.audio) {
        return;
    }
    // The song's name has to be read before stop(), while now_playing() can still tell that one
    // plays. If none does, the music is stopped and no first song is chosen.
    race::RaceMusic& music = parts_.audio.music;
    std::optional<std::string> song;
    if (music.now_playing(*app.audio)) {
        song = music.current_song();
    }
    music.stop(*app.audio);
    if (song) {
        music.play_first(*song);
    }
}

// First half of the start: it opens the export into starting_ and asks the caller for a restart of
// the race. The export does not run until restarted() moves it into video.
CaptureStep CaptureLayer::start_export(App& app) {
    // Checked again, as the page may have stayed open for many frames since open_export_setup()
    // tested the same conditions.
    if (!photo_allowed() || !parts_.mode.replay_playing()) {
        return {};
    }
    export_page.close();
    if (photo.open()) {
        close_photo(app);
    }
    parts_.menus.pause.close_replay_options();
    parts_.menus.pause.more_options.close();
    Run& run = parts_.run;
    ExportPlan plan;
    plan.base_path = export_base_path(app);
    plan.settings = export_page.settings;
    plan.tick_length = run.fixed_step().step;
    plan.replay_ticks = parts_.playback.replay().inputs.size();
    plan.mp4_available = video::Mp4Writer::available();
    std::vector<std::string> toasts;
    starting_ = VideoExport::open(plan, toasts);
    // Shown before the result is tested, so the messages of an export that failed to open reach
    // the player too.
    for (const std::string& toast : toasts) {
        parts_.toasts.show(toast);
    }
    if (!starting_) {
        return {};
    }
    keep_song(app);
    return {.action = CaptureStep::Action::restart};
}

// Second half of the start, called once the restart has been tried. On success it takes over
// sound, resolution and frame pacing for the export; finish_export() gives them back, so a change
// to one needs its counterpart in the other.
CaptureStep CaptureLayer::restarted(App& app, bool started) {
    // Moved out before the test, so that a failed restart destroys the opened export and leaves
    // starting_ empty for the next try.
    std::unique_ptr<VideoExport> opened = std::move(starting_);
    if (!started || !opened) {
        return {};
    }
    Run& run = parts_.run;
    parts_.mode.resume();
    opened->begin(pose_of(parts_.cameras.camera()), SDL_GetTicksNS());
    parts_.audio.silence(app);
    run.start_clock_on_tick();
    if (parts_.view.main) {
        parts_.view.main->restart_accumulation();
    }
    app.resolution.hold();
    app.frame_rate.set_unpaced(true);
    if (app.audio) {
        app.audio->begin_capture();
    }
    video = std::move(opened);
    return {};
}

// Decides what a frame does while an export runs. No value means that there is no export and the
// caller goes on as usual; otherwise the step says whether the race is driven or the frame passes
// without a tick.
std::optional<CaptureStep> CaptureLayer::run_export(App& app, bool loaded, double dt) {
    if (!video) {
        return std::nullopt;
    }
    const CaptureStep no_tick{.frame_time = dt};
    // The export cannot go on without its loaded race, so it ends as cancelled.
    if (!loaded) {
        finish_export(app, true);
        return no_tick;
    }
    const Playback& playback = parts_.playback;
    ExportFrame frame;
    frame.cancel_pressed = app.menu_input.was_pressed(PadButton::Circle) ||
                           app.menu_input.was_pressed(PadButton::Start);
    frame.paused = parts_.mode.paused();
    frame.playing = playback.playing();
    frame.at_end = playback.tick() >= playback.replay().inputs.size();
    frame.camera = pose_of(parts_.cameras.camera());
    switch (video->next(frame)) {
    case VideoExport::Next::done:
        finish_export(app, false);
        return no_tick;
    case VideoExport::Next::cancelled:
        finish_export(app, true);
        return no_tick;
    // The current picture still needs samples, so the race stays on its tick while the drawing
    // adds them.
    case VideoExport::Next::sample:
        return no_tick;
    case VideoExport::Next::advance:
        break;
    }
    // The race is about to move, so samples gathered for the last picture must not mix with those
    // of the next.
    if (parts_.view.main) {
        parts_.view.main->restart_accumulation();
    }
    // One video frame may span several ticks. With 2 ticks per frame, the first drive is returned
    // here with the count at 1, driven() returns the second with the count at 0, and its next call
    // returns an empty step.
    drives_left_ = video->ticks_per_frame();
    CaptureStep first = next_drive();
    first.frame_time = video->frame_time();
    return first;
}

CaptureStep CaptureLayer::driven(App& app) {
    if (video) {
        // The sound is taken for the tick just driven, before the next is asked for, so that sound
        // and race advance together. Without an audio engine the buffer is left untouched.
        video->tick_sound([&app](std::int16_t* out, std::size_t frames, bool music) {
            if (app.audio) {
                app.audio->capture(out, frames, music);
            }
        });
    }
    return next_drive();
}

CaptureStep CaptureLayer::next_drive() {
    // An export that ended in the middle of a frame also drops the ticks still owed, so none is
    // carried over into the next export.
    if (drives_left_ <= 0 || !video) {
        drives_left_ = 0;
        return {};
    }
    --drives_left_;
    // Each tick of the video is a drive frame of its own, from a whole tick.
    parts_.run.start_clock_on_tick();
    return {.action = CaptureStep::Action::drive, .tick_time = video->tick_time()};
}

// Common end for finished and cancelled exports; a call without one does nothing. It undoes what
// restarted() set up.
void CaptureLayer::finish_export(App& app, bool cancelled) {
    if (!video) {
        return;
    }
    // finish() supplies the closing message, so it has to run before the export is destroyed on
    // the next line.
    parts_.toasts.show(video->finish(cancelled));
    video.reset();
    View& view = parts_.view;
    if (view.main) {
        view.main->release_target();
        view.main->release_dof_levels();
        view.main->restart_accumulation();
    }
    if (app.audio) {
        app.audio->end_capture();
    }
    app.resolution.release();
    app.frame_rate.set_unpaced(false);
    // The clock is set to a whole tick again as normal pacing returns, as it was when the export
    // began.
    parts_.run.start_clock_on_tick();
}

// Without a running export this draws one preview for the settings page. With one, it draws a
// batch of samples of the same race state, each into the export's picture size.
bool CaptureLayer::draw_export_views(App& app, Ui& ui, const ViewFacts& facts) {
    View& view = parts_.view;
    if (!video) {
        // The page shows the picture in the aspect it will record.
        const ExportSettings& settings = export_page.settings;
        // The cast keeps the division from being done in integers: 1920 by 1080 gives about 1.78,
        // not 1.
        const float ratio = static_cast<float>(settings.width()) / settings.height;
        const ViewRequest request = view.main_request(ui, facts, {.ratio = ratio});
        const render::DrawOptions options =
            view.draw(*app.gpu, ui.renderer, request, parts_.world, parts_.cameras.camera(),
                      parts_.run, facts.fraction);
        view.draw_main_mirror(*app.gpu, ui, request, options, parts_.world, parts_.cameras.camera(),
                              parts_.run, facts);
        return true;
    }
    // Taken once for the whole batch: the race does not advance between samples, so they share
    // these facts.
    const CaptureRace shot = race();
    const PictureFrame frame{.ratio = static_cast<float>(video->width()) / video->height(),
                             .width = video->width(),
                             .height = video->height()};
    ViewRequest request = view.main_request(ui, facts, frame);
    request.spin_blur = false;
    View* shown = &view;
    video->read_picture = [shown](std::vector<std::uint32_t>& pixels, int& w, int& h) {
        return shown->main && shown->main->read_picture(pixels, w, h);
    };
    video->accumulated = [shown] { return shown->main ? shown->main->accum_count() : 0; };
    const int count = video->batch(SDL_GetTicksNS());
    for (int i = 0; i < count; ++i) {
        // Read anew on each turn, because the draw before may have changed how many samples the
        // view holds, and the next request depends on it.
        const int held = view.main ? view.main->accum_count() : 0;
        const SampleRequest next = video->request(shot, held);
        SamplePass pass;
        pass.accumulate = accumulate_of(next.kind);
        const bool sampled = next.kind == SampleRequest::Kind::draw_sample;
        if (sampled) {
            video->begin_sample(shot, next.sample);
            // The pass points into this turn's request, and the view request points at the pass.
            // Both live only until the end of the turn, so view.draw() must have finished with
            // them by then.
            pass.sample = &next.sample;
            pass.lens = video->lens_matrix();
            pass.opponent_state = [this, &shot](int n) { return video->opponent_state(shot, n); };
            pass.env_cube = [this, &shot](const std::function<bool()>& draw_cube) {
                return video->env_cube(shot, draw_cube);
            };
        }
        request.pass = &pass;
        view.draw(*app.gpu, ui.renderer, request, parts_.world, parts_.cameras.camera(), parts_.run,
                  facts.fraction);
        // A request that is not a sample is drawn once and ends the batch, without begin_sample()
        // or end_sample().
        if (!sampled) {
            break;
        }
        video->end_sample(shot);
        if (!video->more(0)) {
            break;
        }
    }
    if (video) {
        // The reader is set on each draw and taken back here, so the export holds none between
        // draws.
        video->read_picture = nullptr;
    }
    return true;
}

void CaptureLayer::draw_export_page(App& app, Ui& ui) {
    const ExportSettings& settings = export_page.settings;
    const Playback& playback = parts_.playback;
    const double step = parts_.run.fixed_step().step;
    // A step of 0 has no rate to derive, so 60 ticks a second stands in for it.
    const ExportTiming timing =
        export_timing(playback.replay().inputs.size(), step > 0 ? 1 / step : 60, settings.fps);
    // Video frames times ticks per frame times the tick's length: 300 frames of 2 ticks at 1/60 s
    // make 10 seconds.
    const double seconds = static_cast<double>(timing.frames) * timing.ticks_per_frame * step;
    const std::string summary =
        std::to_string(timing.frames) + " frames, " + clock_text(seconds) + " of video";
    export_page.draw(ui, summary, video::Mp4Writer::available());
    const UiRect box = export_page_box(ui.width, ui.height);
    parts_.audio.draw_song(ui, &app, true, box.y + 259, false);
}

}  // namespace trov::race_screen
