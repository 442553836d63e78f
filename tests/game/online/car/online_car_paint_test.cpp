/*
 * Checks how a colour in an online car record becomes a paint index on this machine and goes back
 * again. The fixture loads the sample colours and installs them as the shared custom paint
 * registry that the lookups rely on. One test resolves a received colour twice and then picks the
 * resulting paint for a second car, while the other covers garage cars.
 */
#include "game/online/car/online_car_paint.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/online/car/online_car_build.h"
#include "game/paints/paint_registry.h"
#include "sample/cars/database.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::game {
namespace {

class OnlineCarPaint : public testing::Test {
protected:
    void SetUp() override {
        race::CarColors colors;
        ASSERT_TRUE(colors.load(test::sample_vfs()));
        race::set_custom_paints(std::make_shared<race::CustomPaints>(colors));
    }
    // The registry outlives the fixture, so it is cleared here to keep one test's paints out of
    // the next.
    void TearDown() override { race::set_custom_paints(nullptr); }

    data::CarDatabase database = sample::sample_database().load();
    const data::Car& first_car() const { return database.cars.front(); }
};

TEST_F(OnlineCarPaint, AReceivedColourBecomesAPaintHereOnce) {
    OnlineCar car = online_car_from_db(database, first_car().label, 0);
    const std::string key = online_paint_key(database, car);
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(online_car_local_paint(database, car, ""), 0) << "a disc paint stays itself";

    car.color = 0x00336699;
    car.paint = 2;
    const std::int32_t here = online_car_local_paint(database, car, "");
    EXPECT_EQ(online_car_local_paint(database, car, ""), here);
    ASSERT_NE(here, car.paint);
    // The colour is now a custom paint of this car, which the picker can hand back.
    OnlineCar picked = online_car_from_db(database, first_car().label, 0);
    set_online_car_paint(database, picked, here);
    ASSERT_TRUE(picked.color);
    EXPECT_EQ(*picked.color, 0x00336699u);
    EXPECT_EQ(picked.paint, 2);

    // With the colour reset and this livery not installed, the lookup falls back to the plain
    // index in car.paint, which is 2.
    car.livery_hash = std::string(64, 'e');
    car.color.reset();
    EXPECT_EQ(online_car_local_paint(database, car, ""), 2) << "a livery not installed here";
}

TEST_F(OnlineCarPaint, AGarageCarKeepsItsOwnPaintIndex) {
    OnlineCar car = online_car_from_db(database, first_car().label, 0);
    car.kind = OnlineCar::kGarage;
    // A garage car's index is clamped to one byte, so 300 becomes 255 and -3 becomes 0, and no
    // colour is stored.
    set_online_car_paint(database, car, 300);
    EXPECT_EQ(car.paint, 255);
    EXPECT_FALSE(car.color);
    set_online_car_paint(database, car, -3);
    EXPECT_EQ(car.paint, 0);
}

}  // namespace
}  // namespace trov::game
