/*
 * Writes a career into the console's save format and reads it back, then feeds the reader damaged
 * and out-of-range bodies. The fixture's ConsoleCareerData supplies what the format needs from the
 * disc: lists of result codes, courses and prizes, default options, paint lookups and seed
 * rankings. Export and import have to be given the same data. Several values are meant to come
 * back changed, since the format drops, clamps or rounds what it cannot hold, and the round trip
 * spells out which.
 */
#include "game/ps2save/career_payload.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/ps2save/payload.h"
#include "sample/cars/database.h"
#include "tests/support/format_error_of.h"

namespace trov::game::ps2save {
namespace {

constexpr std::size_t kEmptyBody = 70400;

class CareerPayload : public testing::Test {
protected:
    CareerPayload() {
        // The data keeps a pointer to the fixture's database, which is initialised before this
        // body runs and lives as long as the data.
        data.database = &database;
        data.result_codes = {"r0", "r1", "r2"};
        data.time_attack_courses = {"course_a", "course_b"};
        data.compulsory_cars = {car};
        data.prize_names = {"prize_a", "prize_b"};
        // A filling of 0x5A makes the default block easy to tell from options that came out of the
        // career.
        data.default_options = Bytes(2184, 0x5A);
        // One seed row per ranking, with a single byte as its holder, so a row that comes from the
        // seed can be told from a player's.
        data.seed_ranking = [](const std::string&) {
            return std::vector<RankEntry>{{90.0, "", 0, "\xFD", 0, ""}};
        };
        data.color_count = [](const std::string&) { return 4; };
        data.color_id = [](const std::string&, int position) { return 100 + position; };
    }

    GameState round_trip(const GameState& state) const {
        return import_console_career(export_console_career(state, data), data);
    }

    // Wraps the body in a header with a matching checksum and version, so the error returned comes
    // from the checks on the body itself.
    std::string error_of(const Bytes& body) const {
        const Bytes file = close_payload(body, kCareerVersion, 1);
        return test::format_error_of([&] { import_console_career(file, data); });
    }

