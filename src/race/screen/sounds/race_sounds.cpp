#include "race/screen/sounds/race_sounds.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "input/input_manager.h"
#include "race/camera/camera_rig.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

void stop_all(VoiceMixer& mixer, std::vector<race::CarSfx>& sounds) {
    for (race::CarSfx& sound : sounds) {
        sound.stop(mixer);
    }
}

/// Player two's listener: their own camera, to whom their car is always their own.
SoundListener second_listener(const race::CameraRig& camera) {
    SoundListener listener = sound_listener(camera);
    listener.followed = 0;
    return listener;
}

void sound_engine(EngineSound& engine, VoiceMixer& mixer, race::SoundView view,
                  const SoundPlace& place, const sim::VehicleState& state, double dt,
                  float doppler) {
    if (!engine.loaded()) {
        return;
    }
    engine.view = view;
    engine.set_position(place.offset.x, place.offset.y);
    engine.gain = race::distance_gain(place.offset.x, place.offset.y);
    engine.update(mixer, state.rpm, state.throttle, dt, doppler);
}

void place_frame(race::CarExtraSounds::Frame& frame, const SoundPlace& place, float doppler) {
    frame.x = place.offset.x;
    frame.z = place.offset.y;
    frame.raw_x = place.raw.x;
    frame.raw_z = place.raw.y;
    frame.pitch = doppler;
}

MotorSoundParams motor_sound_of(const data::ModCar& car) {
    return {.whine_order = car.whine_order,
            .whine_level = car.whine_level,
            .inverter_level = car.inverter_level};
}

}  // namespace

race::SoundView second_player_view(std::int32_t kind) {
    return race::sound_view(kind, true);
}

void RaceSounds::begin_race(VoiceMixer& mixer, const Vfs& vfs, bool split_screen) {
    engine_banks.clear();
    if (!race_sfx.loaded()) {
        race_sfx.load(vfs);
        ambience.load(race_sfx.banks, race_sfx.index);
    }
    extra_sounds.stop(mixer);
    second_extra_sounds.stop(mixer);
    extra_sounds = {};
    second_extra_sounds = {};
    extra_sounds.load(vfs, &engine_banks);
    if (split_screen) {
        second_extra_sounds.load(vfs, &engine_banks);
    }
}

void RaceSounds::set_player_cars(const data::CarDatabase& database, const std::string& label,
                                 const std::string& second_label, const WhineChoice& whine) {
    sound_car = car_sound_facts(database, label);
    second_sound_car = car_sound_facts(database, second_label.empty() ? label : second_label);
    sound_car.gearbox_whine = whine.first.value_or(sound_car.gearbox_whine);
    second_sound_car.gearbox_whine = whine.second.value_or(second_sound_car.gearbox_whine);
    log_message(LogLevel::info, "Race: car sounds: C_d %.2f, gearbox whine %s, course ambience %s",
                static_cast<double>(sound_car.drag), sound_car.gearbox_whine ? "on" : "off",
                course_ambience_on_ ? "on" : "none");
}

void RaceSounds::load_course_ambience(ByteSpan section, const race::RaceTrack& track) {
    course_ambience_on_ = false;
    course_ambience_on_ = race_screen::load_course_ambience(section, track, course_ambience);
}

void RaceSounds::load_engine(VoiceMixer& mixer, const EngineChoice& choice, EngineSound& engine,
                             MotorBanks& banks, const EnginePick& pick, bool report) {
    engine.stop(mixer);
    // The last car's banks must not sound for a car without a sound, or whose sound is missing.
    engine.set_banks(nullptr, nullptr);
    if (pick.sound_id != 0 && choice.vfs != nullptr) {
        std::string error;
        if (!engine.load(*choice.vfs, pick.sound_id, pick.variant, report ? &error : nullptr,
                         pick.sound_name, &engine_banks) &&
            report) {
            log_message(LogLevel::warning, "Race: engine sound %u/%u: %s", unsigned{pick.sound_id},
                        unsigned{pick.variant}, error.c_str());
        }
    }
    const data::ModCar* mod = choice.database ? choice.database->mod_car(pick.car_label) : nullptr;
    if (mod != nullptr && mod->electric) {
        banks = make_motor_banks(motor_sound_of(*mod));
        engine.set_banks(banks.engine, banks.exhaust);
        if (report) {
            log_message(LogLevel::info, "Race: %s is electric: synthesised motor sound",
                        pick.car_label.c_str());
        }
    } else {
        banks = {};
    }
}

