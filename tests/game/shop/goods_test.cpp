// Goods numbers, part slots, the shop's items and the parts a database offers a car.

#include "game/shop/goods.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/shop/part_offers.h"
#include "game/shop/shop_items.h"
#include "sample/cars/database_writer.h"

namespace trov::game {
namespace {

using data::TableId;

// goods_info turns a goods number into a table and a level, and goods_id goes the other way.
// Numbers run from 0 to 86; outside them there is no info, and a table or level without goods
// gives -1.
TEST(Goods, NumbersTablesAndLevels) {
    EXPECT_EQ(goods_info(0), (GoodsInfo{TableId::brake, 0}));
    EXPECT_EQ(goods_info(22), (GoodsInfo{TableId::gear, 3}));
    EXPECT_EQ(goods_info(61), (GoodsInfo{TableId::front_tire, 5}));
    EXPECT_EQ(goods_info(66), (GoodsInfo{TableId::front_tire, 12}));
    EXPECT_EQ(goods_info(77), (GoodsInfo{TableId::rear_tire, 12}));
    EXPECT_EQ(goods_info(86), (GoodsInfo{TableId::drivetrain, 1}));
    EXPECT_EQ(goods_info(87), std::nullopt);
    EXPECT_EQ(goods_info(-1), std::nullopt);
    EXPECT_EQ(goods_id(TableId::front_tire, 12), 66);
    // Front tyres start at 56, so the dirt tyre at 66 is ten places on, yet its level is 12.
    // Levels 10 and 12 both lead to 66 and level 11 to nothing, so several levels can share one
    // number.
    EXPECT_EQ(goods_id(TableId::front_tire, 10), 66);
    EXPECT_EQ(goods_id(TableId::front_tire, 11), -1);
    EXPECT_EQ(goods_id(TableId::gear, 4), -1);
    EXPECT_EQ(goods_id(TableId::steer, 0), -1);
    EXPECT_EQ(goods_id(TableId::brake, -1), -1);
    // Each number has to come back unchanged through its own level. The dereference below relies
    // on there being no gap up to kLastGoods.
    for (int goods = 0; goods <= kLastGoods; ++goods) {
        const GoodsInfo info = *goods_info(goods);
        EXPECT_EQ(goods_id(info.table, info.level), goods);
    }
    // Rear tyre numbers lie 11 above the fronts: 56 gives 67. Dirt is the exception, as 66 gives
    // -1 although 77 is the rear dirt tyre.
    EXPECT_EQ(rear_tire_goods(56), 67);
    EXPECT_EQ(rear_tire_goods(65), 76);
    EXPECT_EQ(rear_tire_goods(66), -1);
    EXPECT_EQ(part_slot(TableId::lsd), 17);
    EXPECT_EQ(part_slot(TableId::wheel), 26);
    EXPECT_EQ(part_slot(TableId::tire_compound), -1);
    EXPECT_EQ(part_slot(TableId::car), -1);
}

TEST(Goods, TheShopListsItsItemsInOrder) {
    ASSERT_EQ(shop_items().size(), 52u);
    EXPECT_EQ(shop_items().front().name, "bkt_racing");
    EXPECT_EQ(shop_items().back().name, "sms_on");
    EXPECT_EQ(shop_item("tir_dirt")->goods, 66);
    EXPECT_EQ(shop_item("tir_dirt")->kind, 2);
    EXPECT_EQ(shop_item("egb_on")->kind, 1);
    // Item names are matched with their case, so the same name in capitals finds nothing.
    EXPECT_EQ(shop_item("TIR_DIRT"), std::nullopt);
}

/// One car with a stock turbo, a 4WD drivetrain, two suspensions and medium tyres.
struct ShopFixture {
    // load adds its records to this writer, so a second call on the same fixture would add them
    // again; each test therefore makes its own.
    sample::DatabaseWriter writer;

