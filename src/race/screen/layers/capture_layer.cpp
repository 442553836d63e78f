// The race screen's pictures of the race: photo mode over the paused race, and its sample loop.

#include "race/screen/layers/capture_layer.h"

#include <SDL3/SDL_timer.h>

#include "app/app.h"
#include "app/ui/ui.h"
#include "core/files/host_files.h"
#include "core/time/local_time.h"
#include "input/input_manager.h"
#include "race/camera/camera_rig.h"
#include "race/scene/car/car_visual.h"
#include "race/screen/editor/editor_host.h"
#include "race/screen/hud/toast.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/replays/picture_look.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/view/view.h"
#include "race/screen/world/world.h"
#include "render/view3d.h"

namespace trov::race_screen {
namespace {

/// Player one's pad as the menus read it: on a keyboard the menu keys fly the camera.
PadState player_one(const App& app) {
    return app.input ? app.input->menu_pad() : PadState{};
}

// Zero without a main view. The photo code reads this as the number of samples gathered so far.
int accumulated(const View& view) {
    return view.main ? view.main->accum_count() : 0;
}

/// While photo mode is open every car is drawn at full detail at any distance; once it closes,
/// the race's own setting holds again.
void set_car_detail_for_photo(World& world, bool photo_open) {
    // Closing gives way to the race's setting, so cars that the setting already draws in full stay
    // so after the photo.
    const bool full = photo_open || world.full_car_detail();
    const PosedWorld posed = world.lend_to_photo();
    if (posed.player_visual) {
        posed.player_visual->full_detail = full;
    }
    for (const std::shared_ptr<race::CarVisual>& visual : posed.opponent_visuals) {
        if (visual) {
            visual->full_detail = full;
        }
    }
}

}  // namespace

bool local_stamp(std::string& stamp, int& milliseconds) {
    // The calendar that saves and replays are dated by, so that a run on a set clock names its
    // files alike every time.
    const std::int64_t now = unix_time_ms();
    // Seconds make the stamp and the remainder the milliseconds: 5250 ms gives second 5 and 250.
    // With an empty stamp the milliseconds are 0 too.
    stamp = format_local_time(now / 1000, "%Y%m%d-%H%M%S");
    milliseconds = stamp.empty() ? 0 : static_cast<int>(now % 1000);
    return !stamp.empty();
}

// Built anew on each call, so photo_allowed follows the run as it changes. after_tick asks it
// every tick, which is a reason to keep this cheap.
CaptureFacts CaptureLayer::facts() const {
    const Launch& launch = parts_.launch;
    const RunMode& mode = parts_.mode;
    CaptureFacts facts;
    facts.online_race = launch.online_race;
    facts.split_screen = launch.split_screen;
    facts.logger_run = launch.from_menu && launch.request.action == "logger";
    facts.career_preview = mode.career_preview();
    facts.camera_editor = parts_.editor != nullptr;
    facts.replay_playing = mode.replay_playing();
    facts.demo_playing = mode.demo_playing();
    facts.attract_demo = mode.attract_demo();
    facts.menu_backdrop = mode.menu_backdrop();
    return facts;
}

CaptureOffer CaptureLayer::offer() const {
    CaptureOffer offer;
    offer.photo_allowed = photo_allowed();
    offer.super_sampled_available = film_place(film.available(), film_facts());
    offer.replay_picture = film.item_text();
    return offer;
}

CaptureRace CaptureLayer::race() {
    Run& run = parts_.run;
    World& world = parts_.world;
    race::CameraRig& camera = parts_.cameras.lend_player_rig();
    const SDL_FRect& shown = parts_.view.last_view_rect;
    const PosedWorld posed = world.lend_to_photo();
    // The result points at this layer's history and at the lent rig's ground query, so callers
    // build one for the work at hand and do not keep it.
    return {.camera = camera,
            .drawn_state = run.lend_drawn_player(),
            .previous_state = run.drawn().previous(),
            .player = run.player_vehicle(),
            .field = run.active_field(),
            .scene = posed.scene,
            .wet_road = posed.wet_road,
            .billboards = posed.billboards,
            .player_visual = world.player_visual(),
            .history = &history,
            .opponent_visuals = world.opponent_visuals(),
            .ground = &camera.ground_query,
            .fraction = run.tick_fraction(),
            .tick_length = run.fixed_step().step,
            .camera_target = parts_.cameras.direction().followed_car,
            .camera_hides_car = hides_own_car(camera),
            .view_rect = {shown.x, shown.y, shown.w, shown.h},
            .replay_dof = replay_dof()};
}

SampleDof CaptureLayer::replay_dof() const {
    const ReplayLens lens = replay_lens(parts_.world.effects().sun.params);
    const bool watched = parts_.mode.replay_playing() || parts_.mode.watched();
    SampleDof dof;
    // The film picture blurs over time alone.
    dof.on = !film.on() && replay_dof_on(lens, watched, parts_.view.settings.depth_of_field);
    // The lens values are filled in even when `on` is false, so `on` alone says whether they
    // apply.
    dof.f_number = lens.f_number;
    dof.focal_mm = lens.focal_mm;
    dof.min_focus = lens.min_focus;
    return dof;
}

void CaptureLayer::open_photo(App& app) {
    // Refuses without a message. update_paused therefore looks at photo.open() afterwards to learn
    // whether the mode was entered.
    if (!photo_allowed() || !parts_.run.player_vehicle()) {
        return;
    }
    set_car_detail_for_photo(parts_.world, true);
    // The buttons held at this moment are handed over, and they can include the R3 press that
    // opened the mode.
    photo.begin(race(), player_one(app).buttons);
}

void CaptureLayer::close_photo(App& app) {
    PhotoStep step;
    photo.close(race(), step);
    // Closing goes through carry_out like any other step, so car detail, the resolution hold and
    // the gathered samples are given back in one place.
    carry_out(app, step);
}

std::optional<CaptureStep> CaptureLayer::update_paused(App& app, double dt) {
    // The export page comes first and takes the whole frame, so photo mode and R3 are not looked
    // at while it is open.
    if (export_page.is_open()) {
        return update_export_page(app, dt);
    }
    // The pointer serves the export page alone.
    pointer_.actions.clear();
    if (!photo.open()) {
        if (app.menu_input.was_pressed(PadButton::R3) && photo_allowed()) {
            open_photo(app);
            if (photo.open()) {
                // A default step has the action `none`: the frame is taken, but the screen has
                // nothing to carry out. Returning nullopt instead would let the pause menu see the
                // same R3 press.
                return CaptureStep{};
            }
        }
        return std::nullopt;
    }
    const PadState pad = player_one(app);
    // The canvas height falls back to 360 when there is no UI.
    const PhotoControls controls{.pad = pad,
                                 .menu = app.menu_input,
                                 .touch = &app.touch.controls,
                                 .canvas_height = app.ui ? app.ui->height : 360,
                                 .dt = dt};
    // The sample count is that of the picture as last drawn, because updating comes before this
    // frame's drawing.
    carry_out(app, photo.update(race(), controls, accumulated(parts_.view)));
    return CaptureStep{};
}

void CaptureLayer::carry_out(App& app, const PhotoStep& step) {
    // The promise of a later save is withdrawn before the step's own toasts are shown.
    if (step.save_dropped) {
        parts_.toasts.withdraw(kPhotoSavedWhenFinished);
    }
    for (const std::string& toast : step.toasts) {
        parts_.toasts.show(toast);
    }
    // The outer test asks whether the step changes the hold at all, the inner one which way. An
    // empty value leaves the resolution alone.
    if (step.hold_resolution) {
        if (*step.hold_resolution) {
            app.resolution.hold();
        } else {
            app.resolution.release();
        }
    }
    if (step.closed) {
        set_car_detail_for_photo(parts_.world, false);
    }
    // Kept apart from the car detail above, which must be restored even when there is no main view
    // to release.
    if (step.closed && parts_.view.main) {
        parts_.view.main->release_accumulation();
    }
}

void CaptureLayer::after_tick() {
    // Ticks of runs without photos, or without a player's car, are not recorded. draw_film_views
    // takes its frame time from this history's count.
    if (photo_allowed() && parts_.run.player_vehicle()) {
        history.record(race());
    }
}

bool CaptureLayer::spin_blur_on() const {
    return !photo.steady() && !video && !film.on();
}

bool CaptureLayer::draw_views(App& app, Ui& ui, const ViewFacts& facts) {
    if (!app.gpu) {
        return false;
    }
    // The order decides who makes the picture: the export or its page, then the film, then photo
    // mode. When none applies, false makes RacePicture draw the plain view.
    if (video || export_page.is_open()) {
        return draw_export_views(app, ui, facts);
    }
    if (film.on() && film.picture()) {
        return draw_film_views(app, ui, facts);
    }
    if (!photo.open()) {
        return false;
    }
    View& view = parts_.view;
    const CaptureRace shot = race();
    ViewRequest request = view.main_request(ui, facts, {.ratio = photo.frame_ratio()});
    request.spin_blur = spin_blur_on();
    request.photo_haze = photo.keeps_haze();
    const SampleRequest next = photo.request(shot, accumulated(view));
    // The old sum is emptied before the draw below, so that the coming sample begins a new one.
    if (next.restart && view.main) {
        view.main->restart_accumulation();
    }
    SamplePass pass;
    pass.accumulate = accumulate_of(next.kind);
    // Other kinds still draw the view, with their own accumulate mode but without a sample, a lens
    // or posed opponents.
    const bool sampled = next.kind == SampleRequest::Kind::draw_sample;
    if (sampled) {
        // begin_sample and end_sample bracket the draw and must stay paired under the same
        // condition.
        photo.begin_sample(shot, next.sample);
        pass.sample = &next.sample;
        pass.lens = photo.lens_matrix();
        // Holds `shot` by reference and `pass` is a local, so both serve this call's drawing and
        // nothing later.
        pass.opponent_state = [this, &shot](int i) { return photo.opponent_state(shot, i); };
    }
    request.pass = &pass;
    const race::CameraRig& camera = parts_.cameras.camera();
    const render::DrawOptions options =
        view.draw(*app.gpu, ui.renderer, request, parts_.world, camera, parts_.run, facts.fraction);
    // Ended before the mirror is drawn, so the mirror's draw falls outside the sample.
    if (sampled) {
        photo.end_sample(shot);
    }
    view.draw_main_mirror(*app.gpu, ui, request, options, parts_.world, camera, parts_.run, facts);
    // The count is read again here, after the draw, so a sample just added can be the one that
    // makes the save due.
    if (photo.save_due(accumulated(view))) {
        save_photo(app);
    }
    return true;
}

void CaptureLayer::save_photo(App& app) {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    View& view = parts_.view;
    if (!view.main || !view.main->read_picture(pixels, width, height)) {
        // Without pixels photo.save still runs, with a null picture and no path, and the text it
        // returns becomes the toast.
        parts_.toasts.show(photo.save(nullptr, 0, 0, {}));
        return;
    }
    const std::string folder = app.folders.save_folder() + "screenshots";
    // The folder is made before photo.save gets a path inside it.
    host_make_dir(folder);
    std::string stamp;
    int milliseconds = 0;
    local_stamp(stamp, milliseconds);
    const std::string path = folder + "/" + photo_file_name(stamp, milliseconds);
    parts_.toasts.show(photo.save(&pixels, width, height, path));
}

bool CaptureLayer::draw_layers(App& app, Ui& ui) {
    // Same precedence as draw_views. The film has no layer of its own, so with it on alone this
    // returns false and the pause menu is drawn.
    if (video) {
        video->draw(ui, SDL_GetTicksNS());
        return true;
    }
    if (export_page.is_open()) {
        draw_export_page(app, ui);
        return true;
    }
    if (!photo.open()) {
        return false;
    }
    // The rectangle is the one the view last used, so the views must be drawn before this layer
    // for the frame to match the picture.
    const SDL_FRect& shown = parts_.view.last_view_rect;
    const TouchControls& touch = app.touch.controls;
    PhotoOverlayFacts overlay;
    overlay.width = ui.width;
    overlay.height = ui.height;
    overlay.frame = {shown.x, shown.y, shown.w, shown.h};
    overlay.touch_legend = touch.visible() && touch.active;
    overlay.touch_fade = touch.alpha;
    overlay.samples = accumulated(parts_.view);
    photo_overlay.draw(ui, overlay, photo);
    return true;
}

}  // namespace trov::race_screen
