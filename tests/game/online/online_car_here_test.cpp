/*
 * Checks the verdict on whether a described car can race with the data held here, and the identity
 * given to a disc. A verdict draws on the car database, optional program data, the car's digest
 * and a callback that says whether a model exists. The car tests start from a car that gets one
 * verdict and change a few fields at a time to reach the next. The disc test does the same with a
 * DiscInfo and compares an id and a description.
 */
#include "game/online/digest/online_car_here.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "disc/disc.h"
#include "game/online/car/online_car_build.h"
#include "game/online/online_disc.h"
#include "sample/cars/database.h"
#include "sample/program/program.h"
#include "sim/program/program_data.h"

namespace trov::game {
namespace {

// Accepts every model name, so the verdict rests on the database, the digest and the setup.
bool any_model(const std::string&) {
    return true;
}

class OnlineCarHere : public testing::Test {
protected:
    // gtest builds a new fixture object for each test, so both are loaded afresh and no test sees
    // another's changes.
    data::CarDatabase database = sample::sample_database().load();
    sim::exact::ProgramData program = sample::load_sample_program(sim::Program::ntsc_u);
    const data::Car& first_car() const { return database.cars.front(); }
};

TEST_F(OnlineCarHere, ADiscCarIsTheSameWhenItsDigestMatches) {
    OnlineCar car = online_car_from_db(database, first_car().label, 0);
    // The digest is taken while the car's own digest field is still unset, then stored in the car
    // as a sender would supply it.
    const auto digest = online_car_digest(database, program, car);
    ASSERT_TRUE(digest);
    car.digest = digest;
    EXPECT_EQ(online_car_here(database, &program, car, any_model, nullptr), CarHere::same);
    EXPECT_EQ(online_car_here(
                  database, &program, car, [](const std::string&) { return false; }, nullptr),
              CarHere::no_model);

    // Flipping one bit of the first byte is enough to turn the verdict from same to different.
    car.digest->at(0) ^= 1;
    EXPECT_EQ(online_car_here(database, &program, car, any_model, nullptr), CarHere::different);
    // The digest is still the altered one, but without program data the mismatch is not reported
    // and the verdict is same.
    EXPECT_EQ(online_car_here(database, nullptr, car, any_model, nullptr), CarHere::same);

    OnlineCar tuned = online_car_from_db(database, first_car().label, 0);
    tuned.tuned = sim::CarSettings{};
    // Tuning has to enter the digest, or two differently tuned cars would pass as the same one.
    tuned.tuned->camber_f = 7;
    EXPECT_NE(online_car_digest(database, program, tuned), digest);
}

TEST_F(OnlineCarHere, APeersIllegalSetupIsNeverBuilt) {
    OnlineCar car = online_car_from_db(database, first_car().label, 0);
    car.kind = OnlineCar::kGarage;
    // The parts are the car's own, which leaves the settings as the thing to refuse.
    car.parts = first_car().parts;
    car.settings = sim::CarSettings{};
    car.settings.height_f = 1'000'000;  // no slider reaches it
    std::string problem;
    EXPECT_EQ(online_car_here(database, &program, car, any_model, &problem), CarHere::bad_setup);
    EXPECT_FALSE(problem.empty());
    EXPECT_STREQ(car_here_text(CarHere::bad_setup), "is not a legal setup");

    // This copy keeps the illegal height, so the result also shows that a missing car is reported
    // ahead of a bad setup.
    OnlineCar unknown = car;
    unknown.label = "no_such_car";
    EXPECT_EQ(online_car_here(database, &program, unknown, any_model, nullptr),
              CarHere::not_on_disc);
}

// A mod car that is not here can race once its package is fetched; one whose package cannot be
// asked for is no car at all here.
TEST_F(OnlineCarHere, ModCarsThatAreNotHereCanBeFetchedOrAreNotOnTheDisc) {
    OnlineCar mod;
    mod.kind = OnlineCar::kMod;
    mod.label = "no_such_car_" + std::string(40, 'Z');
    mod.package_hash = std::string(64, 'c');
    EXPECT_FALSE(mod_download_offered(database, mod)) << "no donor named";
    EXPECT_EQ(online_car_here(database, &program, mod, any_model, nullptr), CarHere::not_on_disc);
    mod.donor = first_car().label;
    EXPECT_TRUE(mod_download_offered(database, mod));
    EXPECT_EQ(online_car_here(database, &program, mod, any_model, nullptr), CarHere::mod_download);
    mod.donor = "no_such_car";
    EXPECT_EQ(online_car_here(database, &program, mod, any_model, nullptr), CarHere::not_on_disc);
    // The donor is valid again here, but with an empty hash there is no package to ask for.
    OnlineCar unpacked = mod;
    unpacked.donor = first_car().label;
    unpacked.package_hash.clear();
    EXPECT_EQ(online_car_here(database, &program, unpacked, any_model, nullptr),
              CarHere::not_on_disc);
    // A garage car that carries a package hash but names no donor is not offered as a download
    // either.
    OnlineCar garage = mod;
    garage.kind = OnlineCar::kGarage;
    garage.donor.clear();
    EXPECT_EQ(online_car_here(database, &program, garage, any_model, nullptr),
              CarHere::not_on_disc);
}

TEST(OnlineDisc, TheGameIdOfADisc) {
    // With no disc information the id comes from the game kind alone: zv3 has a plain id, while
    // vexlin gets the "game:" prefix before its name.
    EXPECT_EQ(online_disc(nullptr, GameKind::zv3),
              (std::pair<std::string, std::string>{"zv3", "a Duvaro 3 release"}));
    EXPECT_EQ(online_disc(nullptr, GameKind::vexlin).first,
              std::string("game:") + game_name(GameKind::vexlin));
    DiscInfo known;
    known.verified = true;
    known.serial = "SLUS_123.45";
    known.files = "f00d";
    EXPECT_EQ(online_disc(&known, GameKind::zv3).first, "zv3");
    // The differing files outweigh the verified flag, so the id changes from "zv3" to one made
    // from the files value. The description prints the serial SLUS_123.45 as SLUS-12345.
    DiscInfo modified = known;
    modified.files_differ = true;
    modified.title = "Duvaro 3";
    EXPECT_EQ(online_disc(&modified, GameKind::zv3),
              (std::pair<std::string, std::string>{"files:f00d",
                                                   "a modified copy of Duvaro 3 (SLUS-12345)"}));
    DiscInfo stranger = known;
    stranger.verified = false;
    EXPECT_EQ(online_disc(&stranger, GameKind::zv3).second, "an unrecognized disc (SLUS-12345)");
}

}  // namespace
}  // namespace trov::game
