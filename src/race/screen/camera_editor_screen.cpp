/*
 * Supplies what the camera editor needs around its preview race: the screen, the event, the launch
 * settings and the stored scene. An ordinary race stores its course, car and paint in the
 * configuration, and the editor's screen later starts from them.
 */
#include "race/screen/camera_editor_screen.h"

#include "app/app.h"
#include "data/database/car_database.h"
#include "menu/flow/game_request.h"
#include "race/screen/editor/editor_host.h"
#include "race/screen/editor/editor_preview.h"
#include "race/screen/launch/debug_preset.h"
#include "race/screen/launch/race_entries.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {

namespace {

/// The beginners' races that a preview runs, on tarmac and on dirt.
constexpr const char* kTarmacEvent = "ANST0001";
constexpr const char* kDirtEvent = "ANAD0001";

}  // namespace

std::unique_ptr<Screen> make_camera_editor_screen(App& app, const race::CustomCamera& camera,
                                                  bool is_new) {
    MenuLaunch launch{editor_request(read_editor_scene(app.config))};
    return std::make_unique<RaceScreen>(std::move(launch), camera, is_new);
}

void choose_editor_event(const data::CarDatabase& database, menu::flow::GameRequest& request) {
    // A request that already names a record code keeps its event.
    if (!request.record_code.empty()) {
        return;
    }
    const char* code = is_dirt_course(database, request.course) ? kDirtEvent : kTarmacEvent;
    // If the database lacks the event, both codes stay as they were.
    if (database.event(code)) {
        request.code = code;
        request.record_code = code;
    }
}

void take_editor_plan(LaunchPlan& plan) {
    plan.auto_drive = true;
    plan.hud = true;
    plan.ghost = false;
    plan.music = false;
    plan.warp = 0;
}

void remember_editor_scene(App& app, const DebugPreset& preset) {
    // This calls the overload that takes the configuration; its result decides whether saving is
    // needed.
    if (remember_editor_scene(app.config, {preset.course, preset.car, preset.paint})) {
        app.save_config();
    }
}

void carry_out_editor_step(App& app, const EditorStep& step) {
    // One step may ask for both, and then the configuration is saved before the screen is popped.
    if (step.save_config) {
        app.save_config();
    }
    if (step.close) {
        app.pop();
    }
}

}  // namespace trov::race_screen
