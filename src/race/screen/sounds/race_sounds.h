#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/cars/car_extra_sounds.h"
#include "audio/cars/car_sfx.h"
#include "audio/cars/opponent_engines.h"
#include "audio/effects/course_ambience.h"
#include "audio/effects/race_sfx.h"
#include "audio/motor/engine_sound.h"
#include "audio/motor/motor_sound.h"
#include "race/screen/sounds/audible_tyres.h"
#include "race/screen/sounds/course_sounds.h"
#include "race/screen/sounds/sound_facts.h"
#include "race/screen/sounds/sound_listener.h"

namespace trov {
class InputManager;
class Vfs;
class VoiceMixer;
}  // namespace trov

namespace trov::data {
class CarDatabase;
}

namespace trov::race {
class CameraRig;
class RaceField;
class RaceTrack;
class RaceVehicle;
}  // namespace trov::race

namespace trov::race_screen {

/// What the race's car sounds read each frame and tick. Every pointer may be null but `mixer`.
struct SoundScene {
    VoiceMixer* mixer = nullptr;
    /// The event race's field; null in a solo run, whose field is `solo_field`.
    const race::RaceField* field = nullptr;
    const race::RaceField* solo_field = nullptr;
    const race::RaceVehicle* player_vehicle = nullptr;
    const race::CameraRig* camera = nullptr;
    const race::CameraRig* second_camera = nullptr;
    const sim::VehicleState* drawn_state = nullptr;
    const sim::VehicleState* second_drawn_state = nullptr;
    bool split_screen = false;
    /// The replay camera's car in field numbering (-1 the player) and its partner (-1 none).
    std::int32_t camera_target = -1;
    std::int32_t camera_partner = -1;

    bool replay_playing = false;
    bool demo_playing = false;
    bool attract_demo = false;
    bool menu_backdrop = false;
    bool preview_running = false;
    bool camera_editor = false;
    /// The game options for the sound effects of a race and of a replay.
    bool race_se = true;
    bool replay_se = true;

    /// The field that runs: the event race's, else the solo run's.
    const race::RaceField* active_field() const { return field ? field : solo_field; }
    /// The run is only watched, so its sounds follow the replay options.
    bool watched() const { return replay_playing || demo_playing || attract_demo; }
    bool effects_on() const { return watched() ? replay_se : race_se; }
};

/// What picks the players' engine sounds.
struct EngineChoice {
    const Vfs* vfs = nullptr;
    const data::CarDatabase* database = nullptr;
    const race::RaceVehicle* player_vehicle = nullptr;
    const race::RaceField* field = nullptr;
    const race::RaceField* solo_field = nullptr;
    bool split_screen = false;
    /// The player's car as the race start set it up: its label and stock engine sound.
    std::string player_label;
    data::EngineSoundPick player_sound;
    /// The preset's second car; empty for the player's.
    std::string second_label;
};

/// The gearbox whine that a menu's request chose for each player's car, when it chose one.
struct WhineChoice {
    std::optional<bool> first;
    std::optional<bool> second;
};

/// Every car's engine, extra sounds, tyres and impacts, placed around the race camera, and the
/// course's own ambience and reverb. The race screen owns one and calls it from the main thread
/// only: `begin_race` and `load_course_ambience` when a race starts, `load_player_engines` and
/// `load_opponents` when it builds a field, `update_car_sounds` and `update_course_ambience` every
/// drawn frame, `step_extra_sounds`, `update_tyre_sounds` and `reverb` every tick, and `silence`
/// whenever the race stops being heard. Nothing is unloaded by `silence`: the next update sounds
/// the cars again. The owner calls `silence` before destroying it.
class RaceSounds {
public:
    /// A new race: an empty bank cache, the effects' banks once, and both players' extra sounds
    /// stopped and loaded afresh (player two's only in split screen).
    void begin_race(VoiceMixer& mixer, const Vfs& vfs, bool split_screen);
    /// The sound facts of both players' cars (player two's is the player's car without a label
    /// of its own), with the menu's whine choices over them. Logs what the race sounds like.
    void set_player_cars(const data::CarDatabase& database, const std::string& label,
                         const std::string& second_label, const WhineChoice& whine);
    /// The course's ambience emitters from its ambience section; a section without any leaves
    /// the course silent. Throws FormatError for a damaged section.
    void load_course_ambience(ByteSpan section, const race::RaceTrack& track);
    /// A new course is silent until its ambience is loaded.
    void forget_course_ambience() { course_ambience_on_ = false; }