    const data::CarDatabase database = sample::sample_database().load();
    const std::string car = database.cars.front().label;
    ConsoleCareerData data;
};

TEST_F(CareerPayload, AnEmptyGarageHasTheFixedSize) {
    const Bytes file = export_console_career(GameState{}, data);
    // The envelope adds 64 bytes to the body, and the word at offset 4 counts the body alone.
    EXPECT_EQ(file.size(), kEmptyBody + 64);
    EXPECT_EQ(read_u32(file, 4), kEmptyBody);
    EXPECT_EQ(read_u16(file, 10), 7);
    EXPECT_EQ(read_u16(file, 8), 1);
}

TEST_F(CareerPayload, TheCareerComesBack) {
    GameState state;
    state.day = 42;
    state.races = 9;
    state.wins = 4;
    state.credits = 123456;
    state.prize_money = 99;
    // Comes back as 1000.0: the file holds the distance in coarser steps than this.
    state.distance = 1001.0;
    state.next_serial = 3;
    state.trophies = 11;
    state.prize_cars = 2;
    state.trophy_set = 0x2A5;
    state.rng = 0xC0FFEE;
    state.long_ending_seen = true;
    GarageCar own;
    own.code = car;
    own.serial = 2;
    own.color = 9;  // a paint the car does not have goes as the first
    own.condition = {5000.0, 1200.0f, 30.0f, 0.5f};
    // Part 4 survives the trip and part 87 does not.
    own.owned.set(4).set(87);
    GarageCar stranger;
    stranger.code = "not_on_this_disc";
    // A car that is not in the database is left out, which moves the second car to index 0. The
    // ride has to move with it, from 1 to 0.
    state.garage = {stranger, own};
    state.ride = 1;
    state.wheels = {"wheel_x"};
    // Above the highest level the format allows, so it comes back as 6.
    state.arcade_level = 9;
    state.arcade_car_levels[3] = true;
    state.player = "Driver";
    // The two low bits come back, while bit 16 is dropped.
    state.trophy_flags = 0x10003;
    // Times are kept in thousandths of a second, so 31.2345 comes back as 31.235.
    state.licenses[0] = {0, 31.2345};
    state.licenses[1] = {-1, -1.0};
    // Results are stored by their place in result_codes. "other" is not in that list and is lost,
    // while "r2" with the value 0 must stay apart from a race without a result.
    state.race_best = {{"r0", 7}, {"r2", 0}, {"other", 1}};
    state.arcade_best[5] = 3;
    state.arcade_time_ranks[2] = 1;
    state.rankings["ct:course_b"] = {{61.5, car, 3, "Me", 8, "CODE"}};
    // A top speed leaves as a ranking row and comes back in machine_records, with its car; the
    // rankings are not where to look for it afterwards.
    state.rankings["mt:MMAX"] = {{250.5, car, 0, "", 0, ""}};
    // Only prizes named in prize_names have a place in the file, so "not_kept" is gone.
    state.prizes = {"prize_b", "not_kept"};
    state.vexlin_transfer = true;
    state.ps2_options = Bytes(100, 1);  // not a whole block: the disc's default goes instead

    const GameState back = round_trip(state);
    // Each figure of the head comes back as itself, none as its neighbour's.
    EXPECT_EQ(back.day, 42u);
    EXPECT_EQ(back.races, 9u);
    EXPECT_EQ(back.wins, 4u);
    EXPECT_EQ(back.credits, 123456);
    EXPECT_EQ(back.prize_money, 99);
    EXPECT_EQ(back.next_serial, 3u);
    EXPECT_EQ(back.trophies, 11u);
    EXPECT_EQ(back.prize_cars, 2u);
    EXPECT_EQ(back.trophy_set, 0x2A5u);
    EXPECT_EQ(back.rng, 0xC0FFEEu);
    EXPECT_FALSE(back.short_ending_seen);
    EXPECT_TRUE(back.long_ending_seen);
    EXPECT_EQ(back.distance, 1000.0);
    ASSERT_EQ(back.garage.size(), 1u);
    EXPECT_EQ(back.ride, 0);
    EXPECT_EQ(back.garage[0].code, car);
    EXPECT_EQ(back.garage[0].color, 0);
    EXPECT_EQ(back.garage[0].condition, own.condition);
    EXPECT_TRUE(back.garage[0].owned[4]);
    EXPECT_FALSE(back.garage[0].owned[87]);
    EXPECT_EQ(back.wheels, std::vector<std::string>{"wheel_x"});
    EXPECT_EQ(back.arcade_level, 6);
    EXPECT_TRUE(back.arcade_car_levels[3]);
    EXPECT_EQ(back.player, "Driver");
    EXPECT_EQ(back.trophy_flags, 3u);
    EXPECT_EQ(back.licenses[0], (LicenseResult{0, 31.235}));
    EXPECT_EQ(back.licenses[1], (LicenseResult{-1, -1.0}));
    EXPECT_EQ(back.race_best, (std::map<std::string, std::int32_t>{{"r0", 7}, {"r2", 0}}));
    EXPECT_EQ(back.arcade_best[5], 3);
    EXPECT_EQ(back.arcade_time_ranks[2], 1);
    ASSERT_EQ(back.rankings.at("ct:course_b").size(), 1u);
    EXPECT_EQ(back.rankings.at("ct:course_b")[0].car_label, "CODE");
    // The stored speed is less precise than a double, so it is compared with a small tolerance.
    EXPECT_NEAR(back.machine_records.top_speed, 250.5, 0.0001);
    EXPECT_EQ(back.machine_records.car_top_speed, car);
    EXPECT_EQ(back.prizes, std::set<std::string>{"prize_b"});
    EXPECT_TRUE(back.vexlin_transfer);
    EXPECT_EQ(back.ps2_options, data.default_options);
}

TEST_F(CareerPayload, TimeTrialsCarryTheirHoldersAndSeeds) {
    // No stored time trial: every one is written from the disc's seed, whose holder is a byte.
    GameState back = round_trip(GameState{});
    // Builds the keys at:AT010001 to at:AT100001, with a leading zero below ten.
    for (int i = 1; i <= 10; ++i) {
        const std::string key =
            "at:AT" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "0001";
        ASSERT_EQ(back.rankings.at(key).size(), 1u) << key;
        EXPECT_EQ(back.rankings.at(key)[0].name, "\xFD");
        EXPECT_EQ(back.rankings.at(key)[0].car, "");
        // The seed row has the stamp 0, and this fixed word comes back in its place; a player's
        // stamp of 4 below is kept.
        EXPECT_EQ(back.rankings.at(key)[0].stamp, 0x3264FD64u);
    }
    // A player's row gets the time trial's compulsory car back.
    GameState state;
    state.rankings["at:AT010001"] = {{70.0, car, 0, "Me", 4, ""}};
    back = round_trip(state);
    EXPECT_EQ(back.rankings.at("at:AT010001")[0].car, car);
    EXPECT_EQ(back.rankings.at("at:AT010001")[0].stamp, 4u);
}

TEST_F(CareerPayload, DamagedFilesAreRefused) {
    // The fixed head takes 304 bytes, so 303 run out while it is being read.
    EXPECT_EQ(error_of(Bytes(303)), "read past end of buffer");
    Bytes counts(kEmptyBody);
    // A count of 201 at offset 48 is refused as such, before the size of the body is compared with
    // it.
    store_le<std::uint32_t>(counts, 48, 201);
    EXPECT_EQ(error_of(counts), "GAMEDATA: bad counts");
    // With a count of 1 at offset 52 the smallest body is 70400 bytes, the size the next test gets
    // through with, so one byte less is too small.
    Bytes short_body(kEmptyBody - 1);
    store_le<std::uint32_t>(short_body, 52, 1);
    EXPECT_EQ(error_of(short_body), "GAMEDATA: payload too small");

    Bytes file = export_console_career(GameState{}, data);
    // The bit is flipped after the file was closed, so the stored checksum no longer fits.
    file[1000] ^= 0x01;
    EXPECT_EQ(test::format_error_of([&] { import_console_career(file, data); }),
              "GAMEDATA: CRC mismatch");
}

TEST_F(CareerPayload, LicenceAndResultValuesOutsideTheirRange) {
    Bytes body(kEmptyBody);
    store_le<std::uint32_t>(body, 52, 1);
    // The tail begins after the 304-byte head and one 68-byte record, since the count at 52 is 1.
    const std::size_t tail = 304 + 68;
    // Licences follow each other every 340 bytes, with the medal first and the best time 100 bytes
    // in. Medal 3 and a time of 0 both mean none and are read as -1.
    store_le<std::uint32_t>(body, tail, 3);        // licence 0: no medal
    store_le<std::uint32_t>(body, tail + 100, 0);  // and no time
    store_le<std::uint32_t>(body, tail + 340, 1);  // licence 1: silver
    // This value also counts as no time, although the silver medal beside it is kept.
    store_le<std::uint32_t>(body, tail + 340 + 100, 359999999);
    // The results start 48 times 340 bytes into the tail. Places count from 0, so 7 is the last
    // valid one; 8 stands for no result, and 9 is out of range and left out as well.
    store_le<std::uint32_t>(body, tail + 16320, 8);      // r0: none
    store_le<std::uint32_t>(body, tail + 16320 + 4, 7);  // r1: eighth
    store_le<std::uint32_t>(body, tail + 16320 + 8, 9);
    const GameState state = import_console_career(close_payload(body, kCareerVersion, 1), data);
    EXPECT_EQ(state.licenses[0], (LicenseResult{-1, -1.0}));
    EXPECT_EQ(state.licenses[1], (LicenseResult{1, -1.0}));
    EXPECT_EQ(state.race_best, (std::map<std::string, std::int32_t>{{"r1", 7}}));
}

}  // namespace
}  // namespace trov::game::ps2save
