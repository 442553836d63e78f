/*
 * Gathers the state of the race into one set of HUD data per player and draws it with the car
 * icons on top. A frame bundles what the drawing reads; from it the drawing picks the watched,
 * split or whole-screen path. Each path refills the player's data, adapts it, for instance to make
 * way for a result panel, and only then hands it to the HUD. The data is kept from frame to frame,
 * so every drawing has to start with that refill. Car icons come last, because they use the
 * rectangles that the HUD holds for them.
 */
#include "race/screen/hud/hud_layer.h"

#include <cstdio>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "disc/release/region.h"
#include "disc/vfs.h"
#include "input/touch/touch_controls.h"
#include "race/hud/data/hud_rows.h"
#include "race/screen/drive/car_upkeep.h"
#include "race/screen/hud/icon_slots.h"
#include "race/screen/hud/race_sources.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/replays/followed_car_hud.h"
#include "race/screen/runs/flying_start.h"
#include "race/screen/runs/lap_events.h"
#include "race/screen/runs/pod_race.h"
#include "race/screen/runs/race_facts.h"
#include "race/screen/runs/solo_runs.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/race_options.h"
#include "race/screen/world/view/view.h"
#include "race/screen/world/world.h"
#include "race/track/race_track.h"
#include "render/view3d.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {
constexpr Color kStatsText{0xc8, 0xcd, 0xd7, 0xc8};
constexpr std::size_t kStatsLineSize = 160;
constexpr double kMsPerSecond = 1000;

/// The messages a player's event display shows now, and the car its icon stands for. Each is
/// copied over last frame's in the same place, whose text keeps its room.
void show_events(const race::EventDisplay& display, race::HudData& data) {
    // Room for every slot from the first frame, so that a busier moment takes none.
    data.messages.reserve(race::EventDisplay::kSlots);
    std::size_t shown = 0;
    display.for_each_visible([&data, &shown](const race::EventDisplay::Message& message) {
        if (shown < data.messages.size()) {
            data.messages[shown] = message;
        } else {
            data.messages.push_back(message);
        }
        ++shown;
    });
    // Drops what is left of a busier frame: with 2 messages now and 5 before, the first 2 were
    // overwritten and the last 3 go.
    data.messages.resize(shown);
    const race::EventDisplay::Icon icon = display.icon();
    data.icon_shown = icon.shown;
    data.icon_dx = icon.dx;
    data.icon_dy = icon.dy;
}

/// Where the touch controls lie, and the part of the screen that they leave free.
void show_touch_controls(const TouchControls& controls, race::HudData& data) {
    const UiRect safe = controls.safe_area();
    data.safe_area = {safe.x, safe.y, safe.w, safe.h};
    for (const UiRect& bounds : controls.control_bounds()) {
        data.controls.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
}

/// Where another layer draws over this player's HUD in this frame.
void show_covered(const std::vector<UiRect>& covered, race::HudData& data) {
    for (const UiRect& rect : covered) {
        data.covered.push_back({rect.x, rect.y, rect.w, rect.h});
    }
}

}  // namespace

// Without an app the GPU, renderer and touch controls are null and the split is not horizontal;
// `draw_car_icon` then returns early for want of a GPU.
HudFrame HudLayer::frame(const App* app) const {
    const HudRace& race = race_;
    return {.launch = race.launch,
            .setup = race.setup,
            .mode = race.mode,
            .run = race.run,
            .lap_events = race.lap_events,
            .solo = race.solo,
            .flying = race.flying,
            .pods = pod_run(race.run, race.launch, race.mode, race.setup, vfs_of(app)),
            .pod_race = race.pod_race,
            .upkeep = race.upkeep,
            .cameras = race.cameras,
            .world = race.world,
            .view = race.view,
            .gpu = app ? app->gpu.get() : nullptr,
            .renderer = app ? app->renderer : nullptr,
            .touch = app ? &app->touch.controls : nullptr,
            .split_horizontal =
                app && race.options.split_horizontal(app->config, race.launch.plan.split),
            .frame_dt = race.frame_dt};
}

