#pragma once

#include <memory>

#include "race/camera/custom_camera.h"

namespace trov {
class App;
class Screen;
}  // namespace trov

namespace trov::data {
class CarDatabase;
}

namespace trov::menu::flow {
struct GameRequest;
}

namespace trov::race_screen {

struct DebugPreset;
struct LaunchPlan;
struct EditorStep;

/// The camera editor for one custom camera, over a preview race on the course and with the car
/// last raced. It saves the camera into the configuration itself; the caller pushes it.
std::unique_ptr<Screen> make_camera_editor_screen(App& app, const race::CustomCamera& camera,
                                                  bool is_new);

/// The preview race's event, unless the request names one: the dirt or the tarmac beginners'
/// race, when the database has it.
void choose_editor_event(const data::CarDatabase& database, menu::flow::GameRequest& request);

/// The preview race's own items: the car drives itself with its HUD, no ghost and no music, and
/// no warp but the editor's.
void take_editor_plan(LaunchPlan& plan);

/// An ordinary race keeps its course, car and paint for the editor's preview, saving the
/// configuration when they changed.
void remember_editor_scene(App& app, const DebugPreset& preset);

/// What a frame of the editor asked: the configuration saved, the screen closed.
void carry_out_editor_step(App& app, const EditorStep& step);

}  // namespace trov::race_screen