void RaceSounds::load_player_engines(VoiceMixer& mixer, const EngineChoice& choice, bool force) {
    if (choice.database == nullptr) {
        return;
    }
    const data::CarDatabase& database = *choice.database;
    const race::CarFacts* known = choice.player_vehicle ? choice.player_vehicle->facts() : nullptr;
    const std::optional<race::CarFacts> facts = known ? std::optional(*known) : std::nullopt;
    const EnginePick pick = pick_engine_sound(database, facts, choice.player_label,
                                              choice.player_sound, choice.player_label);
    if (force || pick != engine_pick) {
        load_engine(mixer, choice, engine_sound, motor_banks, pick, true);
        engine_pick = pick;
        if (engine_sound.loaded()) {
            log_message(LogLevel::info, "Race: engine sound %05u variant %u (%s)",
                        unsigned{pick.sound_id}, unsigned{pick.variant},
                        EngineSound::variant_dir(pick.variant).c_str());
        }
    }
    if (!choice.split_screen) {
        second_engine_sound.stop(mixer);
        second_engine_pick = {};
        return;
    }
    const race::RaceField* field = choice.field ? choice.field : choice.solo_field;
    const race::CarFacts* second_known =
        field && field->second().present() ? field->second().facts() : nullptr;
    const std::optional<race::CarFacts> second_facts =
        second_known ? std::optional(*second_known) : std::nullopt;
    const std::string& label =
        choice.second_label.empty() ? choice.player_label : choice.second_label;
    const EnginePick second =
        pick_engine_sound(database, second_facts, label, choice.player_sound, choice.player_label);
    if (force || second != second_engine_pick) {
        load_engine(mixer, choice, second_engine_sound, second_motor_banks, second, false);
        second_engine_pick = second;
    }
}

void RaceSounds::load_opponents(VoiceMixer& mixer, const Vfs& vfs,
                                const data::CarDatabase& database, const race::RaceField& field) {
    for (OpponentSound& sound : opponent_sounds) {
        sound.extra.stop(mixer);
    }
    opponent_sounds.clear();
    std::vector<race::OpponentEngines::Car> engines;
    const std::int32_t count = field.opponents().count();
    opponent_sounds.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t k = 0; k < count; ++k) {
        const std::string& label = field.opponents().label(k);
        OpponentSound& sound = opponent_sounds.emplace_back();
        sound.facts = race::facts_or_ordinary(field.opponents().facts(k));
        sound.sound_car = car_sound_facts(database, label);
        engines.push_back(opponent_engine(database, sound.facts, label, sound.sound_car.drag));
    }
    opponent_engines.stop(mixer);
    opponent_engines.load(vfs, engines, &engine_banks);
}

SoundListener RaceSounds::listener_of(const SoundScene& scene) {
    SoundListener listener = scene.camera ? sound_listener(*scene.camera) : SoundListener{};
    listener.followed =
        followed_by_sounds(scene.replay_playing || scene.attract_demo, scene.field != nullptr,
                           scene.split_screen, scene.camera_target, scene.camera_partner);
    return listener;
}

RaceSounds::Heard RaceSounds::heard_player(const SoundScene& scene,
                                           const sim::VehicleState& state) {
    const SoundListener listener = listener_of(scene);
    const bool own = listener.owns(0);
    const SoundPlace place = place_of(listener, state.position, state.velocity, own);
    return {.view = listener.view_of(own),
            .gain = race::distance_gain(place.offset.x, place.offset.y),
            .doppler = place.doppler};
}

void RaceSounds::update_car_sounds(const SoundScene& scene, double dt) {
    if (scene.mixer == nullptr || scene.menu_backdrop || scene.preview_running ||
        scene.camera_editor || !scene.effects_on()) {
        return;
    }
    const SoundListener listener = listener_of(scene);
    update_player_one(scene, listener, dt);
    update_opponents(scene, listener, dt);
    update_player_two(scene, dt);
}

