// The film replay pictures as the race screen runs them: the pause's choice, the switch of the
// application's pace, aspect and MSAA, and each shown frame drawn as many samples between the
// previous shown frame and this one.

#include <SDL3/SDL_gpu.h>
#include <SDL3/SDL_timer.h>

#include "app/app.h"
#include "app/ui/ui.h"
#include "core/config/video_keys.h"
#include "race/camera/camera_rig.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/layers/capture_layer.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/view/view.h"
#include "render/gpu/device/gpu_context.h"
#include "render/view3d.h"

namespace trov::race_screen {
namespace {

// False without a GPU context as well as for any other colour format. sync_film passes the answer
// to film.start once, on its first call.
bool accumulates_in_float(const App& app) {
    return app.gpu && app.gpu->color_format() == SDL_GPU_TEXTUREFORMAT_R16G16B16A16_FLOAT;
}

// SDL_GetTicksNS counts nanoseconds, so a start 2,500,000 ns ago gives 2.5. The subtraction is
// unsigned: `began` must be an earlier reading of the same clock, or the result wraps to a huge
// time.
double milliseconds_since(std::uint64_t began) {
    return static_cast<double>(SDL_GetTicksNS() - began) / 1e6;
}

/// A sample of the film's frame, added to what the view has gathered: the cars where they were
/// at its time, and the environment cube drawn only when the picture asks for it.
SamplePass film_pass(const CaptureRace& shot, const race::PhotoSample& sample,
                     FilmPicture& picture) {
    // The pass keeps a pointer to `sample`, and its callbacks hold references to `shot`, `sample`
    // and `picture`, so it must not outlive them.
    SamplePass pass;
    pass.accumulate = render::Accumulate::add;
    pass.sample = &sample;
    // car_state_at numbers the player as car 0, so opponents are shifted by one: opponent 0 is
    // asked for as car 1.
    pass.opponent_state = [&shot, &sample](int n) {
        return std::optional(car_state_at(shot, n + 1, sample.time));
    };
    pass.env_cube = [&picture](const std::function<bool()>& draw_cube) {
        if (!picture.env_cube_due()) {
            return true;
        }
        const bool drawn = draw_cube();
        // The outcome is reported whether or not the cube was drawn, so the picture learns of a
        // failed draw too.
        picture.env_cube_drawn(drawn);
        return drawn;
    };
    return pass;
}

}  // namespace

FilmFacts CaptureLayer::film_facts() const {
    const RunMode& mode = parts_.mode;
    FilmFacts facts;
    facts.replay_playing = mode.replay_playing();
    facts.photo_allowed = photo_allowed();
    facts.two_player = parts_.launch.split_screen;
    facts.menu_backdrop = mode.menu_backdrop();
    facts.camera_editor = parts_.editor != nullptr;
    facts.demo_playing = mode.demo_playing();
    facts.attract_demo = mode.attract_demo();
    facts.demo_view = !parts_.launch.demo_name.empty();
    facts.photo_mode = photo.open();
    facts.video_export = video != nullptr;
    facts.export_setup_open = export_page.is_open();
    facts.race_view = parts_.view.main != nullptr;
    return facts;
}

void CaptureLayer::sync_film(App& app) {
    if (!film_started_) {
        film_started_ = true;
        film.start(accumulates_in_float(app), app.config.get_or(config::video::super_sampled_ps2));
    }
    const int msaa = app.gpu ? app.gpu->msaa_samples() : 0;
    // The facts are gathered afresh on each call. film.sync answers with the changes to make, and
    // apply carries them out.
    apply(app, film.sync(SDL_GetTicksNS(), film_facts(), msaa, app.gpu != nullptr));
}

void CaptureLayer::apply(App& app, const FilmSwitch& change) {
    // `turned` and `msaa` are optional: an empty one leaves that part of the application as it is.
    if (change.turned) {
        const bool on = *change.turned;
        // draw_film_views reads this cap back and passes it to begin_frame, so it has to be set
        // before the film's first frame is drawn.
        app.frame_rate.set_cap(on ? FilmSwitch::kFrameCap : 0);
        if (on) {
            app.resolution.hold();
            app.display.impose_aspect(platform::Aspect::standard);
        } else {
            app.resolution.release();
            app.display.lift_aspect();
        }
    }
    if (change.msaa && app.gpu) {
        app.gpu->set_msaa(*change.msaa);
    }
    if (change.release_targets && parts_.view.main) {
        parts_.view.main->release_target();
        parts_.view.main->release_dof_levels();
    }
}

void CaptureLayer::next_replay_picture(App& app) {
    const FilmPicture* picture = film.picture();
    // No picture leads to 0, mode 0 to 1, and any other mode to -1, which closes the ring at the
    // standard picture.
    const int next = !picture ? 0 : picture->mode() == 0 ? 1 : -1;
    if (const std::optional<std::string> value = film.choose(next)) {
        app.config.set(config::video::super_sampled_ps2, *value);
        app.save_config_soon();
    }
    // Syncing at once lets the choice take hold now instead of at the next frame's sync.
    sync_film(app);
}

void CaptureLayer::leave(App& app) {
    // The export and photo mode end before the film, because film_facts reads `video` and
    // photo.open(), and the last sync should see both as over.
    finish_export(app, true);
    if (photo.open()) {
        close_photo(app);
    }
    if (film.on()) {
        FilmFacts off = film_facts();
        // The replay may still be playing when the screen goes, so the fact is overridden to make
        // film.sync turn the film off.
        off.replay_playing = false;
        const int msaa = app.gpu ? app.gpu->msaa_samples() : 0;
        apply(app, film.sync(SDL_GetTicksNS(), off, msaa, app.gpu != nullptr));
    }
}

bool CaptureLayer::draw_film_views(App& app, Ui& ui, const ViewFacts& facts) {
    // Dereferenced unchecked: draw_views comes here only after testing the GPU, film.on() and
    // film.picture().
    FilmPicture& picture = *film.picture();
    View& view = parts_.view;
    Run& run = parts_.run;
    const race::CameraRig& camera = parts_.cameras.camera();
    const FilmPicture::Size size = picture.size();
    ViewRequest request = view.main_request(
        ui, facts, {.ratio = 4.0f / 3, .width = size.width, .height = size.height});
    request.spin_blur = false;
    view.clear_trail_and_lens();
    const float leftover = run.tick_fraction();
    // Counted in recorded ticks plus the part of the tick under way: 120 recorded and a fraction
    // of 0.25 give 120.25.
    const double frame_time = static_cast<double>(history.recorded()) + leftover;
    const int planned =
        picture.begin_frame(SDL_GetTicksNS(), static_cast<int>(app.frame_rate.cap()), frame_time,
                            leftover, {camera.eye, camera.view, camera.fov});
    if (view.main) {
        // Film samples are added to the target, so the last frame's sum must go before the first
        // one is drawn.
        view.main->restart_accumulation();
    }
    const CaptureRace shot = race();
    // `planned` is an upper bound. The loop ends sooner when the picture wants no further sample
    // or the frame's time is spent, and the samples gathered so far stand.
    for (int i = 0; i < planned; ++i) {
        const FilmPicture::Request next = picture.next(SDL_GetTicksNS());
        if (next.status != FilmPicture::Request::Status::draw_sample) {
            break;
        }
        if (!draw_film_sample(app, ui, facts, request, shot, next.sample)) {
            break;
        }
    }
    return true;
}

bool CaptureLayer::draw_film_sample(App& app, Ui& ui, const ViewFacts& facts, ViewRequest& request,
                                    const CaptureRace& shot, const race::PhotoSample& sample) {
    FilmPicture& picture = *film.picture();
    Run& run = parts_.run;
    race::CameraRig& camera = parts_.cameras.lend_player_rig();
    const std::uint64_t began = SDL_GetTicksNS();
    // A copy, since show_player_at overwrites the drawn state. It is put back after the draw, so
    // the race carries on from where it was.
    const sim::VehicleState saved = run.drawn().player();
    run.show_player_at(car_state_at(shot, 0, sample.time));
    const FilmPicture::Camera seen = picture.camera_at(sample);
    camera.eye = seen.eye;
    camera.view = seen.view;
    camera.fov = seen.fov;
    const SamplePass pass = film_pass(shot, sample, picture);
    // The pointer is good only until this call returns. `request` is shared by the frame's
    // samples, and each sets its own pass before drawing.
    request.pass = &pass;
    parts_.view.draw(*app.gpu, ui.renderer, request, parts_.world, camera, run, facts.fraction);
    const FilmPicture::Camera& now = picture.current_camera();
    camera.eye = now.eye;
    camera.view = now.view;
    camera.fov = now.fov;
    run.show_player_at(saved);
    // The time covers moving the cars and camera, drawing, and putting them back; the picture
    // weighs it to decide whether another sample fits.
    return picture.more(milliseconds_since(began));
}

}  // namespace trov::race_screen