// The returned function holds `this` and `app` as pointers, so it must not outlive either. It
// builds a new frame at each call, so that an icon is drawn from the run as it is then. Without an
// app the function is empty, and calling an empty `std::function` throws, so test it first.
std::function<void(std::int32_t car, const SDL_FRect& rect, std::size_t slot)>
HudLayer::panel_icons(const App* app) {
    if (!app) {
        return {};
    }
    return [this, app](std::int32_t car, const SDL_FRect& rect, std::size_t slot) {
        HudFrame shown = frame(app);
        draw_car_icon(shown, car, rect, slot, true);
    };
}

// Later calls do nothing, even for another language. The flag is set last, so a load that throws
// is tried again at the next call.
void HudLayer::load_once(const Vfs& vfs, SDL_Renderer* renderer, const std::string& language) {
    if (loaded_) {
        return;
    }
    hud_.load(vfs, renderer, language);
    race::load_hud_tables(vfs, vfs.region().game == GameKind::vexlin);
    loaded_ = true;
}

// Readies the name and top speed lookups that a replay uses for the opponent it follows.
void HudLayer::prepare_field(const data::CarDatabase& database, const race::RaceField& field) {
    followed_name_.prepare(database, field.opponents().labels());
    top_speeds_.prepare(database, field);
}

// The first case that fits ends the call, so the order matters. A replay on a split screen draws
// nothing here.
void HudLayer::draw(Ui& ui, HudFrame& frame, bool split, bool horizontal) {
    const RunMode& mode = frame.mode;
    if (mode.replay_playing() && split) {
        return;
    }
    const bool hud_on = frame.launch.plan.hud;
    if ((mode.replay_playing() && hud_on) || mode.attract_demo()) {
        if (!split) {
            // An attract demonstration gets the replay mark but no items. It comes here even with
            // the HUD switched off, while a replay needs the HUD on.
            draw_watched(ui, frame, !mode.attract_demo());
        } else if (hud_on) {
            // Only an attract demonstration can get this far on a split screen, since a split
            // replay has already returned.
            draw_split(ui, frame, horizontal);
        }
        return;
    }
    // Stands before the test of `hud_on`, so a watched demonstration draws its HUD whatever the
    // plan says.
    if (mode.demo_playing() && !mode.preview_running() && !split) {
        draw_watched(ui, frame, true);
        return;
    }
    if (!hud_on) {
        return;
    }
    if (split) {
        draw_split(ui, frame, horizontal);
        return;
    }
    // Null unless the original resolution is set. The same pointer goes to the measuring calls and
    // to the drawing, so that the rectangles tested against the panel belong to the layout that is
    // drawn.
    const SDL_FRect* view = frame.view.settings.original_res ? &frame.view.last_view_rect : nullptr;
    race::HudData& shown = data(frame, 0);
    if (const std::optional<race::ResultPanelView> panel = results.showing(frame.run, mode)) {
        // A result panel is showing, so the HUD gives way in steps. Each step measures the data as
        // the one before left it: the items are reduced first, then the place, the map and the
        // meters are checked against the box that the panel covers.
        shown.items = items_beside_panel(shown.items, *panel);
        const std::optional<SDL_FRect> covered = results.covered_box(
            *panel, menu_frame(ui.width, ui.height), static_cast<std::size_t>(shown.cars));
        shown.rank =
            place_beside_panel(shown.rank, hud_.rank_rects(ui.renderer, shown, view), covered);
        shown.items = map_beside_panel(shown.items, hud_.map_rects(shown, view), covered);
        shown.items =
            meters_beside_panel(shown.items, hud_.meter_rects(ui.renderer, shown, view), covered);
    }
    hud_.draw(ui.renderer, shown, view);
    draw_event_icons(frame, 0);
}