void RaceSounds::update_player_one(const SoundScene& scene, const SoundListener& listener,
                                   double dt) {
    if (scene.drawn_state == nullptr) {
        return;
    }
    const sim::VehicleState& state = *scene.drawn_state;
    const bool own = listener.owns(0);
    const race::SoundView view = listener.view_of(own);
    const SoundPlace place = place_of(listener, state.position, state.velocity, own);
    sound_engine(engine_sound, *scene.mixer, view, place, state, dt, place.doppler);
    if (scene.player_vehicle == nullptr) {
        return;
    }
    const race::CarFacts& facts = race::facts_or_ordinary(scene.player_vehicle->facts());
    race::CarExtraSounds::Frame frame =
        extra_frame(facts, scene.player_vehicle->telemetry(), state, sound_car, view);
    place_frame(frame, place, place.doppler);
    extra_sounds.update(race_sfx, *scene.mixer, frame);
}

void RaceSounds::update_opponents(const SoundScene& scene, const SoundListener& listener,
                                  double dt) {
    const race::RaceField* field = scene.active_field();
    if (field == nullptr || field->opponents().count() < 1) {
        return;
    }
    const std::int32_t count = field->opponents().count();
    std::vector<sim::VehicleState>& states = opponent_states_;
    std::vector<float>& shelters = opponent_shelters_;
    states.clear();
    shelters.clear();
    for (std::int32_t j = 0; j < count; ++j) {
        states.push_back(field->opponents().state(j));
        shelters.push_back(field->opponents().telemetry(j).slip_filter);
    }
    opponent_engines.update(*scene.mixer, listener.ear, states, dt, listener.kind,
                            listener.followed - 1, shelters);
    const std::size_t heard = std::min(static_cast<std::size_t>(count), opponent_sounds.size());
    for (std::size_t j = 0; j < heard; ++j) {
        OpponentSound& sound = opponent_sounds[j];
        const std::int32_t car = static_cast<std::int32_t>(j) + 1;
        if (!listener.owns(car) && !opponent_engines.sounding(j)) {
            sound.extra.stop(*scene.mixer);
            continue;
        }
        const sim::VehicleState& state = states[j];
        const bool own = listener.owns(car);
        const race::SoundView view = listener.view_of(own);
        const SoundPlace place = place_of(listener, state.position, state.velocity, own);
        race::CarExtraSounds::Frame frame =
            extra_frame(sound.facts, field->opponents().telemetry(static_cast<int>(j)), state,
                        sound.sound_car, view);
        place_frame(frame, place, place.doppler);
        frame.wind_on = false;
        sound.extra.update(race_sfx, *scene.mixer, frame);
    }
}

void RaceSounds::update_player_two(const SoundScene& scene, double dt) {
    if (!scene.split_screen || scene.field == nullptr || !scene.field->second().present() ||
        scene.second_camera == nullptr || scene.second_drawn_state == nullptr) {
        return;
    }
    const SoundListener listener = second_listener(*scene.second_camera);
    const sim::VehicleState& state = *scene.second_drawn_state;
    const race::SoundView view = second_player_view(listener.kind);
    SoundPlace place = place_of(listener, state.position, state.velocity, true);
    place.doppler = 1.0f;
    sound_engine(second_engine_sound, *scene.mixer, view, place, state, dt, 1.0f);
    if (const sim::VehicleTelemetry* telemetry = scene.field->second().telemetry()) {
        const race::CarFacts& facts = race::facts_or_ordinary(scene.field->second().facts());
        race::CarExtraSounds::Frame frame =
            extra_frame(facts, *telemetry, state, second_sound_car, view);
        place_frame(frame, place, 1.0f);
        second_extra_sounds.update(race_sfx, *scene.mixer, frame);
    }
}

void RaceSounds::update_course_ambience(VoiceMixer& mixer, const AmbienceScene& scene) {
    if (course_ambience_on_) {
        race_screen::update_course_ambience(mixer, course_ambience, ambience, scene,
                                            ambience_listeners);
    }
}

void RaceSounds::step_extra_sounds(const SoundScene& scene) {
    if (scene.player_vehicle != nullptr) {
        const race::RaceVehicle& vehicle = *scene.player_vehicle;
        extra_sounds.step(race::CarExtraSounds::step_inputs(
            vehicle.telemetry(), race::facts_or_ordinary(vehicle.facts()).turbo));
    }
    if (scene.field != nullptr && scene.field->second().present()) {
        if (const sim::VehicleTelemetry* telemetry = scene.field->second().telemetry()) {
            second_extra_sounds.step(race::CarExtraSounds::step_inputs(
                *telemetry, race::facts_or_ordinary(scene.field->second().facts()).turbo));
        }
    }
    const race::RaceField* field = scene.active_field();
    const std::size_t count =
        field ? static_cast<std::size_t>(std::max(field->opponents().count(), 0)) : 0;
    for (std::size_t i = 0; i < std::min(count, opponent_sounds.size()); ++i) {
        OpponentSound& sound = opponent_sounds[i];
        sound.extra.step(race::CarExtraSounds::step_inputs(
            field->opponents().telemetry(static_cast<int>(i)), sound.facts.turbo));
    }
}

