/*
 * Sells and fits parts, tyres and wheels and carries out the paid services, mostly for the ridden
 * car. Buying and fitting are separate steps: buying takes credits and sets an ownership bit in
 * the car, while fitting writes the part id into the car's slot and renews the settings that
 * depend on it. Wheels differ in that the career owns them by name. The actions that cost money
 * run their Check function first, and its success is what lets them use the ridden car without a
 * null test. Workshop passes its career's data and state to the free functions.
 */
#include "game/career/cars/career_parts.h"

#include <algorithm>
#include <array>

#include "game/career/cars/career_garage.h"
#include "game/career/cars/dealer.h"
#include "game/career/cars/engine_wear.h"
#include "game/shop/goods.h"
#include "game/state/settings_refresh.h"
#include "sim/spec/car_settings.h"

namespace trov::game {
namespace {

using data::TableId;

// The tyre loops run from 58 to 64 inclusive, seven goods, so the compounds must keep consecutive
// numbers.
constexpr std::int32_t kFirstCompound = 58;  // super hard
constexpr std::int32_t kLastCompound = 64;   // super soft
constexpr float kFreshOil = -300000.0f;

std::int64_t scaled(const ZvData& data, std::int32_t price) {
    // Widened before the multiplication: 3,000,000 at a scale of 1,000 is 3,000,000,000, more than
    // 32 bits signed can hold.
    return static_cast<std::int64_t>(price) * data.money_scale;
}

/// The other engine tuning: a car has either the natural kind or the turbo kind.
TableId other_tuning(TableId table) {
    // Anything other than na_tune gives na_tune, so the answer has meaning only for the two tuning
    // tables; fit_goods tests for them first.
    return table == TableId::na_tune ? TableId::turbine_kit : TableId::na_tune;
}

// Charges and marks the goods without looking at credits or ownership, which callers must have
// checked. Without an offer it changes nothing.
bool buy_goods(const ZvData& data, GameState& state, GarageCar& car, std::int32_t goods) {
    const std::optional<PartOffer> offer = find_part(data, car.code, goods);
    if (!offer) {
        return false;
    }
    state.credits -= scaled(data, offer->price);
    car.owned.set(static_cast<std::size_t>(goods));
    const std::int32_t rear = rear_tire_goods(goods);
    // A front set is paid for once and brings its rear set with it, so both bits are set for the
    // one price.
    if (rear >= 0) {
        car.owned.set(static_cast<std::size_t>(rear));
    }
    return true;
}

}  // namespace

std::optional<PartOffer> scaled_offer(const ZvData& data, const std::string& code,
                                      std::int32_t goods) {
    // The buying functions start from the unscaled offer and scale it themselves, so an offer
    // returned here must not be scaled again.
    std::optional<PartOffer> offer = find_part(data, code, goods);
    if (offer) {
        offer->price = static_cast<std::int32_t>(scaled(data, offer->price));
    }
    return offer;
}

bool owns_goods(const GarageCar& car, std::int32_t goods) {
    // The range test comes first so that a number such as -1 is never turned into a huge bit
    // index.
    return goods >= 0 && goods <= kLastGoods && car.owned.test(static_cast<std::size_t>(goods));
}

bool fit_goods(const ZvData& data, GarageCar& car, std::int32_t goods) {
    const std::optional<GoodsInfo> info = goods_info(goods);
    const data::Car* stock = data.car(car.code);
    const std::int32_t slot = info ? part_slot(info->table) : -1;
    // Goods without a slot and cars missing from the database are refused here. Both this refusal
    // and the one below come before the first write, so a failed fit leaves the car as it was.
    if (slot < 0 || !stock) {
        return false;
    }
    const auto at = static_cast<std::size_t>(slot);
    // An offered part wins even at level 0; the stock part is the fallback for level 0 goods that
    // the database does not offer.
    if (const std::optional<PartOffer> offer = find_part(data, car.code, goods)) {
        car.parts[at] = offer->id;
    } else if (info->level == 0) {
        car.parts[at] = stock->parts[at];
    } else {
        return false;
    }
    // Fitting one kind of tuning puts the other kind's slot back to stock, so a turbine kit and a
    // natural tune are never both left upgraded by this function.
    if (info->table == TableId::na_tune || info->table == TableId::turbine_kit) {
        const auto other = static_cast<std::size_t>(part_slot(other_tuning(info->table)));
        car.parts[other] = stock->parts[other];
    }
    // Must follow both slot changes, because the stock settings are worked out from the complete
    // parts list. The table passed on tells refresh_settings which part was changed.
    const sim::CarSettings fitted = sim::stock_settings(data, car.code, car.parts);
    refresh_settings(car.settings, fitted, static_cast<int>(info->table));
    // The reference final ratio belongs to the gearbox, so it moves only when that is replaced.
    if (info->table == TableId::gear) {
        car.ref_final = fitted.final_ratio;
    }
    return true;
}

Check can_buy_part(const ZvData& data, const GameState& state, std::int32_t goods) {
    const GarageCar* car = ridden_car(state);
    if (!car) {
        return Check::no_ride_car;
    }
    // Ownership is tested before the offer, so owned goods report already_owned even if the
    // database has no offer for them. Credits equal to the price are enough.
    if (owns_goods(*car, goods)) {
        return Check::already_owned;
    }
    const std::optional<PartOffer> offer = find_part(data, car->code, goods);
    if (!offer) {
        return Check::not_offered;
    }
    if (state.credits < scaled(data, offer->price)) {
        return Check::no_money;
    }
    return Check::ok;
}

bool buy_part(const ZvData& data, GameState& state, std::int32_t goods) {
    if (can_buy_part(data, state, goods) != Check::ok) {
        return false;
    }
    // The part is now owned but not fitted; that takes a separate fit_part call.
    return buy_goods(data, state, *ridden_car(state), goods);
}

bool fit_part(const ZvData& data, GameState& state, std::int32_t goods) {
    GarageCar* car = ridden_car(state);
    // Ownership must be tested before fit_goods, which does not ask about it and changes the car
    // at once.
    if (!car || !owns_goods(*car, goods) || !fit_goods(data, *car, goods)) {
        return false;
    }
    const std::int32_t rear = rear_tire_goods(goods);
    if (rear >= 0) {
        // The result is ignored: the front set stays fitted even when its rear set cannot be.
        fit_goods(data, *car, rear);
    }
    return true;
}

std::int64_t all_tires_price(const ZvData& data, const GameState& state) {
    const GarageCar* car = ridden_car(state);
    if (!car) {
        return 0;
    }
    std::int64_t total = 0;
    for (std::int32_t goods = kFirstCompound; goods <= kLastCompound; ++goods) {
        if (owns_goods(*car, goods)) {
            continue;
        }
        // Compounds the database does not offer add nothing. A car lacking three compounds offered
        // at 1,000 each, with a scale of 1, gives 3,000.
        if (const std::optional<PartOffer> offer = find_part(data, car->code, goods)) {
            total += scaled(data, offer->price);
        }
    }
    return total;
}

Check can_buy_all_tires(const ZvData& data, const GameState& state) {
    if (!ridden_car(state)) {
        return Check::no_ride_car;
    }
    const std::int64_t price = all_tires_price(data, state);
    // Zero also results when none of the lacking compounds is offered for this car, and that case
    // is reported as all_tires_owned too. The missing ridden car, another source of zero, was
    // ruled out above.
    if (price == 0) {
        return Check::all_tires_owned;
    }
    return state.credits < price ? Check::no_money : Check::ok;
}

bool buy_all_tires(const ZvData& data, GameState& state) {
    if (can_buy_all_tires(data, state) != Check::ok) {
        return false;
    }
    GarageCar& car = *ridden_car(state);
    // The whole sum was checked beforehand, so the single charges cannot take the credits below
    // zero. Compounds without an offer are passed over by buy_goods.
    for (std::int32_t goods = kFirstCompound; goods <= kLastCompound; ++goods) {
        if (!owns_goods(car, goods)) {
            buy_goods(data, state, car, goods);
        }
    }
    return true;
}

Check can_buy_wheel(const ZvData& data, const GameState& state, const std::string& name) {
    const GarageCar* car = ridden_car(state);
    if (!car) {
        return Check::no_ride_car;
    }
    if (car_flags(data, car->code) & car_flag::kWheelsFixed) {
        return Check::wheel_locked;
    }
    // Wheels are looked up in the career's list, not in the car, so one purchase serves several
    // cars.
    if (std::ranges::find(state.wheels, name) != state.wheels.end()) {
        return Check::already_owned;
    }
    // The wheel store is full: nothing more is for sale, rather than a sale that cannot happen.
    if (state.wheels.size() >= kWheelLimit) {
        return Check::not_for_sale;
    }
    return state.credits < data.wheel_price ? Check::no_money : Check::ok;
}

bool buy_wheel(const ZvData& data, GameState& state, const std::string& name) {
    if (can_buy_wheel(data, state, name) != Check::ok || state.wheels.size() >= kWheelLimit) {
        return false;
    }
    state.credits -= data.wheel_price;
    state.wheels.push_back(name);
    return true;
}

bool fit_wheel(const ZvData& data, GameState& state, std::int32_t i, const std::string& name) {
    if (i < 0 || static_cast<std::size_t>(i) >= state.garage.size()) {
        return false;
    }
    GarageCar& car = state.garage[static_cast<std::size_t>(i)];
    if (car_flags(data, car.code) & car_flag::kWheelsFixed) {
        return false;
    }
    // An empty name skips the ownership test, since stock wheels are not in the list. Fitting does
    // not use up a wheel, so the same name may be on several cars.
    if (!name.empty() && std::ranges::find(state.wheels, name) == state.wheels.end()) {
        return false;
    }
    car.wheel = name;
    return true;
}

Check can_pay_service(const GameState& state, std::int32_t price) {
    if (!ridden_car(state)) {
        return Check::no_ride_car;
    }
    // The price is compared as given, without the money scale that part prices go through.
    return state.credits < price ? Check::no_money : Check::ok;
}

Workshop::Workshop(const std::shared_ptr<const ZvData>& data, GameState& state,
                   const Dealer& dealer)
    : data_(data), state_(state), dealer_(dealer) {}

GarageCar* Workshop::ridden() {
    return ridden_car(state_);
}

const GarageCar* Workshop::ridden() const {
    return ridden_car(state_);
}

std::optional<PartOffer> Workshop::part_offer(std::int32_t goods) const {
    const GarageCar* car = ridden();
    return car ? scaled_offer(*data_, car->code, goods) : std::nullopt;
}

bool Workshop::owns(std::int32_t goods) const {
    const GarageCar* car = ridden();
    return car && owns_goods(*car, goods);
}

Check Workshop::can_buy_part(std::int32_t goods) const {
    // The game:: prefix is needed: inside the class the member hides the free function of the same
    // name.
    return game::can_buy_part(*data_, state_, goods);
}

bool Workshop::buy_part(std::int32_t goods) {
    return game::buy_part(*data_, state_, goods);
}

bool Workshop::fit(GarageCar& car, std::int32_t goods) const {
    return fit_goods(*data_, car, goods);
}

bool Workshop::fit_part(std::int32_t goods) {
    return game::fit_part(*data_, state_, goods);
}

float Workshop::power_with(std::int32_t goods) const {
    const GarageCar* car = ridden();
    if (!car) {
        return 0.0f;
    }
    // Works on a copy so that trying out goods leaves the ridden car alone. Goods that cannot be
    // fitted give the present power, and the goods need not be owned.
    GarageCar copy = *car;
    return fit(copy, goods) ? dealer_.power_ps(copy) : dealer_.power_ps(*car);
}

std::int64_t Workshop::all_tires_price() const {
    return game::all_tires_price(*data_, state_);
}

Check Workshop::can_buy_all_tires() const {
    return game::can_buy_all_tires(*data_, state_);
}

bool Workshop::buy_all_tires() {
    return game::buy_all_tires(*data_, state_);
}

Check Workshop::can_buy_wheel(const std::string& name) const {
    return game::can_buy_wheel(*data_, state_, name);
}

bool Workshop::buy_wheel(const std::string& name) {
    return game::buy_wheel(*data_, state_, name);
}

bool Workshop::fit_wheel(std::int32_t i, const std::string& name) {
    return game::fit_wheel(*data_, state_, i, name);
}

bool Workshop::fit_shop_wheel(const std::string& name) {
    GarageCar* car = ridden();
    if (!car) {
        return false;
    }
    // The kWheelsFixed flag is not consulted either, so false means only that no car is ridden.
    car->wheel = name;
    return true;
}

Check Workshop::can_wash() const {
    return can_pay_service(state_, data_->car_wash_price);
}

bool Workshop::wash() {
    if (can_wash() != Check::ok) {
        return false;
    }
    state_.credits -= data_->car_wash_price;
    // The passed check guarantees a ridden car, so the pointer needs no test here or in
    // change_oil.
    ridden()->condition.dirt = 0;
    return true;
}

Check Workshop::can_change_oil() const {
    return can_pay_service(state_, data_->oil_change_price);
}

bool Workshop::change_oil() {
    if (can_change_oil() != Check::ok) {
        return false;
    }
    state_.credits -= data_->oil_change_price;
    ridden()->condition.oil = kFreshOil;
    return true;
}

void Workshop::end_run(std::int32_t i, const sim::EngineCondition& condition, std::uint32_t units) {
    game::end_run(state_, i, condition, units);
}

}  // namespace trov::game