void HudLayer::draw_stats_line(Ui& ui, const HudFrame& frame) const {
    const Run& run = frame.run;
    // The line names the backends of both the vehicle and the track, so it needs both to exist,
    // and the HUD and the performance option must both be on.
    if (!frame.launch.plan.hud || !frame.launch.plan.perf || !run.player_vehicle() ||
        !run.track()) {
        return;
    }
    const render::View3D* main = frame.view.main.get();
    const render::FrameCounters counters = main ? main->counters() : render::FrameCounters{};
    const render::Size size = main ? main->view_size() : render::Size{};
    char line[kStatsLineSize];
    // The mesh figures are drawn over total: 120 drawn and 80 culled read "120/200". Triangles are
    // divided as integers, so 45900 reads "45k", and a frame of 0.0167 s reads "16.7 ms".
    // `snprintf` cuts a longer line at the buffer's size.
    std::snprintf(line, sizeof line, "%.1f ms  3D %dx%d  %d/%d meshes  %zuk tris  %s / %s",
                  frame.frame_dt * kMsPerSecond, size.width, size.height,
                  static_cast<int>(counters.meshes_drawn),
                  static_cast<int>(counters.meshes_drawn + counters.meshes_culled),
                  counters.triangles / 1000, run.player_vehicle()->backend_name(),
                  run.track()->backend_name());
    ui.text(10, 52, line, kStatsText);
}

void HudLayer::draw_pause(SDL_Renderer* renderer, int cursor, bool replay) {
    if (replay) {
        hud_.draw_replay_pause(renderer, cursor, nullptr, false);
    } else {
        hud_.draw_pause(renderer, cursor, nullptr, false);
    }
}

void HudLayer::draw_watched(Ui& ui, HudFrame& frame, bool items) {
    const bool original_res = frame.view.settings.original_res;
    const SDL_FRect* view = original_res ? &frame.view.last_view_rect : nullptr;
    hud_.draw_replay_mark(ui.renderer, clocks.replay_mark_alpha(), view, original_res);
    if (items) {
        draw_replay_items(ui, frame, view);
    }
}

void HudLayer::draw_split(Ui& ui, HudFrame& frame, bool horizontal) {
    const SplitLayout layout = split_layout(ui.width, ui.height, horizontal);
    // One half is finished, icons included, before the next begins: both share the one HUD object
    // and its single event icon rectangle, which the icons read straight after their own half is
    // drawn.
    for (int player = 0; player < 2; ++player) {
        const SDL_FRect& half = layout.huds[player];
        race::HudData& shown = data(frame, player);
        give_way_in_half(ui, frame, shown, half, horizontal, player);
        hud_.draw_split(ui.renderer, shown, half, horizontal);
        draw_event_icons(frame, player);
    }
    if (horizontal) {
        const SDL_FRect& top = layout.huds[0];
        // A black line two units high over the seam: a top half that ends at 240 has it from 239
        // to 241.
        ui.fill(0, top.y + top.h - 1, ui.width, 2, colors::kBlack);
    }
}

// The split counterpart of the steps in `draw`, for this player's own panel and measured within
// the half. The meters are not moved here.
void HudLayer::give_way_in_half(Ui& ui, const HudFrame& frame, race::HudData& shown,
                                const SDL_FRect& half, bool horizontal, int player) {
    const std::optional<race::ResultPanelView> panel =
        results.showing_split(frame.run, frame.mode, player);
    if (!panel) {
        return;
    }
    shown.items = items_beside_panel(shown.items, *panel);
    const std::optional<SDL_FRect> covered =
        results.covered_box(*panel, half, static_cast<std::size_t>(shown.cars));
    shown.rank = place_beside_panel(
        shown.rank, hud_.split_rank_rects(ui.renderer, shown, half, horizontal), covered);
    shown.items = map_beside_panel(shown.items, hud_.split_map_rects(half, horizontal), covered);
}

void HudLayer::draw_logger(Ui& ui, HudFrame& frame, const SDL_FRect& view, int cars,
                           const std::function<bool(int car, race::HudData& data)>& display) {
    // The second car's gauges stand on the right of the console's frame.
    constexpr float kSecondCarOffset = 560;
    const race::HudData& own = data(frame, 0);
    for (int car = 0; car < cars; ++car) {
        // Each car gets its own copy, so what `display` changes for the first does not carry over
        // to the second.
        race::HudData shown = own;
        // `display` is called first for every car because it fills the copy; the first car is
        // drawn even when it returns false.
        if (display(car, shown) || car == 0) {
            hud_.draw_logger(ui.renderer, shown, car == 0 ? 0 : kSecondCarOffset, &view);
        }
    }
}

