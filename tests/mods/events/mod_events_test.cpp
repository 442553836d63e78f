/*
 * Checks how event definitions become event records in the sample database, both from structs
 * built in the test and from ini files. add_mod_event bases a race on one of the disc's own; the
 * tests read the new record by byte offset and, after decode(), through the event and regulation
 * made from it. Unknown cars are dropped with a note in the log as long as something usable
 * remains; otherwise the whole event is refused and nothing is stored. Ids join the mod, the event
 * and a race number, as in Xtests_cup_0001.
 */
#include "mods/events/mod_events.h"

#include <gmock/gmock.h>

#include "core/bytes/bytes.h"
#include "data/database/car_database.h"
#include "data/database/mod_event_ids.h"
#include "sample/cars/database.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov::data {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* kCar = "arden_coupe_99";

// One race with two opponents, the first with its paint left to be drawn and the second with paint
// 3.
ModEventDef single_race(std::string course = "harbour") {
    ModEventDef def;
    def.id = "cup";
    def.mod = "tests";
    def.title = "Cup";
    ModEventRace race;
    race.course = std::move(course);
    def.races.push_back(race);
    def.opponents = {{"arden_wren_01", kDrawnPaint}, {"halvik_jarl_98_ai", 3}};
    return def;
}

ByteSpan record_of(const CarDatabase& db, std::string_view id) {
    // An unknown id gives an empty span, so a size check can catch it before bytes are read.
    const ByteSpan* record = db.record(TableId::event, db::id_hash(id));
    return record ? *record : ByteSpan();
}

class ModEvents : public testing::Test {
protected:
    CarDatabase db = sample::sample_database().load();
};

TEST_F(ModEvents, TunedPartsFitTheShopsItemsFrontAndRear) {
    std::vector<std::string> missing;
    // The one item tir_sports changes both axles. An unknown item is listed in missing and the
    // tune still stands, whereas an unknown car gives no parts at all.
    const std::optional<PartIds> parts =
        mod_event_tune_parts(db, {"fast", kCar, {"tir_sports", "no_such", "tcs_on"}}, &missing);
    ASSERT_TRUE(parts);
    const PartIds& stock = db.car(kCar)->parts;
    EXPECT_NE(part_id(*parts, TableId::front_tire), part_id(stock, TableId::front_tire));
    EXPECT_NE(part_id(*parts, TableId::rear_tire), part_id(stock, TableId::rear_tire));
    EXPECT_EQ(part_id(*parts, TableId::engine), part_id(stock, TableId::engine));
    EXPECT_THAT(missing, testing::Contains("no_such"));
    EXPECT_FALSE(mod_event_tune_parts(db, {"x", "no_car", {}}));
}

TEST_F(ModEvents, ASingleRaceIsBuiltOnADiscRace) {
    ModEventDef def = single_race();
    // Prizes are stored in hundreds, rounded and held to 16 bits: 1049 gives 10, 1050 gives 11,
    // and 9,000,000 would be 90,000 and stops at 65535.
    def.prizes = {1049, 1050, 9'000'000, 0, 0, 0};
    def.races[0].laps = 5;
    def.races[0].tire_wear = 1;
    def.races[0].catch_up = 0;
    def.license = 9;
    const test::LogCapture log;
    std::string error;
    ASSERT_TRUE(add_mod_event(db, def, &error)) << error;
    EXPECT_THAT(log.text(), HasSubstr("Mod event 'Cup' (Xtests_cup): 1 race(s), built on G_"));
    const ModEvent* event = db.mod_event("Xtests_cup_0001");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->championship_id, "");
    const ByteSpan record = record_of(db, "Xtests_cup_0001");
    ASSERT_GE(record.size(), 504u);
    EXPECT_EQ(read_u64(record, 8), db::id_hash("harbour"));
    // Cars take 8 bytes each from offset 16 and paints 4 each from 272. Two opponents fill the
    // slots at 16 and 24, so the third at 32 holds kNoneId.
    EXPECT_EQ(read_u64(record, 16), db::id_hash("arden_wren_01"));
    EXPECT_EQ(read_u32(record, 272), kDrawnPaint);
    EXPECT_EQ(read_u32(record, 276), 3u);
    EXPECT_EQ(read_u64(record, 32), kNoneId);
    // This field names the regulation, and without a list of allowed cars there is none.
    EXPECT_EQ(read_u64(record, 400), kNoneId);
    EXPECT_EQ(record[409], 5);
    EXPECT_EQ(record[411], 6);
    // The player counts as well: two opponents make three cars.
    EXPECT_EQ(record[437], 3);
    EXPECT_EQ(record[445], 12);
    EXPECT_EQ(record[439], 0);
    EXPECT_EQ(read_u16(record, 468), 10);
    EXPECT_EQ(read_u16(record, 470), 11);
    EXPECT_EQ(read_u16(record, 472), 65535);
}

