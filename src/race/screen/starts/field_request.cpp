/*
 * Gathers what the race screen's parts know about the coming run into one `FieldRequest`. Most
 * settings are read at once, while the online seats, spark points and logger options are handed
 * over as callbacks that do their work when called. The request borrows the database, file system,
 * config and replay through pointers, so their owners must outlive its use.
 */
#include "race/screen/starts/field_request.h"

#include <algorithm>
#include <cctype>
#include <string>
#include "core/config/race_keys.h"
#include "race/screen/hud/logger_replay.h"

#include "app/app.h"
#include "disc/vfs.h"
#include "input/input_manager.h"
#include "race/screen/drive/car_condition.h"
#include "race/screen/drive/car_upkeep.h"
#include "race/screen/drive/drivers.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/online/online_race.h"
#include "race/screen/replays/demonstrations/demonstration.h"
#include "race/screen/replays/playback.h"
#include "race/screen/runs/ghosts.h"
#include "race/screen/runs/race_facts.h"
#include "race/screen/world/world.h"

namespace trov::race_screen {

namespace {

/// [race] analog_response, lower-cased: "linear" unless the player chose otherwise.
std::string analog_response(const IniDocument& config) {
    std::string value = config.get_or(config::race::analog_response);
    for (char& c : value) {
        // `std::tolower` is undefined for negative values other than EOF, and a plain `char` can
        // be negative, hence the cast to `unsigned char`.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return value;
}

/// An online race's seats and the names of the players who drive its opponents.
std::function<OnlineNames(race::FieldConfig&)> online_seats(const FieldSources& race) {
    // The closure holds references, so the online race, setup and launch must still exist when it
    // is called.
    return [&online = race.online, &setup = race.setup,
            &launch = race.launch](race::FieldConfig& config) {
        online.configure(config, setup.database, launch.plan.course);
        OnlineNames seats;
        // Names are read after `configure`, one per entry of `net_ids` and in the same order, so a
        // name's index is its slot.
        for (std::size_t slot = 0; slot < online.state().net_ids.size(); ++slot) {
            seats.names.push_back(online.player_name(static_cast<int>(slot)));
        }
        seats.own_name = online.own_name();
        return seats;
    };
}

}  // namespace

FieldRequest field_request(App& app, const FieldSources& race) {
    const Launch& launch = race.launch;
    const RunMode& mode = race.mode;
    FieldRequest request;
    request.database = &race.setup.database;
    request.vfs = app.vfs.get();
    request.course_bytes = race.setup.course_bytes;
    request.config = &app.config;
    request.automatic = race.drivers.controls().automatic;
    // Without an input manager both wheel flags are false.
    request.wheel = app.input && app.input->steering.wheel_steering(0);
    request.original_analog = analog_response(app.config) == "original";
    request.second_automatic = !launch.second_manual;
    request.second_wheel = app.input && app.input->steering.wheel_steering(1);
    request.replay = mode.replay_playing() ? &mode.playback().replay() : nullptr;
    request.condition = race.condition.kept_condition();
    request.dirt = static_cast<float>(std::max(race.upkeep.dirt(), 0.0));
    // A replay takes precedence over a demonstration; in any other run `playback` keeps its
    // default.
    if (mode.replay_playing()) {
        request.playback = mode.playback().record();
    } else if (mode.demo_playing()) {
        request.playback = race.demo.record();
    }
    request.ghost = race.ghosts.exact_source(mode, run_facts(launch, mode, race.run));
    request.ghost_shown = launch.plan.ghost && race.ghosts.visible() && !mode.menu_backdrop();
    request.ghost_switch = race.ghosts.option();
    request.speed_in_miles = race.setup.speed_in_miles;
    request.practice_grid = race.run.free_practice().grid;
    request.practice_times = race.run.free_practice().best;
    // `app.vfs` is dereferenced when the callback runs, not here, so it must be set then, with
    // `app` and the world still alive.
    request.spark_points = [&world = race.world, &app](const std::string& model) {
        return world.car_spark_points(*app.vfs, model);
    };
    if (launch.online_race) {
        request.online_field = online_seats(race);
    }
    // The callback is set only when there is a logger. It copies the pointer, not the logger,
    // which must therefore outlive it.
    if (race.logger) {
        request.logger_options = [logger = race.logger](race::ExactFieldOptions& options) {
            logger->hand_to(options);
        };
    }
    return request;
}

}  // namespace trov::race_screen
