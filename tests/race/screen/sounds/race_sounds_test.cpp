// The race's car sounds between ticks and fields: every car's turbo keeps time whether it is heard
// or not, an electric mod car gets its own motor, and the course's reverb eases.

#include <gtest/gtest.h>

#include "audio/mixer/voice_mixer.h"
#include "data/database/car_database.h"
#include "race/screen/sounds/music_cues.h"
#include "race/screen/sounds/race_sounds.h"
#include "tests/race/screen/fake_field.h"

namespace trov::race_screen {
namespace {

/// A field of opponents spread along a straight, each flat out with its turbo spinning.
test::FakeField boosted_field(int opponents) {
    test::FakeField field;
    for (int i = 0; i < opponents; ++i) {
        field.cars.labels_.push_back("car" + std::to_string(i));
        sim::VehicleState state;
        state.position = {0, 0, 50.0f * static_cast<float>(i)};
        field.cars.states_.push_back(state);
    }
    field.cars.telemetry_.throttle = 1;
    field.cars.telemetry_.boost = 1;
    field.cars.telemetry_.clutch_torque = 300;
    field.cars.telemetry_.turbo_lag = {20000, 20000};
    return field;
}

TEST(RaceSounds, EveryOpponentsTurboStepsWhetherItsTyresAreHeardOrNot) {
    const test::FakeField field = boosted_field(9);
    RaceSounds sounds;
    sounds.opponent_sounds.resize(8);  // one opponent too many for the entries
    for (RaceSounds::OpponentSound& sound : sounds.opponent_sounds) {
        sound.facts.turbo = true;
    }
    SoundScene scene;
    scene.field = &field;
    for (int tick = 0; tick < 30; ++tick) {
        sounds.step_extra_sounds(scene);
    }
    // Only seven opponents' tyres are heard at once, but all eight entries keep their turbo.
    for (std::size_t i = 0; i < sounds.opponent_sounds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(sounds.opponent_sounds[i].extra.turbo_state.pitch, 0);
    }

    // Without a turbo nothing spins up.
    sounds.opponent_sounds[0] = {};
    sounds.step_extra_sounds(scene);
    EXPECT_EQ(sounds.opponent_sounds[0].extra.turbo_state.pitch, 0);
}

TEST(RaceSounds, AnElectricModCarSoundsItsOwnMotor) {
    data::CarDatabase database;
    database.add_mod_car({.label = "volt", .electric = true, .whine_order = 2.5f});
    database.add_mod_car({.label = "petrol"});
    VoiceMixer mixer;
    RaceSounds sounds;
    EngineChoice choice;
    choice.database = &database;

    choice.player_label = "volt";
    sounds.load_player_engines(mixer, choice, true);
    ASSERT_TRUE(sounds.motor_banks.engine && sounds.motor_banks.exhaust);
    EXPECT_TRUE(sounds.engine_sound.loaded());
    const MotorBanks own = make_motor_banks({.whine_order = 2.5f});
    const MotorBanks stock = make_motor_banks({});
    EXPECT_EQ(*sounds.motor_banks.engine->data, *own.engine->data);
    EXPECT_NE(*sounds.motor_banks.engine->data, *stock.engine->data);

    // A car that burns petrol drops the motor, and an unchanged pick loads nothing.
    choice.player_label = "petrol";
    sounds.load_player_engines(mixer, choice, false);
    EXPECT_FALSE(sounds.motor_banks.engine);
    EXPECT_FALSE(sounds.engine_sound.loaded());
    EXPECT_EQ(sounds.engine_pick.car_label, "petrol");
}

TEST(MusicCues, TheFinishedCarsOfAReplayComeFromTheStandings) {
    test::FakeField field = boosted_field(2);
    field.standings_ = {{.car = 1, .finished = true},
                        {.car = -1, .finished = true},
                        {.car = 0, .finished = false},
                        {.car = 7, .finished = true}};  // not a car of this field
    // Written over a longer list of the frame before.
    std::vector<bool> finished(5, true);
    cars_finished(field, finished);
    EXPECT_EQ(finished, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace trov::race_screen
