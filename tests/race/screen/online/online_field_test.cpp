/*
 * Checks how configure_online_field turns a loaded session into the field one machine builds and
 * the online state that goes with it. The fixture opens a lobby of two sessions, each test hands
 * in the car records it wants, and load() starts the race on both. Seen from the host or from the
 * client, the same grid comes out differently: CPU cars simulated on this machine become
 * opponents, the other machine's cars become remotes. The lists in the online state hold local CPU
 * cars first and remote cars after them, so an index there is not a grid slot.
 */
#include "race/screen/online/online_field.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_record.h"
#include "game/online/car/online_car_spec.h"
#include "race/screen/online/online.h"
#include "sample/cars/database.h"
#include "sim/field/field_config.h"
#include "tests/net/session/session_harness.h"
#include "tests/race/screen/online/two_player_lobby.h"
#include "tests/support/log_capture.h"

namespace trov::race_screen {
namespace {

using test::TestNet;

/// A host with two CPU cars, of which only the first has a car record, and one client; the race
/// is loaded on both.
class OnlineField : public testing::Test {
protected:
    // Stops at the lobby: the client's car and the load are left to each test, which may still
    // replace the CPU cars' records.
    void SetUp() override {
        ASSERT_TRUE(test::open_lobby(net, host, client, "car_a", first().label));
        net::Settings settings;
        settings.course = "harbour";
        settings.tire_wear = true;
        net::Settings::CpuCar cpu;
        cpu.driver[0] = 7;
        settings.cpu_cars = {cpu, cpu};
        host.set_settings(settings);
        host.set_cpu_car_info(0, record(first().label));
        net.settle();
    }

    // Call this after setting the records under test, as the field is built from what the session
    // holds once loaded. The client's car is not set here, so a test that says nothing gets a
    // client without one. Readiness is settled before host.load(), so that the host knows of the
    // client's by then.
    void load() {
        host.set_car_info(record(first().label));
        host.set_ready(true);
        client.set_ready(true);
        net.settle();
        host.load();
        net.settle();
    }

    Bytes record(const std::string& label) const {
        return game::encode_online_car(game::online_car_from_db(database, label, 0));
    }

    const data::Car& first() const { return database.cars.front(); }

