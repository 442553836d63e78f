// What the player pays and may do at the dealer's and the tyre shop: a car's price to the credit,
// the flags that keep a car from being bought or sold, and the price of every tyre at once.

#include <gtest/gtest.h>

#include "data/database/records.h"
#include "game/career/zv_mode.h"
#include "tests/game/sample_career_data.h"

namespace trov::game {
namespace {

constexpr const char* kCar = "arden_lark_00";
// The flags byte of a car's record, as the disc has it.
constexpr std::uint8_t kDealersDoNotSell = 0x01;
constexpr std::uint8_t kPlayerMayNotSell = 0x02;

/// The sample's career data, with one car's record in a copy of its own whose flags byte is
/// `flags`.
struct FlaggedData {
    FlaggedData(const std::string& label, std::uint8_t flags) : data(test::sample_career_data()) {
        for (data::Car& car : data->cars) {
            if (car.label == label) {
                record.assign(car.record.begin(), car.record.end());
                record.at(data::car_field::kAuxFlag) = flags;
                car.record = record;
            }
        }
    }

    std::shared_ptr<ZvData> data;
    Bytes record;
};

TEST(CareerShop, ACarPricedAtTheCreditsCanBeBoughtAndOneCreditShortCannot) {
    ZvMode mode(test::sample_career_data());
    const std::int64_t price = mode.dealer.car_price(kCar);
    ASSERT_GT(price, 0);

    mode.state.credits = price - 1;
    EXPECT_EQ(mode.garage.can_buy_car(kCar), Check::no_money);
    EXPECT_EQ(mode.garage.buy_car(kCar, 0), -1);
    EXPECT_EQ(mode.state.credits, price - 1);
    EXPECT_TRUE(mode.state.garage.empty());

    mode.state.credits = price;
    EXPECT_EQ(mode.garage.can_buy_car(kCar), Check::ok);
    ASSERT_EQ(mode.garage.buy_car(kCar, 0), 0);
    EXPECT_EQ(mode.state.credits, 0);
    ASSERT_EQ(mode.state.garage.size(), 1u);
    EXPECT_EQ(mode.state.garage[0].code, kCar);

    // A guest car, such as one brought from another save, costs its price to the credit too.
    const GarageCar guest = mode.state.garage[0];
    mode.state.credits = price;
    EXPECT_EQ(mode.garage.can_buy_guest_car(guest), Check::ok);
    mode.state.credits = price - 1;
    EXPECT_EQ(mode.garage.can_buy_guest_car(guest), Check::no_money);
}

TEST(CareerShop, APartOrAServicePricedAtTheCreditsCanBePaidAndOneCreditShortCannot) {
    // The sample car whose compounds the shop sells, and its soft tyres.
    constexpr const char* kTyredCar = "arden_coupe_99";
    constexpr std::int32_t kSoftTyres = 63;
    const std::shared_ptr<ZvData> data = test::sample_career_data();
    data->car_wash_price = 500;
    ZvMode mode(data);
    mode.state.credits = 1000000;
    ASSERT_EQ(mode.garage.buy_car(kTyredCar, 0), 0);
    const std::optional<PartOffer> offer = mode.workshop.part_offer(kSoftTyres);
    ASSERT_TRUE(offer);
    ASSERT_GT(offer->price, 0);

    mode.state.credits = offer->price - 1;
    EXPECT_EQ(mode.workshop.can_buy_part(kSoftTyres), Check::no_money);
    mode.state.credits = offer->price;
    EXPECT_EQ(mode.workshop.can_buy_part(kSoftTyres), Check::ok);
    ASSERT_TRUE(mode.workshop.buy_part(kSoftTyres));
    EXPECT_EQ(mode.state.credits, 0);
    EXPECT_TRUE(mode.workshop.owns(kSoftTyres));

    mode.state.credits = 499;
    EXPECT_EQ(mode.workshop.can_wash(), Check::no_money);
    EXPECT_FALSE(mode.workshop.wash());
    mode.state.credits = 500;
    ASSERT_TRUE(mode.workshop.wash());
    EXPECT_EQ(mode.state.credits, 0);
}

TEST(CareerShop, AFullGarageTakesNoMoreCars) {
    ZvMode mode(test::sample_career_data());
    mode.state.credits = 1000000;
    std::size_t cars = 0;
    while (mode.garage.add_car(kCar, 0) == 0 && cars < 10000) {
        ++cars;
    }
    ASSERT_GT(cars, 0u);
    ASSERT_EQ(mode.state.garage.size(), cars);
    EXPECT_EQ(mode.garage.can_buy_car(kCar), Check::garage_full);
    EXPECT_EQ(mode.garage.buy_car(kCar, 0), -1);
    EXPECT_EQ(mode.garage.can_buy_guest_car(mode.state.garage[0]), Check::garage_full);
    EXPECT_EQ(mode.state.garage.size(), cars);
    EXPECT_EQ(mode.state.credits, 1000000);
}

TEST(CareerShop, EachFlagRefusesOnlyWhatItSays) {
    const struct {
        std::uint8_t flags;
        Check buy;
        Check buy_as_guest;
        Check sell;
    } cases[] = {
        {0, Check::ok, Check::ok, Check::ok},
        {kDealersDoNotSell, Check::not_for_sale, Check::ok, Check::ok},
        // A prize car: the dealers sell it, but the player who won one keeps it.
        {kPlayerMayNotSell, Check::ok, Check::not_for_sale, Check::not_for_sell},
        {kDealersDoNotSell | kPlayerMayNotSell, Check::not_for_sale, Check::not_for_sale,
         Check::not_for_sell},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.flags));
        const FlaggedData flagged(kCar, each.flags);
        ASSERT_FALSE(flagged.record.empty());
        ZvMode mode(flagged.data);
        mode.state.credits = 1000000;
        EXPECT_EQ(mode.garage.can_buy_car(kCar), each.buy);
        ASSERT_EQ(mode.garage.add_prize_car_paint(kCar, 0, "G_e_sun_0001"), 0);
        EXPECT_EQ(mode.garage.can_buy_guest_car(mode.state.garage[0]), each.buy_as_guest);
        EXPECT_EQ(mode.garage.can_sell(0), each.sell);
        const std::int64_t credits = mode.state.credits;
        const std::int64_t paid = mode.garage.sell_car(0);
        if (each.sell == Check::ok) {
            EXPECT_GT(paid, 0);
            EXPECT_EQ(mode.state.credits, credits + paid);
            EXPECT_TRUE(mode.state.garage.empty());
        } else {
            EXPECT_EQ(paid, 0);
            EXPECT_EQ(mode.state.credits, credits);
            EXPECT_EQ(mode.state.garage.size(), 1u);
        }
    }
}

