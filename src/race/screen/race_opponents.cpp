/*
 * Builds the models of the cars other than the player's, and repaints the player's car for a demo
 * that uses it. load_opponent_cars draws the paints for a field, gives the first to paint_demo_car
 * when the launch asks for it, and then builds the opponents from the same list.
 * build_second_visual builds player two's car when it has to look different from the player's.
 * Both builders need the car database, the GPU and the vfs to be ready, as none of them is checked
 * here.
 */
#include "app/app.h"
#include "core/log.h"
#include "disc/vfs.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {

void RaceScreen::load_opponent_cars(App& app, const race::RaceField& field) {
    world.opponent_visuals.clear();
    // The old visuals have just been cleared, so the camera direction must not go on following one
    // of their cars.
    cameras.direction.forget_camera_car();
    const std::vector<std::int32_t> paints = world.draw_paints(setup.paint_facts(launch), field);
    if (launch.demo_own_car && !paints.empty()) {
        paint_demo_car(app, paints.front());
    }
    world.build_opponents(*app.gpu, setup.database, *app.vfs, field, paints);
}

void RaceScreen::build_second_visual(App& app) {
    const race::ReplayBattle& battle = run.battle;
    const CarEntry* own = launch.car();
    const std::string own_id = own ? own->id : std::string();
    const std::string car = launch.preset.car2.empty() ? own_id : launch.preset.car2;
    // The same car in the same paint on its own wheels is drawn with the player's model.
    if (car == own_id && battle.paint == launch.preset.paint && battle.model.empty() &&
        battle.wheel.empty()) {
        return;
    }
    const data::Car* known = setup.database.car(car);
    // A car that the database does not know gets no model of its own.
    if (known == nullptr) {
        return;
    }
    const SecondCar second{
        .label = car,
        .model = battle.model.empty() ? setup.database.model_of(*known) : battle.model,
        .wheel = battle.wheel,
        .paint = battle.paint};
    world.build_second(*app.gpu, setup.database, *app.vfs, second);
    // The build can leave no visual, in which case the second camera keeps its mounts.
    if (world.second_visual) {
        // Player two's camera sits where its own car's points say.
        cameras.second_camera.set_car_mounts(world.second_visual->mounts());
    }
}

void RaceScreen::paint_demo_car(App& app, std::int32_t paint) {
    const std::string model = setup.player_model(launch);
    log_message(LogLevel::info, "Race: the demo's own car %s in paint %d", model.c_str(), paint);
    // With preset paint 2, a drawn paint of 5 becomes the preset and drops the model, so it is
    // rebuilt below; -1 or 2 keeps the model that is there.
    if (paint >= 0 && paint != launch.preset.paint) {
        launch.preset.paint = paint;
        world.player_visual.reset();
    }
    if (world.player_visual) {
        return;
    }
    const std::shared_ptr<const Bytes> car_file = world.read_car(*app.vfs, model);
    // If the file is missing or empty, nothing is built and player_visual stays null.
    if (car_file && !car_file->empty()) {
        world.build_player(*app.gpu, setup.database, *app.vfs, *car_file, model,
                           setup.player_setup.label, launch.preset.paint);
        setup.note_driver_side(world.player_visual.get());
    }
}

}  // namespace trov::race_screen