    // The tests pass drive type 2 for a 4WD car and 3 for a mid-engine one. Both arguments end up
    // as single bytes in part records, not in the car's record.
    data::CarDatabase load(std::uint8_t drive_type, bool turbo) {
        writer.add_part(TableId::suspension, "sus_0", "car", 0, 900);
        writer.add_part(TableId::suspension, "sus_2", "car", 2, 4100);
        // Same level as sus_2 but for another car and at a price of 10, so a lookup that forgot to
        // compare the car could return the wrong offer.
        writer.add_part(TableId::suspension, "other_sus_2", "other", 2, 10);
        writer.add_part(TableId::front_tire, "tf_5", "car", 5, 700);
        writer.add_part(TableId::rear_tire, "tr_5", "car", 5, 700);
        writer.add_part(TableId::drivetrain, "drive", "car").u8(20, drive_type);
        writer.add_part(TableId::turbine_kit, "turbo", "car", 1).u8(17, turbo ? 1 : 0);
        sample::RecordDraft& car = writer.add(TableId::car, "car");
        const auto fit = [&](TableId table, const char* part) {
            // A part reference takes 8 bytes, so the slot number times 8 gives its place after
            // kParts: slot 3 lies 24 bytes in.
            car.u64(data::car_field::kParts + 8 * data::slot_of(table), writer.label(part));
        };
        // Only sus_0 is fitted; sus_2 stays in the database as a part to buy. The rear tyre is not
        // fitted either, and slots left out here have no record.
        fit(TableId::suspension, "sus_0");
        fit(TableId::front_tire, "tf_5");
        fit(TableId::drivetrain, "drive");
        fit(TableId::turbine_kit, "turbo");
        return writer.load();
    }
};

TEST(Goods, PartsForACarAtALevel) {
    ShopFixture fixture;
    const data::CarDatabase database = fixture.load(2, true);
    // Suspensions start at goods 50, so 52 is level 2, which is sus_2. Further down, 53 is level
    // 3, which this database lacks.
    const std::optional<PartOffer> sports = find_part(database, "car", 52);
    ASSERT_TRUE(sports);
    EXPECT_EQ(sports->id, db::id_hash("sus_2"));
    EXPECT_EQ(sports->name, "sus_2");
    EXPECT_EQ(sports->price, 4100);
    EXPECT_EQ(find_part(database, "car", 72)->price, 0);  // rear tyres come with the fronts
    EXPECT_EQ(find_part(database, "car", 61)->price, 700);
    EXPECT_EQ(find_part(database, "car", 53), std::nullopt);
    EXPECT_EQ(find_part(database, "nobody", 52), std::nullopt);
    EXPECT_EQ(find_part(database, "car", 87), std::nullopt);
}

TEST(Goods, StockGoodsBySlot) {
    ShopFixture fixture;
    const data::CarDatabase database = fixture.load(2, true);
    // The reference points into database, which has to stay alive as long as car is used.
    const data::Car& car = *database.car("car");
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::suspension)), 50);
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::front_tire)), 61);
    // The turbo part was added with level 1, so its goods number is one above that of level 0.
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::turbine_kit)), 79);
    // No record: the normal part, but no body kit and nothing for tables without goods.
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::muffler)), 36);
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::racing_modify)), -1);
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::engine)), -1);
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::wheel)), -1);
    // A 4WD car without a shaft part has the normal shaft; a turbo car an intercooler.
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::propeller_shaft)), 46);
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::intercooler)), 23);
    EXPECT_TRUE(stock_turbo(database, car));
    // The wheel slot, 26, is the highest one checked here; 27 lies past it and gives -1 instead of
    // reading beyond the slots.
    EXPECT_EQ(stock_goods(database, car, 27), -1);
}

TEST(Goods, NoShaftForAMidEngineCarNoIntercoolerWithoutTurbo) {
    ShopFixture fixture;
    // The fixture is the same apart from drive type and turbo flag, so the two stock parts found
    // for the 4WD turbo car must vanish because of those bytes alone.
    const data::CarDatabase database = fixture.load(3, false);
    const data::Car& car = *database.car("car");
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::propeller_shaft)), -1);
    EXPECT_EQ(stock_goods(database, car, part_slot(TableId::intercooler)), -1);
    EXPECT_FALSE(stock_turbo(database, car));
}

}  // namespace
}  // namespace trov::game