TEST_F(ModEvents, AChampionshipRacesItsFieldWithTunedCarsAndAllowedList) {
    ModEventDef def = single_race();
    def.championship = true;
    def.bonus = 25000;
    def.races.push_back(def.races[0]);
    def.races.push_back(def.races[0]);
    def.races[1].opponents = {{"halvik_fjell_00", kDrawnPaint}};
    def.races[2].cars = 31;
    def.opponents.push_back({"tune:Fast One", 1});
    def.opponents.push_back({"tune:missing", 1});
    def.opponents.push_back({"no_car", 1});
    def.tunes = {{"Fast One", kCar, {"tir_sports"}}};
    def.allowed = {kCar, "no_car"};
    def.prize_cars = {{kCar, 0}, {"no_car", 1}};
    const test::LogCapture log;
    std::string error;
    ASSERT_TRUE(add_mod_event(db, def, &error)) << error;
    // The event, variant and regulation looked up below come from decoded tables, so the new
    // records are decoded first.
    db.decode();
    const ModEvent* event = db.mod_event("Xtests_cup_0500");
    ASSERT_NE(event, nullptr);
    EXPECT_THAT(event->race_ids,
                ElementsAre("Xtests_cup_0501", "Xtests_cup_0502", "Xtests_cup_0503"));
    // Five opponents were given; the missing tune and the unknown car drop out.
    ASSERT_THAT(event->opponents, SizeIs(3));
    // A tune becomes a car of its own, named in lower case with an underscore for the space.
    EXPECT_EQ(event->opponents[2].car, "Xtests_cup_fast_one");
    EXPECT_TRUE(db.variant("Xtests_cup_fast_one"));
    EXPECT_THAT(event->allowed, ElementsAre(kCar));
    EXPECT_THAT(event->prize_cars, SizeIs(1));
    const ByteSpan second = record_of(db, "Xtests_cup_0502");
    // The event's field runs in the second race too, and the opponent set for that race alone is
    // passed over.
    EXPECT_EQ(read_u64(second, 16), db::id_hash("arden_wren_01"));
    EXPECT_EQ(read_u64(second, 400), db::id_hash("Xtests_cup_reg"));
    // The bonus of 25000 is stored in hundreds, like the prizes.
    EXPECT_EQ(read_u16(second, 482), 250);
    // The 31 cars asked for, plus the player.
    EXPECT_EQ(record_of(db, "Xtests_cup_0503")[437], 32);
    ASSERT_NE(db.event("Xtests_cup_0501"), nullptr);
    const auto regulation = std::ranges::find(db.regulations, "Xtests_cup_reg", &Regulation::label);
    ASSERT_NE(regulation, db.regulations.end());
    EXPECT_EQ(regulation->cars.front(), kCar);
    EXPECT_THAT(log.text(), HasSubstr("field: no car 'tune:missing' here, left out"));
    EXPECT_THAT(log.text(), HasSubstr("no prize car 'no_car' here"));
    EXPECT_THAT(log.text(), HasSubstr("as a championship"));
}

TEST_F(ModEvents, EventsTheDiscCannotHoldAreRefused) {
    const auto fault = [&](ModEventDef def) {
        std::string error;
        EXPECT_FALSE(add_mod_event(db, def, &error));
        return error;
    };
    ModEventDef eleven = single_race();
    eleven.races.resize(11, eleven.races[0]);
    EXPECT_EQ(fault(eleven), "more than 10 races");
    EXPECT_EQ(fault(single_race("nowhere")), "race 1: no course 'nowhere' on this disc");
    ModEventDef lonely = single_race();
    lonely.opponents = {{"no_car", kDrawnPaint}};
    EXPECT_EQ(fault(lonely), "race 1: no opponents");
    ModEventDef closed = single_race();
    // One known car would be enough, as in the championship above; with none left the event is
    // refused, not opened without its restriction.
    closed.allowed = {"no_car"};
    EXPECT_EQ(fault(closed), "none of its allowed cars is on this disc");
    // Checked after all the refusals, so that a record or event stored before the fault was found
    // would show.
    EXPECT_THAT(db.mod_events, IsEmpty());
    EXPECT_EQ(db.record(TableId::event, db::id_hash("Xtests_cup_0001")), nullptr);
}

TEST_F(ModEvents, FilesOfAModAreLoadedAndTheirProblemsRecorded) {
    const test::TempDir folder;
    const std::string good = folder.write(
        "mod/events/spring.ini",
        "[event]\ntitle = Spring\npicture = pics/spring.png\n[field]\nopponents = arden_wren_01\n"
        "[race1]\ncourse = crestpark\nskill = expert\n");
    const std::string bad = folder.write("mod/events/bad.ini", "[race1]\ncourse = nowhere\n");
    const std::string missing = folder.path("mod/events/gone.ini");
    const test::LogCapture log;
    load_mod_event_files(db, {good, bad, missing}, "mod");
    ASSERT_THAT(db.mod_events, SizeIs(1));
    // The picture's path counts from the mod's folder, one above events.
    EXPECT_EQ(db.mod_events[0].picture, folder.path("mod/pics/spring.png"));
    EXPECT_NE(db.event("Xmod_spring_0001"), nullptr);
    EXPECT_THAT(db.mod_problems, ElementsAre(bad + ": race 1: no course 'nowhere' on this disc",
                                             missing + ": cannot read"));
    // An unknown skill is a matter for the log alone: the event is kept and db.mod_problems does
    // not list it.
    EXPECT_THAT(log.text(), HasSubstr("Mod event " + good + ": [race1] skill: unknown skill"));
}

}  // namespace
}  // namespace trov::data
