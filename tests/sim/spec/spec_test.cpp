/*
 * Checks how a car's fitted parts become its specification sheet, its gear ratios and its
 * equipment. The fixture keeps a loaded database beside one car's part ids; a test swaps an id or
 * patches the fitted record, then builds the result again and compares. The plain gear tests call
 * the ratio functions directly, without a database. The equipment tests start from stock settings,
 * a variant's record or a raw image, and check bounds, offsets and short records.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/bytes/byte_writer.h"
#include "data/database/records.h"
#include "data/tables/part_layout.h"
#include "sample/cars/car_parts.h"
#include "sample/cars/database.h"
#include "sim/spec/car_spec.h"
#include "sim/spec/equipment.h"
#include "sim/spec/gear_generator.h"
#include "tests/support/format_error_of.h"

namespace trov::sim {
namespace {

using data::TableId;
using exact::Equipment;
using testing::ElementsAre;
using testing::FloatNear;

constexpr const char* kCar = "arden_coupe_99";

class Spec : public testing::Test {
protected:
    // Swaps just the id, so the database must already hold a first-stage part of this car under
    // the hash of that label.
    void fit_upgrade(TableId table) {
        parts_[slot_of(table)] = db::id_hash(sample::part_label(table, kCar, 1));
    }

    /// Changes bytes of the fitted part.
    void patch(TableId table, std::size_t offset, std::initializer_list<std::uint8_t> values) {
        // The bytes are changed in a copy that is put back with its id intact, so any car with
        // this part sees the change. The part must be fitted, and the values must end within the
        // record, since the copy checks no bound.
        Bytes record = to_bytes(db_.fitted(parts_, table).bytes());
        std::ranges::copy(values, record.begin() + offset);
        db_.put_record(table, record);
    }

    // Builds anew on each call, so a sheet taken before a patch keeps the old figures for
    // comparison.
    CarSpec sheet() const { return build_car_spec(db_, kCar, parts_).value(); }

    data::CarDatabase db_ = sample::sample_database().load();
    // Initialised from `db_`, so it must stay declared after it.
    data::PartIds parts_ = db_.car(kCar)->parts;
};

TEST_F(Spec, EverySampleCarsSheetShowsWhatItWasDescribedWith) {
    for (const sample::CarDescription& car : sample::sample_cars()) {
        SCOPED_TRACE(car.label);
        const CarSpec spec = build_car_spec(db_, car.label).value();
        EXPECT_EQ(spec.mass, car.weight_kg + 120);
        EXPECT_EQ(spec.drive_type, car.drive);
        EXPECT_NEAR(spec.track_r, car.track_mm / 1000.0, 1e-6);
        EXPECT_NEAR(spec.tire_radius_r, car.rear_tyres.radius_m(), 1e-6);
        EXPECT_NEAR(spec.peak_torque(), car.engine.torque_nm, 0.1);
        // One PS is 0.7355 kW.
        EXPECT_NEAR(spec.peak_power_kw() / 0.7355, spec.power_ps, 3);
        EXPECT_EQ(spec.ratios.size(), car.ratios.size());
        EXPECT_NEAR(showroom_top_speed(spec) * 3.6, 240, 25);
    }
}

TEST_F(Spec, TuningPartsActInTheGamesOrder) {
    const CarSpec stock = sheet();
    fit_upgrade(TableId::port_polish);
    patch(TableId::port_polish, 17, {110, 0});
    // 1.21 is 110 percent applied twice at the top of the curve; the lowest point must not move at
    // all.
    EXPECT_NEAR(sheet().curve_torque.back(), stock.curve_torque.back() * 1.21, 0.01);
    EXPECT_EQ(sheet().curve_torque.front(), stock.curve_torque.front());

    fit_upgrade(TableId::lightweight);
    patch(TableId::chassis, 26, {0xE8, 0x03});        // 1000 kg
    patch(TableId::lightweight, 18, {0x84, 0x03});    // 900 thousandths
    patch(TableId::racing_modify, 48, {0xB6, 0x03});  // 950 thousandths
    // 1000 * 0.9 * 0.95 = 855, so both factors act on the patched chassis weight.
    EXPECT_EQ(sheet().weight, 855u);

    // The speeds are bytes: all but the first two wrap round, and drop out of the curve.
    fit_upgrade(TableId::engine_balance);
    patch(TableId::engine_balance, 17, {240});
    // A byte counts hundreds of rpm, so 255, the largest it can hold, is 25500.
    EXPECT_THAT(sheet().curve_rpm, ElementsAre(25000, 25500));
}

TEST_F(Spec, AKitsCapTakesTorqueAwayAroundItsKnee) {
    const float stock = sheet().torque_at(4500);
    fit_upgrade(TableId::turbine_kit);
    patch(TableId::turbine_kit, 17, {5, 10, 45, 30});  // cap 1.5, peak 2.0 at 4500 rpm
    patch(TableId::turbine_kit, 27, {100, 100, 0});
    // At the knee the torque falls to cap over peak, 1.5 / 2.0 = 0.75.
    EXPECT_NEAR(sheet().torque_at(4500), stock * 0.75, 0.01);
}

TEST_F(Spec, FailuresNameTheCar) {
    std::string error;
    EXPECT_EQ(build_car_spec(db_, "arden_coupe_99_arc")->label, "arden_coupe_99_arc");
    EXPECT_FALSE(build_car_spec(db_, "nothing", &error));
    EXPECT_EQ(error, "unknown car label nothing");
    parts_[slot_of(TableId::engine)] = 0;
    EXPECT_FALSE(build_car_spec(db_, kCar, parts_, &error));
    EXPECT_EQ(error, "arden_coupe_99: missing engine record");
    // The engine id is still 0 here, so the new message shows that the chassis is checked first,
    // and that one without weight counts as missing.
    patch(TableId::chassis, 26, {0, 0});
    EXPECT_FALSE(build_car_spec(db_, kCar, parts_, &error));
    EXPECT_EQ(error, "arden_coupe_99: missing chassis record");
}

TEST(Gears, UnknownRatiosAreSpacedGeometrically) {
    // The gap between 4 and 1 gets their geometric mean, 2, and the fourth entry is dropped
    // because three gears are asked for.
    EXPECT_THAT(fill_ratios({4, 0, 1, 0}, 3), ElementsAre(4, FloatNear(2, 1e-6f), 1));
    // With no known ratio after it, each further gear is 0.85 of the one before: 2, 1.7, 1.445.
    EXPECT_FLOAT_EQ(fill_ratios({3, 2}, 4).back(), 2 * 0.85f * 0.85f);
    EXPECT_THAT(fill_ratios({9, 5}, 1), ElementsAre(9));
}

TEST(Gears, TheGeneratorFollowsItsFormulaInHostArithmetic) {
    // The -1 entries lie past the fifth gear and show whether the generator writes beyond the
    // count it is given.
    GearRatios ratios{0, 0, 0, 0, 0, 0, -1, -1};
    generate_gear_ratios(5, 70, 4000, 17, 45, 9, 15, ratios, data::kDriveFR, 0);
    // The inputs are coded: 17 is the rim in inches, halved and turned into metres by 0.0127, and
    // 45 and 9 give a tyre 225 mm wide with a 45 percent wall.
    const double radius = 17 * 0.0127 + 0.225 * 0.45;
    // The highest gear puts 7000 rpm at 150 km/h through a final drive of 4.0, in thousandths:
    // about 1395.
    const double top = 7000 * M_PI / 30 * radius / (150 / 3.6) / 4 * 1000;
    const double step = 200.0 / 165;
    const double growth = 200.0 / 190;
    // Counts down from fifth gear. The growth exponents 0, 0, 1, 3, 6 widen the spacing towards
    // first; the tolerance of 1.01 covers the cut to a whole thousandth.
    for (int below = 0; below < 5; ++below) {
        EXPECT_NEAR(ratios[5 - below],
                    top * std::pow(step, below) * std::pow(growth, below * (below - 1) / 2), 1.01);
    }
    EXPECT_EQ(ratios[0], (3 * ratios[1] + ratios[2]) / 4);
    EXPECT_EQ(ratios[6], -1);
}

/// A car given to the gear slider, and the ratios the game gives it.
struct GearCut {
    // In the units of the slider: 113 is 11300 rpm, 4421 a final drive of 4.421 and an
    // `auto_level` of 28 means 280 km/h.
    std::int32_t gears, rev_limit, final_ratio, tire_rim, tire_width, tire_aspect, auto_level;
    std::int32_t drive_type;
    // Reverse comes first, then the gears from first up, then zeros.
    GearRatios ratios;
};

// Cars of which a ratio lies a hair from a whole thousandth, where the last bit of one product or
// another decides on which side the ratio is cut. Found by searching the slider's inputs.
constexpr GearCut kGearCuts[] = {
    {7, 113, 4421, 14, 32, 8, 28, 1, {3061, 3300, 2345, 1774, 1391, 1130, 952, 832}},
    {4, 80, 3210, 20, 208, 247, 17, 0, {12533, 22665, -17863, 22661, 6852, 0, 0, 0}},
    {4, 64, 4242, 14, 51, 6, 23, 2, {1323, 1426, 1016, 777, 628, 0, 0, 0}},
    {5, 110, 3717, 14, 44, 14, 15, 3, {6716, 7246, 5126, 3816, 2991, 2467, 0, 0}},
    {5, 743, 1374, 52, 33, 8, 1, 4, {-13702, -24444, 18524, 17895, 26174, -26485, 0, 0}},
    {6, 81, 4431, 20, 40, 12, 34, 3, {2870, 3135, 2075, 1499, 1137, 906, 758, 0}},
    {7, 96, 3665, 13, 41, 14, 168, 3, {9444, 11394, 3595, 1645, 825, 454, 274, 181}},
};

TEST(Gears, EachRatioIsCutWhereTheGameCutsIt) {
    for (const GearCut& cut : kGearCuts) {
        GearRatios ratios{};
        generate_gear_ratios(cut.gears, cut.rev_limit, cut.final_ratio, cut.tire_rim,
                             cut.tire_width, cut.tire_aspect, cut.auto_level, ratios,
                             cut.drive_type, 0);
        // Reverse must follow from the stored values, even negative ones: in the second row (3 *
        // 22665 - 17863) / 4 = 12533.
        EXPECT_EQ(ratios, cut.ratios) << cut.rev_limit << " " << cut.final_ratio;
    }
}

TEST_F(Spec, StockEquipmentBringsSettingsIntoRangeAndRegears) {
    fit_upgrade(TableId::gear);
    // Must be taken before the patch, while the final drive is still 4.0.
    const CarSettings before = stock_settings(db_, kCar, parts_);
    patch(TableId::gear, 34, {0xD0, 0x07});  // a final drive of 2.0, below the bound of 2.5
    patch(TableId::suspension, 46, {9});     // step 9 of a damper with one step
    const Equipment equipment = exact::stock_equipment(db_, kCar, parts_);
    EXPECT_EQ(equipment.final_ratio, 2500u);
    // Raising the final drive to its bound regenerates the gears: each grows by 4.0 / 2.5 = 1.6
    // against the old ratio, so the overall gearing stays that of the same top speed.
    EXPECT_NEAR(equipment.gear_ratio[5], before.gear_ratio[5] * 4.0 / 2.5, 2);
    EXPECT_EQ(equipment.bound_f, 1u);
    patch(TableId::brake_controller, 20, {0});  // a stock step of 0, below the first
    EXPECT_EQ(exact::stock_equipment(db_, kCar, parts_).brake_f, 1u);
    EXPECT_EQ(equipment.fitted(TableId::gear), parts_[18]);
    EXPECT_EQ(equipment.fitted(TableId::lsd), parts_[17]);
}

TEST_F(Spec, AVariantCarriesItsSettings) {
    fit_upgrade(TableId::suspension);
    fit_upgrade(TableId::lsd);
    Bytes record = exact::variant_record(db_, "tuned", kCar, parts_);
    Equipment expected = exact::stock_equipment(db_, kCar, parts_);
    EXPECT_EQ(record[233], expected.lsd_accl_f);
    EXPECT_EQ(read_u16(record, 258), expected.height_r);
    // One value goes into both the record and the expectation, so the equality below also proves
    // that the override is read from the record.
    store_le<std::uint16_t>(record, 266, expected.power_override = 1234);
    EXPECT_EQ(exact::variant_equipment(db_, {"tuned", kCar, parts_, {}, record}), expected);

    // At 240 bytes the record still holds `lsd_decl_r` but stops short of the final drive, which
    // then reads as 0 and is not filled from stock.
    const Equipment cut =
        exact::variant_equipment(db_, {"tuned", kCar, parts_, {}, ByteSpan(record).first(240)});
    EXPECT_EQ(cut.final_ratio, 0u);
    EXPECT_EQ(cut.lsd_decl_r, expected.lsd_decl_r);
}

TEST(EquipmentImage, FieldsComeFromTheirConsoleOffsets) {
    ByteWriter image;
    while (image.size() < 464) {
        // Each word holds its own offset, so a value read from the image tells where it came from:
        // 272 in `final_ratio` means byte 272.
        image.u32(image.size());
    }
    const Equipment equipment = exact::equipment_image(image.data());
    const auto offset_of = [&](TableId table) {
        // Keeps the low half of the id, which is the offset of its first word.
        return static_cast<std::uint32_t>(equipment.fitted(table));
    };
    EXPECT_THAT((std::array{offset_of(TableId::engine), offset_of(TableId::steer),
                            offset_of(TableId::muffler), offset_of(TableId::tcsc),
                            offset_of(TableId::wheel)}),
                ElementsAre(48, 104, 200, 224, 0));
    EXPECT_THAT((std::array{equipment.final_ratio, equipment.lsd_decl_r, equipment.tcsc,
                            equipment.power_override, equipment.ascc_4}),
                ElementsAre(272, 424, 432, 440, 456));
    EXPECT_EQ(equipment.words(), read_le<Equipment::Words>(image.data(), 240));
    EXPECT_EQ(test::format_error_of([&] { exact::equipment_image(slice(image.data(), 1)); }),
              "car equipment record too short");
}

// The slider fills in no more than seven gears, whatever the record's count, and leaves the final
// drive and the top speed after them alone.
TEST_F(Spec, TheSliderFillsInSevenGearsAtMost) {
    fit_upgrade(TableId::gear);
    const CarSettings stock = stock_settings(db_, kCar, parts_);
    // Reverse and seven gears take eight entries; nine gears would need ten and run into the
    // settings behind them.
    patch(TableId::gear, data::gear_field::kGears, {9});
    const CarSettings nine = stock_settings(db_, kCar, parts_);
    EXPECT_EQ(nine.final_ratio, stock.final_ratio);
    EXPECT_EQ(nine.auto_level, stock.auto_level);
}

// The console keeps each ratio in a half word, reverse's below zero too.
TEST_F(Spec, EquipmentHoldsEachRatioInAHalfWord) {
    CarSettings settings = stock_settings(db_, kCar, parts_);
    settings.gear_ratio[0] = -3217;
    settings.gear_ratio[1] = 3457;
    const Equipment equipment = exact::make_equipment(db_, kCar, parts_, settings);
    // The half word is widened without its sign: -3217 becomes 62319.
    EXPECT_EQ(equipment.gear_ratio[0], 0x10000u - 3217);
    EXPECT_EQ(equipment.gear_ratio[1], 3457u);
}

TEST_F(Spec, DirtCoursesFitDirtTyresOnce) {
    Equipment equipment = exact::stock_equipment(db_, kCar, parts_);
    EXPECT_FALSE(exact::course_tires(db_, equipment, 0));
    // The result tells whether tyres were changed, so a second call for the same dirt course gives
    // false.
    EXPECT_FALSE(exact::course_tires(db_, equipment, 1));
    EXPECT_TRUE(exact::course_tires(db_, equipment, 2));
    EXPECT_EQ(equipment.fitted(TableId::rear_tire), db::id_hash("rt_arden_coupe_99_m"));
    EXPECT_FALSE(exact::course_tires(db_, equipment, 2));
}

// Twin tyres are of the class thirteen past the road tyres', so a car on dirt tyres keeps them on
// a course for twin tyres, even where it has tyres of the class thirteen past the dirt ones.
TEST_F(Spec, DirtTyresStayOnForTwinTyres) {
    Equipment equipment = exact::stock_equipment(db_, kCar, parts_);
    ASSERT_TRUE(exact::course_tires(db_, equipment, data::course_field::kDirtCategory));
    for (const TableId table : {TableId::front_tire, TableId::rear_tire}) {
        // Copies the fitted dirt tyre under a new id and moves its class on by the twin offset, so
        // that a lookup relative to the dirt class would find a match.
        Bytes past_dirt = to_bytes(db_.raw(table, equipment.fitted(table)).bytes());
        store_le<std::uint64_t>(past_dirt, 0, db::id_hash("past_dirt"));
        past_dirt[data::part_field::kStage] =
            data::tire_field::kDirtClass + data::tire_field::kTwinClassOffset;
        db_.put_record(table, past_dirt);
    }
    const Equipment on_dirt = equipment;
    EXPECT_FALSE(exact::course_tires(db_, equipment, data::course_field::kTwinCategory));
    // Compares the whole equipment, so a change to any other field would show as well.
    EXPECT_EQ(equipment, on_dirt);
}

}  // namespace
}  // namespace trov::sim