// Refills the kept data of one player and returns a reference to it. Callers may change it for the
// frame's drawing, but the next call for the same player writes over it. Player 1 has the second
// camera and slot; any other number uses the first.
race::HudData& HudLayer::data(const HudFrame& frame, int player) {
    const Launch& launch = frame.launch;
    const RaceSetup& setup = frame.setup;
    const RunMode& mode = frame.mode;
    const RunFacts facts = run_facts(launch, mode, frame.run);
    HudSources sources{.run = frame.run,
                       .mode = mode,
                       .launch = launch,
                       .lap_events = frame.lap_events,
                       .player_setup = setup.player_setup,
                       .medal_times = frame.solo.medal_times(),
                       .license_run = frame.solo.license_run(),
                       .hud_run = hud_run(launch, frame.run),
                       .forced_mode = launch.plan.hudmode,
                       .split_horizontal = frame.split_horizontal,
                       .speed_in_miles = setup.speed_in_miles,
                       .two_player_replay = mode.replay_playing() && launch.split_screen,
                       .ghost_running = whole_run_ghost(facts) || lap_ghost(facts),
                       .machine_test_time = frame.solo.machine_test_time(),
                       .flying_start_time = frame.flying.signal_time(),
                       .pod_sit_timer = frame.pod_race.sit_timer(0),
                       .solo_icon_car = frame.solo.solo_icon_car(),
                       .course_label = setup.course_label};
    const Cameras& cameras = frame.cameras;
    const race::CameraRig& camera = player == 1 ? cameras.second_camera() : cameras.camera();
    race::HudData& shown = shown_[player == 1 ? 1 : 0];
    // Fills the base data, so it has to run before the prompt, gear hint, messages and title are
    // laid over it.
    hud_data(sources, camera, player, shown);
    PodRace::show_prompt(shown, frame.pods, player);
    if (player == 0) {
        shown.hint_gear = frame.upkeep.gear_hint();
        shown.hint_blink = frame.upkeep.gear_hint_braking();
    }
    show_events(frame.lap_events.display(player), shown);
    clocks.show_title(shown, mode, launch.split_screen, setup.course_label);
    if (frame.touch) {
        show_touch_controls(*frame.touch, shown);
    }
    // Cleared for either player before the first one's list is added, so rectangles do not pile up
    // over frames and the second player has none.
    shown.covered.clear();
    if (player == 0) {
        show_covered(frame.covered, shown);
    }
    if (player == 0 && launch.plan.auto_drive && !mode.replay_playing()) {
        shown.auto_drive = true;
    }
    return shown;
}

// Starts from the same data as a driven run, puts in the followed car's figures, then switches off
// what only makes sense for a driver. The title is drawn apart from the items, so it shows even
// when the camera direction asks for no items.
void HudLayer::draw_replay_items(Ui& ui, HudFrame& frame, const SDL_FRect* view) {
    const Run& run = frame.run;
    race::HudData& shown = data(frame, 0);
    if (run.field() && !frame.launch.split_screen) {
        FollowedCar followed = followed_car(frame, *run.field());
        // Only an opponent's top speed is looked up; an index outside the field, such as a
        // negative one, leaves it as it was.
        if (followed.car >= 0 && followed.car < run.field()->opponents().count()) {
            followed.top_speed_kmh =
                top_speeds_.of(frame.setup.database, *run.field(), followed.car);
        }
        followed_car_hud(shown, followed);
    }
    shown.live = false;
    shown.auto_drive = false;
    shown.wrong_way = false;
    // -1 stops both clocks; 0 would already count as running.
    shown.since_finish = -1;
    shown.countdown = -1;
    shown.prompt.clear();
    clocks.show_title(shown, frame.mode, frame.launch.split_screen, frame.setup.course_label);
    // Replaces the area left free by the touch controls with the whole window, as a watched run is
    // not steered.
    shown.safe_area = {0, 0, ui.width, ui.height};
    hud_.bounds = {0, 0, ui.width, ui.height};
    const std::uint8_t items = frame.cameras.direction().settings.items;
    if (items != 0) {
        // The title is cleared in a copy, so that it is not drawn twice and `shown` still has it
        // for `draw_title` below. The copy is a member, which lets its strings and lists reuse
        // their room.
        with_items_ = shown;
        with_items_.items = items;
        with_items_.title.clear();
        hud_.draw(ui.renderer, with_items_, view);
        draw_event_icons(frame, 0);
    }
    hud_.draw_title(ui.renderer, shown, view);
}