    /// Chooses and loads both players' engines; without `force` only a changed pick loads.
    void load_player_engines(VoiceMixer& mixer, const EngineChoice& choice, bool force);
    /// One sound entry and engine per opponent of the field, in its order.
    void load_opponents(VoiceMixer& mixer, const Vfs& vfs, const data::CarDatabase& database,
                        const race::RaceField& field);

    /// Once a drawn frame.
    void update_car_sounds(const SoundScene& scene, double dt);
    /// Once a drawn frame, after the car sounds, while the course has an ambience.
    void update_course_ambience(VoiceMixer& mixer, const AmbienceScene& scene);
    /// Once a tick: the turbo and whine state of every car that reports telemetry, heard or not.
    void step_extra_sounds(const SoundScene& scene);
    /// Once a tick, with the player's state after it, while the sound effects are on.
    void update_tyre_sounds(const SoundScene& scene, const sim::VehicleState& player_state);
    /// Stops every car sound, the ambience and the effects, and both pads' rumble.
    void silence(VoiceMixer& mixer, InputManager* input);

    /// The listener of the main camera as the sounds see it.
    static SoundListener listener_of(const SoundScene& scene);

    /// How a state of player one's car is heard from the main camera, for the developer log.
    struct Heard {
        race::SoundView view = race::SoundView::chase_own;
        float gain = 1.0f;
        float doppler = 1.0f;
    };
    static Heard heard_player(const SoundScene& scene, const sim::VehicleState& state);

    struct OpponentSound {
        race::CarFacts facts;
        SoundCar sound_car;
        race::CarExtraSounds extra;
    };

    EngineSound engine_sound;
    EngineSound second_engine_sound;
    MotorBanks motor_banks;
    MotorBanks second_motor_banks;
    EnginePick engine_pick;
    EnginePick second_engine_pick;
    SoundCar sound_car;
    SoundCar second_sound_car;
    std::vector<OpponentSound> opponent_sounds;
    race::OpponentEngines opponent_engines;
    EngineBankCache engine_banks;
    race::RaceSfx race_sfx;
    race::CarSfx car_sfx;
    race::CarSfx second_car_sfx;
    std::vector<race::CarSfx> opponent_sfx;
    race::CarExtraSounds extra_sounds;
    race::CarExtraSounds second_extra_sounds;
    CourseAmbience course_ambience;
    CourseAmbiencePlayer ambience;
    AmbienceListeners ambience_listeners;
    /// The reverb of the place the player's car is in; it eases from tick to tick.
    race::ReverbAmbience reverb;

private:
    void load_engine(VoiceMixer& mixer, const EngineChoice& choice, EngineSound& engine,
                     MotorBanks& banks, const EnginePick& pick, bool report);
    void update_player_one(const SoundScene& scene, const SoundListener& listener, double dt);
    void update_opponents(const SoundScene& scene, const SoundListener& listener, double dt);
    void update_player_two(const SoundScene& scene, double dt);
    void tyres_of_opponents(const SoundScene& scene, const SoundListener& listener);

    /// The opponents' states, shelters and places of the frame, and the choice of whose tyres
    /// are heard, reused to spare allocations a frame.
    bool course_ambience_on_ = false;  ///< The course has ambience emitters to sound.
    std::vector<sim::VehicleState> opponent_states_;
    std::vector<float> opponent_shelters_;
    std::vector<Vec3> opponent_positions_;
    AudibleTyres audible_tyres_;
};

/// Player two's view code: their own car, on it, behind it or detached.
race::SoundView second_player_view(std::int32_t kind);

}  // namespace trov::race_screen