    data::CarDatabase database = sample::sample_database().load();
    TestNet net;
    // The net must stay declared above these references: members are initialised in declaration
    // order, and both initialisers call it.
    net::Session& host = net.add();
    net::Session& client = net.add();
    test::LogCapture log;
};

TEST_F(OnlineField, TheHostSimulatesItsCpuCarsAndSeesTheClientAsARemoteCar) {
    client.set_car_info(record(first().label));
    load();
    ASSERT_EQ(host.race().grid().size(), 4u);  // host, client, then the two CPU cars

    race::FieldConfig config;
    Online online;
    configure_online_field(config, online, host, database, "harbour");
    EXPECT_EQ(config.player_slot, 0);
    EXPECT_EQ(config.opponents, std::vector<std::string>{first().label});
    EXPECT_EQ(config.max_opponents, 1);
    // The player's own slot comes first, then the CPU car in slot 2. Slot 3 is absent because its
    // car has no record.
    EXPECT_EQ(config.local_slots, (std::vector<std::int32_t>{0, 2}));
    ASSERT_EQ(config.opponent_overrides.size(), 1u);
    EXPECT_EQ(config.opponent_overrides[0].bytes[0], 7);
    EXPECT_TRUE(config.pit_grid);
    EXPECT_EQ(config.battle_wear, 1);
    ASSERT_EQ(config.remotes.size(), 1u);
    EXPECT_EQ(config.remotes[0].slot, 1);
    EXPECT_EQ(config.remotes[0].name, first().label);
    EXPECT_FALSE(config.remotes[0].overrides_valid);

    // A CPU car's id is 0x80 plus its index among the CPU cars, so the first has 0x80; the client
    // goes by its session id, 1.
    EXPECT_EQ(online.net_ids, (std::vector<std::int32_t>{0x80, 1}));
    EXPECT_EQ(online.slot_names[1], "Kai");
    EXPECT_EQ(online.local_cpu, (std::vector<bool>{true, false}));
    EXPECT_EQ(online.remote_cars.size(), 2u);
    // One entry per car, so far in the past that no contact during a race can seem to follow a
    // recent report.
    EXPECT_EQ(online.contact_report_time, (std::vector<double>{-1e18, -1e18}));
    EXPECT_GT(online.top_speeds[0], 10.0f);
    EXPECT_NE(online.top_speeds[0], 150.0f);
    EXPECT_EQ(online.seats.names, online.slot_names);
    EXPECT_EQ(online.seats.paints.size(), 2u);
    EXPECT_EQ(online.seats.wheels, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(online.sync_phase, 1);
    EXPECT_FALSE(online.solo);
    // The log counts CPU cars from one, so index 1 is reported as car 2.
    EXPECT_NE(log.text().find("Online: CPU car 2 has no car; its place stays empty"),
              std::string::npos);
}

TEST_F(OnlineField, ACpuCarWithoutACarLeavesItsPlaceEmptyForTheNext) {
    host.set_cpu_car_info(0, Bytes{1, 2, 3});
    host.set_cpu_car_info(1, record(first().label));
    client.set_car_info(record(first().label));
    load();
    race::FieldConfig config;
    Online online;
    configure_online_field(config, online, host, database, "harbour");
    EXPECT_EQ(config.opponents.size(), 1u);
    // Slots and ids are not closed up: the second CPU car stays in slot 3 with id 0x80 + 1 = 0x81,
    // although slot 2 is empty.
    EXPECT_EQ(config.local_slots, (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(online.net_ids, (std::vector<std::int32_t>{0x81, 1}));
    EXPECT_NE(log.text().find("Online: CPU car 1 has no car; its place stays empty"),
              std::string::npos);
}

TEST_F(OnlineField, AClientSeesTheHostsCpuCarsAsRemoteCarsWithTheirDrivers) {
    client.set_car_info(record(first().label));
    load();
    race::FieldConfig config;
    Online online;
    configure_online_field(config, online, client, database, "harbour");
    EXPECT_EQ(config.player_slot, 1);
    // The client simulates no CPU car, so the host in slot 0 and the CPU car in slot 2 both arrive
    // as remotes.
    EXPECT_TRUE(config.opponents.empty());
    EXPECT_EQ(config.max_opponents, 0);
    ASSERT_EQ(config.remotes.size(), 2u);
    EXPECT_EQ(config.remotes[0].slot, 0);
    EXPECT_EQ(config.remotes[1].slot, 2);
    EXPECT_TRUE(config.remotes[1].overrides_valid);
    EXPECT_EQ(config.remotes[1].overrides[0], 7);
    EXPECT_EQ(online.is_cpu, (std::vector<bool>{false, true}));
    EXPECT_EQ(online.local_cpu, (std::vector<bool>{false, false}));
    // A CPU car has no player name, so it goes by its car's name.
    EXPECT_EQ(online.slot_names[1], first().name);
    EXPECT_TRUE(config.local_slots.empty());
}

TEST_F(OnlineField, ACarWhoseSetupTheDiscCannotGiveKeepsNoPlace) {
    game::OnlineCar car = game::online_car_from_db(database, first().label, 0);
    car.kind = game::OnlineCar::kGarage;
    car.parts = first().parts;
    car.settings.height_f = 1'000'000;  // no slider reaches it
    ASSERT_FALSE(game::lobby_setup_problem(database, car).empty());
    client.set_car_info(game::encode_online_car(car));
    load();
    // The record did reach the host, so the place is lost to the setup check and not to a missing
    // record.
    ASSERT_NE(host.car_info(1), nullptr);
    race::FieldConfig config;
    Online online;
    configure_online_field(config, online, host, database, "harbour");
    EXPECT_TRUE(config.remotes.empty());
    EXPECT_EQ(online.net_ids, std::vector<std::int32_t>{0x80});
    EXPECT_NE(log.text().find("Online: Kai has no car; its place stays empty"), std::string::npos);
}

TEST_F(OnlineField, APlayerWithoutACarRecordKeepsNoPlace) {
    load();
    ASSERT_EQ(host.car_info(1), nullptr);
    race::FieldConfig config;
    Online online;
    configure_online_field(config, online, host, database, "harbour");
    EXPECT_TRUE(config.remotes.empty());
    EXPECT_NE(log.text().find("Online: Kai has no car; its place stays empty"), std::string::npos);
}

TEST_F(OnlineField, WithoutASessionTheRaceRunsAlone) {
    net::Session closed(net.clock.fn(), false);
    race::FieldConfig config;
    Online online;
    // A leftover from an earlier race: the state must be reset even when there is no session to
    // read.
    online.ticks_run = 99;
    configure_online_field(config, online, closed, database, "harbour");
    EXPECT_EQ(online.sync_phase, 0);
    EXPECT_TRUE(online.solo);
    EXPECT_EQ(online.ticks_run, 0);
    EXPECT_TRUE(online.net_ids.empty());
    EXPECT_TRUE(config.remotes.empty());
}

}  // namespace
}  // namespace trov::race_screen