// The result points into the field and the run's tally, so it is good only while both stay as they
// are, within the frame.
FollowedCar HudLayer::followed_car(const HudFrame& frame, const race::RaceField& field) {
    const Run& run = frame.run;
    FollowedCar followed;
    followed.field = &field;
    followed.car = frame.cameras.direction().followed_car;
    followed.fraction = run.tick_fraction();
    followed.lap_times = &run.tally().lap_times();
    if (followed.car >= 0 && followed.car < field.opponents().count()) {
        followed.name =
            followed_name_.of(frame.setup.database, field.opponents().label(followed.car));
        const auto k = static_cast<std::size_t>(followed.car);
        // The tally's list can be shorter than the field; a car without an entry has a distance of
        // 0.
        followed.trip_m =
            k < run.tally().opponent_trip().size() ? run.tally().opponent_trip()[k] : 0;
    }
    return followed;
}

// Cars are numbered from 0 for opponents, with -1 for the player and -2 for the second player. A
// number that leads to no label gives a height of 0.
float HudLayer::icon_chassis_height(HudFrame& frame, int car) {
    const RaceSetup& setup = frame.setup;
    const std::string* label = nullptr;
    if (car == -2) {
        const std::string& second = frame.launch.request.second.car;
        // A launch that names no car for the second player falls back to the first player's.
        label = second.empty() ? &setup.player_setup.label : &second;
    } else if (car == -1) {
        label = &setup.player_setup.label;
    } else if (const race::RaceField* field = frame.run.active_field();
               field && car >= 0 && car < field->opponents().count()) {
        label = &field->opponents().label(car);
    }
    return !label || label->empty() ? 0 : frame.view.icons.chassis_height(setup.database, *label);
}

void HudLayer::draw_car_icon(HudFrame& frame, int car, const SDL_FRect& rect, std::size_t slot,
                             bool transparent) {
    // The box must be more than one unit wide and high, which also rules out an empty rectangle.
    if (!frame.gpu || rect.w <= 1 || rect.h <= 1) {
        return;
    }
    const Run& run = frame.run;
    const World& world = frame.world;
    const race::CarVisual* visual = nullptr;
    const sim::VehicleSetup* setup = nullptr;
    const race::RaceField* field = run.active_field();
    if (car == -1 && run.player_vehicle()) {
        visual = world.player_visual();
        setup = &run.player_vehicle()->setup();
    } else if (car == -2 && run.field() && run.field()->second().present()) {
        // Without a visual of its own the second car borrows the player's, but keeps its own
        // setup.
        visual = world.second_visual() ? world.second_visual() : world.player_visual();
        setup = &run.field()->second().setup();
    } else if (field && car >= 0 && car < field->opponents().count()) {
        visual = world.opponent_visuals().at(car);
        setup = &field->opponents().setup(car);
    }
    // Nothing is drawn unless both were found, so an unknown number or a car without a visual
    // leaves the box empty.
    if (visual && setup) {
        frame.view.icons.draw(*frame.gpu, frame.renderer, *visual, *setup, rect, slot, transparent,
                              icon_chassis_height(frame, car));
    }
}

// Call this after the HUD is drawn for the same display, since it reads the rectangles held in
// `hud_`; a width of 0 means there is no place for the icon.
void HudLayer::draw_event_icons(HudFrame& frame, int display) {
    const race::EventDisplay::Icon icon = frame.lap_events.display(display).icon();
    if (icon.shown && hud_.event_icon_rect.w > 0) {
        // Each display has a slot of its own, the base for the first and one more for the second,
        // so the two halves do not share one.
        draw_car_icon(frame, icon.car, hud_.event_icon_rect,
                      kEventIconSlot + static_cast<std::size_t>(display), true);
    }
    const std::int32_t pole_car = frame.solo.solo_icon_car();
    // The pole icon belongs to the first display alone. Negative numbers can stand for cars, so
    // "no car" is tested against its own constant and not by sign.
    if (display == 0 && pole_car != kNoIconCar && hud_.pole_icon_rect.w > 0) {
        draw_car_icon(frame, pole_car, hud_.pole_icon_rect, kPoleIconSlot, true);
    }
}

}  // namespace trov::race_screen
