/*
 * Checks the reason a host is given for not starting a race, or an empty string when it may start.
 * start_problem() weighs the grid's room, the car rules, the CPU cars, tire wear and the other
 * players' records, and several tests set up two problems at once to fix which one is reported.
 * The fixture's fields are the inputs: a test changes them, settles the net if a client sent
 * something, and asks again.
 */
#include "net/screens/online/rules/start_check.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/online/car/online_car.h"
#include "game/online/car/online_car_record.h"
#include "tests/net/session/raw_peer.h"
#include "tests/net/session/session_harness.h"

namespace trov {
namespace {

Bytes record(std::uint8_t kind) {
    game::OnlineCar car;
    car.kind = kind;
    car.label = "arden_coupe_99";
    // Only a mod car's record carries a package, so the hash and size are filled in for that kind
    // alone.
    if (kind == game::OnlineCar::kMod) {
        car.package_hash = std::string(64, 'a');
        car.package_size = 1000;
    }
    return game::encode_online_car(car);
}

/// A host with two clients on loopback; the rules refuse mod cars, which an empty car database
/// can judge. Every record is a car that can race here.
class HostStartCheck : public testing::Test {
protected:
    void SetUp() override {
        net::Session::set_advertise_lan(false);
        // The host must be up before the others can join its loopback address. Joining in this
        // order puts Kai ahead of Ola in the roster.
        ASSERT_TRUE(host.host(0, "Hana", "car_a", 0));
        ASSERT_TRUE(kai.join(test::loopback(host), "Kai", "car_b", 0));
        ASSERT_TRUE(ola.join(test::loopback(host), "Ola", "car_c", 0));
        net.settle();
        rules.mods = false;
    }

    void records(std::uint8_t own, std::uint8_t first, std::uint8_t second) {
        host.set_car_info(record(own));
        kai.set_car_info(record(first));
        ola.set_car_info(record(second));
        // The clients' records have to reach the host before it can judge them.
        net.settle();
    }

    std::string problem() {
        // Built anew for each call, so changes a test makes to the fields count from its next
        // check.
        const StartCheck check{
            database,
            nullptr,
            rules,
            [this] { ++pushes; },
            cpu_shown,
            [this](int place) { return cpu_problems.at(static_cast<std::size_t>(place)); },
            grid_size,
            tire_wear,
            {host, {}, [this](ByteSpan) -> const Here& { return here; }}};
        return start_problem(check);
    }

    test::TestNet net;
    net::Session& host = net.add();
    net::Session& kai = net.add();
    net::Session& ola = net.add();
    data::CarDatabase database;
    game::CarRules rules;
    Here here;
    int pushes = 0;
    int cpu_shown = 0;
    std::vector<std::string> cpu_problems{"", ""};
    int grid_size = 0;
    bool tire_wear = false;
};

TEST_F(HostStartCheck, TheLastPlayerWhoseCarBreaksTheRulesIsNamed) {
    // Both clients break the rule and the later one is named, unlike the check of remote cars,
    // which names the first.
    records(game::OnlineCar::kCatalogue, game::OnlineCar::kMod, game::OnlineCar::kMod);
    EXPECT_EQ(problem(), "Ola's car: mod cars are not allowed");
    EXPECT_EQ(pushes, 1);

    records(game::OnlineCar::kMod, game::OnlineCar::kCatalogue, game::OnlineCar::kCatalogue);
    EXPECT_EQ(problem(), "Your car: mod cars are not allowed");

    records(game::OnlineCar::kCatalogue, game::OnlineCar::kCatalogue, game::OnlineCar::kCatalogue);
    EXPECT_EQ(problem(), "");
    EXPECT_EQ(pushes, 3);  // the settings go out with every check
}

TEST_F(HostStartCheck, AnUndecodableOrMissingRecordIsLeftToTheOthersCheck) {
    records(game::OnlineCar::kCatalogue, game::OnlineCar::kCatalogue, game::OnlineCar::kCatalogue);
    // These two bytes don't decode to a car, so the rules have nothing to judge and pass over Kai.
    // The answer in here then supplies the message.
    kai.set_car_info({0xFF, 0xFF});
    net.settle();
    here = {game::CarHere::bad_setup, ""};
    EXPECT_EQ(problem(), "Kai's car is not a legal setup");

    net::Session& uma = net.add();
    ASSERT_TRUE(uma.join(test::loopback(host), "Uma", "car_d", 0));
    net.settle();
    // Puts back the default answer, which lets a car race, and gives Kai a good record, leaving
    // Uma's missing one as the only problem.
    here = {};
    kai.set_car_info(record(game::OnlineCar::kCatalogue));
    net.settle();
    EXPECT_EQ(problem(), "Waiting for Uma's car");
}

TEST_F(HostStartCheck, CpuCarsCountOnlyWhereTheLineupAndTheSettingsBothHaveThem) {
    records(game::OnlineCar::kCatalogue, game::OnlineCar::kCatalogue, game::OnlineCar::kCatalogue);
    net::Settings settings;
    settings.cpu_cars.resize(2);
    host.set_settings(settings);
    // Only the second place has a problem, so the message appears just when place 1 is looked at.
    cpu_problems[1] = "mod cars can't be CPU cars";
    cpu_shown = 2;
    EXPECT_EQ(problem(), "CPU car 2: mod cars can't be CPU cars");
    // One car shown against two in the settings: only place 0 is checked.
    cpu_shown = 1;
    EXPECT_EQ(problem(), "");
    // Three shown against one in the settings: again only place 0 is checked. Going by the shown
    // count alone would ask for place 2, where at() throws on a list of two.
    cpu_shown = 3;
    settings.cpu_cars.resize(1);
    host.set_settings(settings);
    EXPECT_EQ(problem(), "");

    records(game::OnlineCar::kCatalogue, game::OnlineCar::kMod, game::OnlineCar::kCatalogue);
    settings.cpu_cars.resize(2);
    host.set_settings(settings);
    EXPECT_EQ(problem(), "Kai's car: mod cars are not allowed");  // the CPU cars come after
}

TEST_F(HostStartCheck, TheGridRoomOutranksTheRules) {
    records(game::OnlineCar::kCatalogue, game::OnlineCar::kMod, game::OnlineCar::kCatalogue);
    // Three players don't fit a grid of 2 but do fit one of 3, which then lets Kai's broken rule
    // through. The fixture's default of 0 sets no limit, as the other tests start with three
    // players.
    grid_size = 2;
    EXPECT_EQ(problem(), "This course's grid has room for 2 cars");
    grid_size = 3;
    EXPECT_EQ(problem(), "Kai's car: mod cars are not allowed");
}

TEST_F(HostStartCheck, TireWearWaitsForGamesThatKnowIt) {
    records(game::OnlineCar::kCatalogue, game::OnlineCar::kCatalogue, game::OnlineCar::kCatalogue);
    // A bare peer that sends nothing but a hello: it joins the roster as the fourth player, with
    // no car record and no sign that it knows tire wear.
    test::RawPeer old(host);
    old.send(test::RawPeer::packet(0, {{0, test::RawPeer::hello("Old")}}));
    net.settle();
    ASSERT_EQ(host.roster().size(), 4u);
    here = {};
    // Old now has two problems, and tire wear is reported ahead of the missing record. With wear
    // off, the wait for the record is what remains.
    tire_wear = true;
    EXPECT_EQ(problem(), "Old's game is too old for tire wear (they need to update)");
    tire_wear = false;
    EXPECT_EQ(problem(), "Waiting for Old's car");
}

}  // namespace
}  // namespace trov