TEST(CareerShop, EveryTyreAtOnceCostsWhatItTakesAndLeavesEveryCompoundOwned) {
    // The shop's seven compounds, super hard to super soft, as its goods numbers run.
    constexpr std::int32_t kSuperHard = 58;
    constexpr std::int32_t kSuperSoft = 64;
    // The one sample car whose compounds the shop sells.
    constexpr const char* kTyredCar = "arden_coupe_99";
    ZvMode one_by_one(test::sample_career_data());
    ZvMode all_at_once(test::sample_career_data());
    for (ZvMode* mode : {&one_by_one, &all_at_once}) {
        mode->state.credits = 1000000;
        ASSERT_EQ(mode->garage.buy_car(kTyredCar, 0), 0);
    }

    std::int64_t each_price = 0;
    for (std::int32_t goods = kSuperHard; goods <= kSuperSoft; ++goods) {
        const std::int64_t before = one_by_one.state.credits;
        if (one_by_one.workshop.buy_part(goods)) {
            each_price += before - one_by_one.state.credits;
        }
    }
    ASSERT_GT(each_price, 0);

    const std::int64_t price = all_at_once.workshop.all_tires_price();
    EXPECT_EQ(price, each_price);
    const std::int64_t before = all_at_once.state.credits;
    all_at_once.state.credits = price;
    EXPECT_EQ(all_at_once.workshop.can_buy_all_tires(), Check::ok);
    all_at_once.state.credits = price - 1;
    EXPECT_EQ(all_at_once.workshop.can_buy_all_tires(), Check::no_money);
    all_at_once.state.credits = before;
    ASSERT_TRUE(all_at_once.workshop.buy_all_tires());
    EXPECT_EQ(before - all_at_once.state.credits, price);
    for (std::int32_t goods = kSuperHard; goods <= kSuperSoft; ++goods) {
        EXPECT_EQ(all_at_once.workshop.owns(goods), one_by_one.workshop.owns(goods)) << goods;
    }
    EXPECT_TRUE(all_at_once.workshop.owns(kSuperSoft));
    EXPECT_EQ(all_at_once.workshop.all_tires_price(), 0);
    EXPECT_EQ(all_at_once.workshop.can_buy_all_tires(), Check::all_tires_owned);
}

}  // namespace
}  // namespace trov::game
