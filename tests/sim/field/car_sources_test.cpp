/*
 * Checks how a car's label, parts and tyre choice turn into the equipment the simulation drives
 * with, and how the course alters an arcade car's tyres. The tests work on the sample database
 * with a few records added by database(), and they name the expected tyres by hashing their
 * labels. Failures are read through the optional error text, which callers may leave null.
 */
#include <gmock/gmock.h>

#include "data/database/car_database.h"
#include "data/database/records.h"
#include "disc/db/id_hash.h"
#include "sample/cars/database.h"
#include "sample/cars/database_writer.h"
#include "sample/cars/events.h"
#include "sim/event/base_car.h"
#include "sim/field/source/arcade_car.h"
#include "sim/field/source/car_source.h"

namespace trov::race {
namespace {

using data::TableId;

constexpr const char* kCar = "arden_coupe_99";

/// The sample database, with an arcade car filed under "_" and a course of twin tyre classes.
data::CarDatabase database() {
    sample::DatabaseWriter db = sample::sample_database();
    // The variant record is built from a loaded car's parts, so the database is loaded once here
    // and again at the end, when it holds the added records.
    const data::CarDatabase loaded = db.load();
    db.label("_special");
    db.add_record(TableId::arcade_car,
                  sim::exact::variant_record(loaded, "_special", kCar, loaded.car(kCar)->parts));
    using namespace data::course_field;
    db.add(TableId::course, "twins").u8(kSurface, kTwinCategory).u16(kLabel, db.string("twins"));
    return db.load();
}

// Gives the id of one of the car's tyres from its label: "ft_" and "a" hash "ft_arden_coupe_99_a".
std::uint64_t tyre_id(const char* prefix, const std::string& letter) {
    return db::id_hash(prefix + std::string(kCar) + "_" + letter);
}

TEST(CarSources, AnArcadeCarIsFoundWithOrWithoutItsUnderscore) {
    const data::CarDatabase db = database();
    // The record is filed as "_special", so the plain name is found only by trying the underscore
    // too.
    EXPECT_EQ(exact_base_car(db, "special"), kCar);
    EXPECT_EQ(exact_base_car(db, "_special"), kCar);
    EXPECT_EQ(exact_base_car(db, sample::opponent_label(kCar)), kCar) << "a variant";
    EXPECT_EQ(exact_base_car(db, "nothing"), "");

    std::string error;
    EXPECT_FALSE(exact_equipment(db, {.label = "nothing"}, &error));
    EXPECT_EQ(error, "unknown car nothing");
    // Emptied so that the next check cannot pass on the message left by the first. Parts given
    // along with an unknown label do not make the car known.
    error.clear();
    EXPECT_FALSE(exact_equipment(db, {.label = "nothing", .parts = data::PartIds{}}, &error));
    EXPECT_EQ(error, "unknown car nothing");
    EXPECT_TRUE(exact_equipment(db, {.label = kCar}, nullptr));
}

TEST(CarSources, AnArcadeCarsTyresFollowItsGradeAndTheCourse) {
    const data::CarDatabase db = database();
    const std::string arcade = sample::arcade_label(kCar);

    const std::optional<sim::exact::Equipment> drift =
        exact_equipment(db, {.label = arcade, .tire = kDriftTyres}, nullptr);
    ASSERT_TRUE(drift);
    EXPECT_EQ(drift->fitted(TableId::front_tire), tyre_id("ft_", "l"));
    EXPECT_EQ(drift->fitted(TableId::rear_tire), tyre_id("rt_", "l"));
    // Stage 20 matches no tyre of this car, so the result is compared with the same car given no
    // tyre choice at all.
    const std::optional<sim::exact::Equipment> own =
        exact_equipment(db, {.label = arcade, .tire = 20}, nullptr);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->fitted(TableId::front_tire),
              exact_equipment(db, {.label = arcade}, nullptr)->fitted(TableId::front_tire))
        << "no such compound: the arcade car's own tyre stays";

    std::string error;
    // Stage 0 on this course comes back as the racing tyres, the same stage passed directly
    // further down.
    const std::optional<ArcadeCar> racing = arcade_car(db, arcade, 0, "crestpark", &error);
    ASSERT_TRUE(racing) << error;
    EXPECT_EQ(racing->name, arcade);
    EXPECT_EQ(racing->base, kCar);
    EXPECT_EQ(racing->tyre_stage, kRacingTyres);
    EXPECT_EQ(arcade_car(db, arcade, 1, "islanddirt", nullptr)->tyre_stage, kDirtTyres)
        << "a dirt course takes dirt tyres whatever was asked";
    // The surface that database() gave this course leads to a stage of its own, 13 past the drift
    // tyres.
    EXPECT_EQ(arcade_car(db, arcade, 1, "twins", nullptr)->tyre_stage, kDriftTyres + 13);
    // The name comes back as the record is filed, with its underscore.
    EXPECT_EQ(arcade_car_on(db, "special", kRacingTyres, "", nullptr)->name, "_special");

    EXPECT_FALSE(arcade_car(db, kCar, 0, "crestpark", &error));
    EXPECT_EQ(error, std::string("not an arcade car: ") + kCar);
}

// An arcade car on tyre stage 0 takes the first compound; one set up with its own parts keeps the
// power that its arcade record gives, where the record is long enough to hold it.
TEST(CarSources, AnArcadeCarKeepsItsStageAndItsArcadePower) {
    data::CarDatabase db = database();
    const std::string arcade = sample::arcade_label(kCar);
    const auto entry = std::ranges::find(db.arcade_cars, arcade, &data::CarVariant::label);
    ASSERT_NE(entry, db.arcade_cars.end());
    // Fits compound "c" as the car's own tyre, so that finding "a" below can only come from stage
    // 0. It shows that 0 is a real choice and not the same as none.
    entry->parts[data::slot_of(TableId::front_tire)] = tyre_id("ft_", "c");
    const std::optional<sim::exact::Equipment> first =
        exact_equipment(db, {.label = arcade, .tire = 0}, nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->fitted(TableId::front_tire), tyre_id("ft_", "a"));

    // The entry will view this copy, so it is grown to its full size before any view is taken and
    // must outlive the loop.
    std::vector<std::uint8_t> record(entry->record.begin(), entry->record.end());
    record.resize(268);
    // The power is two bytes with the low one first: 0x34 and 0x12 make 0x1234.
    record[266] = 0x34;
    record[267] = 0x12;
    const ExactCarSource set_up = {
        .label = arcade, .parts = db.car(kCar)->parts, .settings = sim::CarSettings{}};
    // At 267 bytes the high byte of the power is cut off, and the override is then 0 rather than
    // half a value.
    for (const std::size_t size : {268, 267}) {
        entry->record = ByteSpan(record.data(), size);
        const std::optional<sim::exact::Equipment> equipment = exact_equipment(db, set_up, nullptr);
        ASSERT_TRUE(equipment) << size;
        EXPECT_EQ(equipment->power_override, size == 268 ? 0x1234u : 0u) << size;
    }
}

}  // namespace
}  // namespace trov::race
