// What the race screen decides for the car sounds: facts from the database, engine picks, the
// listener's view of each car and which opponents' tyres are heard.

#include <gmock/gmock.h>

#include "data/database/car_database.h"
#include "race/camera/camera_rig.h"
#include "race/screen/sounds/audible_tyres.h"
#include "race/screen/sounds/race_sounds.h"
#include "race/screen/sounds/sound_facts.h"
#include "race/screen/sounds/sound_listener.h"
#include "sample/cars/catalogue.h"
#include "sample/cars/database.h"

namespace trov::race_screen {
namespace {

using testing::ElementsAre;

// Loaded once and shared by the tests, which only read it.
const data::CarDatabase& sample_database() {
    static const data::CarDatabase database = sample::sample_database().load();
    return database;
}

TEST(CarSoundFacts, ReadsTheStockAeroAndGearboxAndDefaultsTheUnknown) {
    for (const sample::CarDescription& car : sample::sample_cars()) {
        SCOPED_TRACE(car.label);
        const SoundCar facts = car_sound_facts(sample_database(), car.label);
        // The drag is compared within 0.006 rather than exactly.
        EXPECT_NEAR(facts.drag, car.drag_coefficient, 0.006);
        EXPECT_FALSE(facts.gearbox_whine);  // stock gearboxes are quiet
    }
    const SoundCar unknown = car_sound_facts(sample_database(), "no_such_car");
    // An unknown label gives usable defaults instead of an error: a drag of 0.35 and no whine.
    EXPECT_FLOAT_EQ(unknown.drag, 0.35f);
    EXPECT_FALSE(unknown.gearbox_whine);
}

TEST(EnginePick, FactsFirstThenTheSetupForItsOwnCarThenTheDatabase) {
    const data::CarDatabase& database = sample_database();
    const std::string first = sample::sample_cars()[0].label;
    const std::string second = sample::sample_cars()[1].label;
    // The setup's numbers are chosen to differ from those in the facts below, so each result shows
    // which source was used.
    const data::EngineSoundPick setup{.sound_id = 77, .variant = 2};

    race::CarFacts facts;
    facts.sound_id = 12;
    facts.sound_byte = 5;
    // The facts win with 12 and 5. The empty facts in the next check leave the choice to the
    // setup, which counts because it belongs to the same car.
    EXPECT_EQ(pick_engine_sound(database, facts, second, setup, first),
              (EnginePick{12, 5, "", second}));
    EXPECT_EQ(pick_engine_sound(database, race::CarFacts{}, first, setup, first),
              (EnginePick{77, 2, "", first}));

    const data::Car& car = *database.car(second);
    // The setup is for the first car, so the second must get the sound that the database finds for
    // its engine, muffler and turbine kit.
    const data::EngineSoundPick stock =
        database.engine_sound(data::part_id(car.parts, data::TableId::engine),
                              data::part_id(car.parts, data::TableId::muffler),
                              data::part_id(car.parts, data::TableId::turbine_kit));
    // Zero stands for silence in the opponent checks below, so a zero here would make a found
    // sound look like a missing one.
    ASSERT_NE(stock.sound_id, 0);
    EXPECT_EQ(pick_engine_sound(database, std::nullopt, second, setup, first),
              (EnginePick{stock.sound_id, stock.variant, "", second}));
    // A car the database does not know keeps the setup's sound.
    EXPECT_EQ(pick_engine_sound(database, std::nullopt, "mystery", setup, first).sound_id, 77);

    // Opponents fall back to silence, and always get an entry.
    EXPECT_EQ(opponent_engine(database, race::CarFacts{}, "mystery", 0.3f).sound_id, 0);
    EXPECT_EQ(opponent_engine(database, race::CarFacts{}, second, 0.3f).sound_id, stock.sound_id);
    // The drag is taken from the argument, whichever source supplies the sound.
    EXPECT_FLOAT_EQ(opponent_engine(database, facts, second, 0.3f).drag, 0.3f);
}

TEST(ExtraFrame, GearRatioAndDrivenWheels) {
    race::CarFacts facts;
    EXPECT_FLOAT_EQ(engaged_gear_ratio(facts, 3), 1.0f);  // no ratios
    facts.gear_ratios = {3.5f, 2.0f, 1.4f};
    facts.reverse_ratio = -3.2f;
    struct Case {
        int gear;
        float ratio;
    };
    // Forward gears count from 1, so gear 3 reads the third ratio, 1.4. Gear -1 uses the reverse
    // ratio with its sign. Neutral and gear 4, which is past the end of the list, both give 0,
    // unlike the 1.0 returned when there are no ratios at all.
    for (const Case c : {Case{-1, -3.2f}, Case{0, 0}, Case{1, 3.5f}, Case{3, 1.4f}, Case{4, 0}}) {
        SCOPED_TRACE(c.gear);
        EXPECT_FLOAT_EQ(engaged_gear_ratio(facts, c.gear), c.ratio);
    }

    sim::VehicleState state;
    state.wheels[0].rate = 10;
    // The negative rate shows that sizes are averaged, not signed values. The front pair gives (10
    // + 20) / 2 = 15, where a signed mean would be -5. The rear pair gives (30 + 50) / 2 = 40 and
    // all four give 110 / 4 = 27.5.
    state.wheels[1].rate = -20;
    state.wheels[2].rate = 30;
    state.wheels[3].rate = 50;
    state.speed_kmh = 36;
    state.gear = 2;
    facts.drive = race::CarFacts::kFrontDrive;
    EXPECT_FLOAT_EQ(driven_wheel_spin(facts, state), 15);
    facts.drive = race::CarFacts::kRearDrive;
    EXPECT_FLOAT_EQ(driven_wheel_spin(facts, state), 40);
    facts.drive = race::CarFacts::kAllWheelDrive;
    EXPECT_FLOAT_EQ(driven_wheel_spin(facts, state), 27.5f);

    sim::VehicleTelemetry telemetry;
    telemetry.clutch_closed = 0.005f;
    const race::CarExtraSounds::Frame frame =
        extra_frame(facts, telemetry, state, SoundCar{0.3f, true}, race::SoundView::replay);
    // The state's 36 km/h divided by 3.6 is 10 m/s. Second gear picks the ratio 2.0, while
    // first_ratio stays at 3.5 whatever gear is engaged.
    EXPECT_FLOAT_EQ(frame.speed, 10);
    EXPECT_FLOAT_EQ(frame.gear_ratio, 2.0f);
    EXPECT_FLOAT_EQ(frame.first_ratio, 3.5f);
    EXPECT_FALSE(frame.running);
    EXPECT_TRUE(frame.whine_on);
    EXPECT_EQ(frame.view, race::SoundView::replay);
    EXPECT_FLOAT_EQ(frame.x, 0);
    EXPECT_FLOAT_EQ(frame.pitch, 1);
}

TEST(SoundListener, FollowedCarAndPlaces) {
    // Only a watched event race on one screen follows the replay camera's car.
    EXPECT_EQ(followed_by_sounds(true, true, false, 2, -1), 3);
    // The camera counts opponents from 0 and the sounds from 1, with 0 for the player: 2 became 3
    // above, and -1 becomes 0 here. A second framed car, 4 in the next check, gives -1, meaning
    // that no single car is followed.
    EXPECT_EQ(followed_by_sounds(true, true, false, -1, -1), 0);
    EXPECT_EQ(followed_by_sounds(true, true, false, 2, 4), -1);
    EXPECT_EQ(followed_by_sounds(false, true, false, 2, -1), 0);
    EXPECT_EQ(followed_by_sounds(true, false, false, 2, -1), 0);
    EXPECT_EQ(followed_by_sounds(true, true, true, 2, -1), 0);

    SoundListener listener;
    listener.ear.position = {0, 0, 0};
    listener.ear.right = {1, 0, 0};
    listener.ear.forward = {0, 0, -1};
    listener.kind = 0;
    // With kind 0 the listener's own car is heard at no offset, while raw keeps the true one. The
    // raw x is the distance along right, 3, and y is the distance along forward: -4 times -1 is 4.
    const SoundPlace own = place_of(listener, {3, 0, -4}, {}, true);
    EXPECT_FLOAT_EQ(own.offset.x, 0);
    EXPECT_FLOAT_EQ(own.raw.x, 3);
    EXPECT_FLOAT_EQ(own.raw.y, 4);
    const SoundPlace other = place_of(listener, {3, 0, -4}, {}, false);
    EXPECT_FLOAT_EQ(other.offset.y, 4);
    listener.kind = 1;
    // With kind 1 even the player's own car keeps its real offset.
    EXPECT_FLOAT_EQ(place_of(listener, {3, 0, -4}, {}, true).offset.x, 3);

    // With a pair framed every car is another's, player one's included.
    listener.followed = -1;
    EXPECT_EQ(listener.view_of(listener.owns(0)), race::SoundView::chase_other);
    EXPECT_EQ(second_player_view(0), race::SoundView::onboard_own);
    EXPECT_EQ(second_player_view(2), race::SoundView::replay);
}

TEST(SoundListener, TheCameraHearsAheadAndToItsRight) {
    race::CameraRig camera;
    camera.eye = {10, 1, 0};
    camera.view = render::look_at(camera.eye, {10, 1, 20}, {0, 1, 0});
    const SoundListener listener = sound_listener(camera);
    const Vec3 ahead = camera.eye + Vec3{0, 0, 5};
    // Looking along +z with y up, the cross product is (-1, 0, 0), so the listener's right is
    // world -x. A mirrored ear would give -2 in the check below.
    const Vec3 right = camera.eye + normalize(cross(Vec3{0, 0, 1}, Vec3{0, 1, 0})) * 2.0f;
    EXPECT_NEAR(listener.ear.offset_of(ahead).y, 5, 1e-5);
    EXPECT_NEAR(listener.ear.offset_of(ahead).x, 0, 1e-5);
    EXPECT_NEAR(listener.ear.offset_of(right).x, 2, 1e-5);
    EXPECT_NEAR(listener.ear.offset_of(right).y, 0, 1e-5);
    // A car coming at the camera sounds higher than one driving away from it.
    EXPECT_GT(listener.doppler(ahead, {0, 0, -30}), 1.0f);
    EXPECT_LT(listener.doppler(ahead, {0, 0, 30}), 1.0f);
}

TEST(AudibleTyres, TheNearestSevenWithTheFollowedOneAlwaysAmongThem) {
    std::vector<Vec3> positions;
    for (int i = 0; i < 8; ++i) {
        // The cars stand at 10, 20 and so on up to 80 from the origin, so index 7 is the farthest
        // and the one left out.
        positions.push_back({static_cast<float>(10 * (i + 1)), 0, 0});
    }
    AudibleTyres tyres;
    EXPECT_THAT(tyres.choose(positions, {}, 0),
                ElementsAre(true, true, true, true, true, true, true, false));
    // Following the farthest makes the next farthest go quiet.
    EXPECT_THAT(tyres.choose(positions, {}, 8),
                ElementsAre(true, true, true, true, true, true, false, true));
    // Equal distances go to the lower index, also among the far ones.
    positions[7] = positions[6];
    // Indices 6 and 7 are now both at 70 and compete for the last place; index 6 keeps it.
    EXPECT_THAT(tyres.choose(positions, {}, 0),
                ElementsAre(true, true, true, true, true, true, true, false));
    // Three cars now share the distance of 70 with two places left, and index 7 still loses.
    positions[5] = positions[6];
    EXPECT_THAT(tyres.choose(positions, {}, 0),
                ElementsAre(true, true, true, true, true, true, true, false));
    // Seven cars fit the limit exactly, so none goes quiet.
    positions.resize(7);
    EXPECT_THAT(tyres.choose(positions, {}, 0), testing::Each(true));
}

}  // namespace
}  // namespace trov::race_screen
