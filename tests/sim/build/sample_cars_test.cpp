/*
 * Runs each sample car through showroom_build and reads its parameter block back with read_params,
 * so the checks see what the block really holds. One test compares those numbers with the sheet
 * from build_car_spec; the other wants positive damping on every axle, first with the stock
 * suspension and then with the sold one at crossed slider settings.
 */
#include <gtest/gtest.h>

#include "sample/cars/car_parts.h"
#include "sample/cars/catalogue.h"
#include "sample/cars/database.h"
#include "sim/spec/car_spec.h"
#include "tests/sim/build/test_car.h"

namespace trov::sim::exact {
namespace {

using ee::to_host;

// The menus' sheet is worked out apart from the build, in host floats.
TEST(SampleCars, TheBuildAgreesWithTheSpecSheet) {
    const data::CarDatabase database = sample::sample_database().load();
    const ProgramData program = test::sample_program_data();
    for (const sample::CarDescription& car : sample::sample_cars()) {
        SCOPED_TRACE(car.label);
        const Equipment equipment =
            stock_equipment(database, car.label, database.car(car.label)->parts);
        const Showroom showroom = showroom_build(database, program, equipment);
        const Params p = read_params(showroom.params);
        const CarSpec sheet = build_car_spec(database, car.label).value();

        // Quotients are held to 1 so that the tolerance is relative: 0.001 allows about 1 kg on a
        // car of 1000 kg.
        EXPECT_NEAR(to_host(p.mass) / sheet.mass, 1, 0.001);
        EXPECT_NEAR(to_host(p.tire_radius[0]) / sheet.tire_radius_f, 1, 0.001);
        EXPECT_NEAR(to_host(p.tire_radius[1]) / sheet.tire_radius_r, 1, 0.001);
        EXPECT_NEAR(to_host(p.drag_coef) / sheet.drag, 1, 0.001);
        // This has to stop the test on a mismatch, because the loop below indexes the sheet's
        // ratios by the block's gear count.
        ASSERT_EQ(p.d.gears, sheet.ratios.size());
        // The block counts gears from 1 and its ratios already include the final drive; the sheet
        // counts from 0 and keeps the two apart.
        for (int gear = 1; gear <= p.d.gears; ++gear) {
            EXPECT_NEAR(to_host(p.d.ratio[gear]) / (sheet.ratios[gear - 1] * sheet.final_drive), 1,
                        0.001);
        }
        // One metric horsepower is 0.7355 kW, so a peak of 200 compares as 147.1 kW.
        EXPECT_NEAR(to_host(showroom.peak_power) * 0.7355 / sheet.peak_power_kw(), 1, 0.03);
        EXPECT_NEAR(to_host(p.top_speed) / showroom_top_speed(sheet), 1, 0.04);
    }
}

// Damper points that fit no curve give no damping, without a word.
TEST(SampleCars, EveryDamperSettingDamps) {
    const data::CarDatabase database = sample::sample_database().load();
    const ProgramData program = test::sample_program_data();
    const auto expect_damping = [&](const Equipment& equipment) {
        const Params p = read_params(showroom_build(database, program, equipment).params);
        for (const auto& axle : p.susp) {
            EXPECT_GT(to_host(axle.bump_g), 0);
            EXPECT_GT(to_host(axle.reb_g), 0);
        }
    };
    for (const data::Car& car : database.cars) {
        SCOPED_TRACE(car.label);
        Equipment equipment = stock_equipment(database, car.label, car.parts);
        expect_damping(equipment);
        // A car the tune shop sells no suspension for keeps the one it came with.
        const std::uint64_t sold =
            db::id_hash(sample::part_label(data::TableId::suspension, car.label, 1));
        if (!database.part(data::TableId::suspension, sold)) {
            continue;
        }
        equipment.fitted(data::TableId::suspension) = sold;
        // The two pairs cross the sliders, slow low with fast high and then the reverse, to reach
        // the most lopsided curves.
        for (const auto& [slow, fast] : {std::pair{1u, 5u}, {5u, 1u}}) {
            // The front rebound sliders are left alone, since the build takes the front rebound
            // from the bound sliders.
            equipment.bound_f = equipment.bound_r = equipment.rebound_r = slow;
            equipment.bound_f_2 = equipment.bound_r_2 = equipment.rebound_r_2 = fast;
            expect_damping(equipment);
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
