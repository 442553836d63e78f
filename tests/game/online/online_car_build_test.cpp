/*
 * Tests how an online car is built from a catalogue entry, a garage car or an arcade entry, and
 * how its base car is found again. Each builder copies what the record needs and cleans or clamps
 * it on the way, and a label that cannot be resolved leaves fields empty instead of failing. One
 * test also sends a mod car through the record format to see whether another machine would offer
 * to download it.
 */
#include "game/online/car/online_car_build.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/online/car/online_car_record.h"
#include "game/online/digest/online_car_here.h"
#include "game/state/game_state.h"
#include "sample/cars/database.h"
#include "sample/cars/events.h"

namespace trov::game {
namespace {

class OnlineCarBuild : public testing::Test {
protected:
    // GoogleTest creates a new fixture for each test, so tests may add or erase cars here without
    // affecting one another.
    data::CarDatabase database = sample::sample_database().load();

    const data::Car& first_car() const { return database.cars.front(); }
};

TEST(OnlineCarName, KeepsPrintableAsciiAndMarksLongerCharacters) {
    EXPECT_EQ(clean_car_name("Abc\xC3\xA9"), "Abc-");
    // The literal is split because a hex escape takes in as many hex digits as follow, and the
    // letter c would otherwise become part of \x7F.
    EXPECT_EQ(clean_car_name("a\tb\x7F"
                             "c\x01"),
              "abc");
    // A character becomes one dash however many bytes it has, here three. Space and tilde are the
    // two ends of the printable range and are kept.
    EXPECT_EQ(clean_car_name("\xE2\x82\xAC 9"), "- 9");
    EXPECT_EQ(clean_car_name(" ~"), " ~");
}

TEST_F(OnlineCarBuild, ACatalogueCarCarriesItsNameAndPaint) {
    const OnlineCar car = online_car_from_db(database, first_car().label, 3);
    EXPECT_EQ(car.kind, OnlineCar::kCatalogue);
    EXPECT_EQ(car.label, first_car().label);
    EXPECT_EQ(car.name, clean_car_name(first_car().name));
    EXPECT_FALSE(car.name.empty());
    EXPECT_EQ(car.paint, 3);
    EXPECT_EQ(car.tires, -1);

    // An unknown label is kept as given, and the empty name is the sign that it was not found.
    const OnlineCar unknown = online_car_from_db(database, "no_such_car", 0);
    EXPECT_EQ(unknown.label, "no_such_car");
    EXPECT_EQ(unknown.name, "");
}

TEST_F(OnlineCarBuild, AModCarHasNoBaseCarOnTheDisc) {
    database.add_mod_car({.label = "mod_racer"});
    const OnlineCar car = online_car_from_db(database, "mod_racer", 0);
    EXPECT_EQ(car.kind, OnlineCar::kMod);
    EXPECT_EQ(car.donor, "");
    EXPECT_EQ(online_car_base(database, car), "");
}

// Another machine offers to fetch a mod car only once the record names the disc car it is built
// on, and only where that car is on the disc.
TEST_F(OnlineCarBuild, AModCarOnADiscCarIsOfferedToMachinesWithThatCar) {
    // Two databases play two machines: owner has the mod installed, while the fixture's database
    // has just the disc car it is built on.
    data::CarDatabase owner = sample::sample_database().load();
    owner.add_mod_car({.label = "mod_racer", .donor = first_car().label});
    OnlineCar car = online_car_from_db(owner, "mod_racer", 0);
    EXPECT_EQ(car.donor, first_car().label);
    // The donor travels behind the digest, so without one it would be lost in encoding. The
    // package hash must be well formed too, or the mod record would not decode.
    car.digest.emplace();
    car.package_hash = std::string(64, 'a');
    car.package_size = 1000;

    const std::optional<OnlineCar> received = decode_online_car(encode_online_car(car));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->donor, first_car().label);
    EXPECT_TRUE(mod_download_offered(database, *received));
    data::CarDatabase elsewhere;
    EXPECT_FALSE(mod_download_offered(elsewhere, *received));
}

TEST_F(OnlineCarBuild, AGarageCarCopiesItsBuildAndClampsItsPaint) {
    GarageCar garage;
    garage.code = first_car().label;
    // The garage colour is a wider number than the record's paint, so 300 is clamped to 255 and,
    // further down, -4 to 0.
    garage.color = 300;
    garage.parts = first_car().parts;
    garage.settings.brake_f = 7;
    garage.condition.engine = 1234.0f;
    garage.condition.oil = 56.0f;
    garage.wheel = "wheel_x";
    const OnlineCar car = online_car_from_garage(database, garage);
    EXPECT_EQ(car.kind, OnlineCar::kGarage);
    EXPECT_EQ(car.paint, 255);
    EXPECT_EQ(car.parts, garage.parts);
    EXPECT_EQ(car.settings.brake_f, 7);
    // The condition array has a fixed order, with engine first and oil second.
    EXPECT_EQ(car.condition[0], 1234.0f);
    EXPECT_EQ(car.condition[1], 56.0f);
    EXPECT_EQ(car.wheel, "wheel_x");
    garage.color = -4;
    EXPECT_EQ(online_car_from_garage(database, garage).paint, 0);
}

TEST_F(OnlineCarBuild, AnArcadeCarStandsOnItsBaseCar) {
    const std::string arcade = sample::arcade_label(first_car().label);
    const OnlineCar car = online_car_from_arcade(database, arcade, 1);
    EXPECT_EQ(car.kind, OnlineCar::kArcade);
    EXPECT_EQ(car.arcade_label, arcade);
    EXPECT_EQ(car.label, first_car().label);
    EXPECT_EQ(car.name, clean_car_name(first_car().name));
    EXPECT_EQ(online_car_base(database, car), first_car().label);

    // An arcade label that is not found gives a car with an empty label, which is what callers can
    // test for.
    EXPECT_EQ(online_car_from_arcade(database, "no_such_arcade_car", 0).label, "");
}

TEST_F(OnlineCarBuild, OnlyTheLooseLookupFindsAnUnderscoredEntry) {
    data::CarVariant hidden = database.arcade_cars.front();
    // The base is looked up before the copy is renamed, so there is a known answer to compare
    // with.
    const std::string base = online_car_from_arcade(database, hidden.label, 0).label;
    ASSERT_FALSE(base.empty());
    hidden.label = "_secret_arc";
    database.arcade_cars.push_back(hidden);

    EXPECT_EQ(online_car_from_arcade(database, "secret_arc", 0).label, "");
    EXPECT_EQ(online_car_from_arcade(database, "_secret_arc", 0).label, base);
    OnlineCar car;
    car.kind = OnlineCar::kArcade;
    // The label is deliberately wrong, which shows that the base of an arcade car is found through
    // arcade_label.
    car.label = "whatever";
    car.arcade_label = "secret_arc";
    EXPECT_EQ(online_car_base(database, car), base);
}

TEST_F(OnlineCarBuild, AnEntryOnACarThatIsNotHereIsPassedOver) {
    data::CarVariant orphan = database.arcade_cars.front();
    const std::string label = orphan.label;
    const std::string base = online_car_from_arcade(database, label, 0).label;
    ASSERT_FALSE(base.empty());
    orphan.car = "no_such_car";
    // The orphan goes in front under the same label, so a lookup that stopped at the first match
    // would fail. It has to move on to the entry whose car exists.
    database.arcade_cars.insert(database.arcade_cars.begin(), orphan);
    EXPECT_EQ(online_car_from_arcade(database, label, 0).label, base);

    // Index 1 is now the original entry. With it gone only the orphan matches, and the result is
    // an empty label.
    database.arcade_cars.erase(database.arcade_cars.begin() + 1);
    EXPECT_EQ(online_car_from_arcade(database, label, 0).label, "");
}

}  // namespace
}  // namespace trov::game