void RaceSounds::update_tyre_sounds(const SoundScene& scene,
                                    const sim::VehicleState& player_state) {
    if (scene.mixer == nullptr) {
        return;
    }
    const SoundListener listener = listener_of(scene);
    if (scene.player_vehicle != nullptr) {
        const race::RaceVehicle& vehicle = *scene.player_vehicle;
        race::CarSfx::Step step{
            .state = &player_state,
            .setup = &vehicle.setup(),
            .telemetry = &vehicle.telemetry(),
            .view = listener.view_of(listener.owns(0)),
            .listener = listener.ear,
            .pitch = listener.doppler(player_state.position, player_state.velocity)};
        if (!scene.replay_playing) {
            step.wall_impulse = vehicle.wall_impulse();
            step.car_impulse = vehicle.car_impulse();
        }
        car_sfx.update(race_sfx, *scene.mixer, step);
    }
    if (scene.field != nullptr && scene.field->second().present() &&
        scene.second_camera != nullptr) {
        const SoundListener second = second_listener(*scene.second_camera);
        const race::CarSfx::Step step{.state = &scene.field->second().state(),
                                      .setup = &scene.field->second().setup(),
                                      .telemetry = scene.field->second().telemetry(),
                                      .view = second_player_view(second.kind),
                                      .listener = second.ear,
                                      .pitch = 1.0f,
                                      .wall_impulse = scene.field->second().wall_impulse(),
                                      .car_impulse = scene.field->second().car_impulse()};
        second_car_sfx.update(race_sfx, *scene.mixer, step);
    }
    tyres_of_opponents(scene, listener);
}

void RaceSounds::tyres_of_opponents(const SoundScene& scene, const SoundListener& listener) {
    const race::RaceField* field = scene.active_field();
    const std::size_t count =
        field ? static_cast<std::size_t>(std::max(field->opponents().count(), 0)) : 0;
    if (opponent_sfx.size() != count) {
        stop_all(*scene.mixer, opponent_sfx);
        opponent_sfx = std::vector<race::CarSfx>(count);
    }
    if (count == 0) {
        return;
    }
    std::vector<Vec3>& positions = opponent_positions_;
    positions.clear();
    for (std::size_t i = 0; i < count; ++i) {
        positions.push_back(field->opponents().state(static_cast<int>(i)).position);
    }
    const std::vector<bool>& audible =
        audible_tyres_.choose(positions, listener.ear.position, listener.followed);
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        if (!audible[i]) {
            opponent_sfx[i].stop(*scene.mixer);
            continue;
        }
        const sim::VehicleState& state = field->opponents().state(index);
        const race::CarSfx::Step step{.state = &state,
                                      .setup = &field->opponents().setup(index),
                                      .telemetry = &field->opponents().telemetry(index),
                                      .view = listener.view_of(listener.owns(index + 1)),
                                      .listener = listener.ear,
                                      .pitch = listener.doppler(state.position, state.velocity)};
        opponent_sfx[i].update(race_sfx, *scene.mixer, step);
    }
}

void RaceSounds::silence(VoiceMixer& mixer, InputManager* input) {
    engine_sound.stop(mixer);
    second_engine_sound.stop(mixer);
    opponent_engines.stop(mixer);
    car_sfx.stop(mixer);
    second_car_sfx.stop(mixer);
    stop_all(mixer, opponent_sfx);
    extra_sounds.stop(mixer);
    second_extra_sounds.stop(mixer);
    for (OpponentSound& sound : opponent_sounds) {
        sound.extra.stop(mixer);
    }
    ambience.stop(mixer);
    race_sfx.stop_all(mixer);
    if (input != nullptr) {
        input->feedback.set_rumble(1, {});
        input->feedback.stop_force_feedback(1);
        input->feedback.set_rumble(0, {});
        input->feedback.stop_force_feedback(0);
    }
}

}  // namespace trov::race_screen
