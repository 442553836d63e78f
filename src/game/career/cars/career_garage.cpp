/*
 * Moves cars in and out of a career's garage and keeps `state.ride`, an index with -1 for none,
 * pointing at the same car. Cars enter through place_car and leave through take_car, since a bare
 * insert or erase would leave that index on a different car. A purchase or sale first runs its
 * Check function, then moves the car, then changes the credits. Garage ties these functions to one
 * career and gets new cars, prices and power from its Dealer. Pointers from ridden_car must not be
 * kept across an insertion or removal, because the vector shifts or reallocates.
 */
#include "game/career/cars/career_garage.h"

#include <algorithm>
#include <numeric>

#include "core/maths/numeric.h"
#include "game/career/cars/dealer.h"

namespace trov::game {
namespace {

// Stands in for a drive that cannot be read, so that under key 7 such cars come after those with a
// drive value below 9.
constexpr int kUnknownDrive = 9;

// A code that the database does not know is shown and sorted by the code itself, so the result is
// still usable for such a car.
std::string car_name(const ZvData& data, const GarageCar& car) {
    const data::Car* found = data.car(car.code);
    return found ? found->name : car.code;
}

std::string maker_name(const ZvData& data, const GarageCar& car) {
    const data::Car* found = data.car(car.code);
    return found ? found->maker_name : std::string();
}

int drive_of(const ZvData& data, const GarageCar& car) {
    return drive_type(data, car.parts).value_or(kUnknownDrive);
}

/// Whether `a` goes before `b` under a sort key.
bool before(const ZvData& data, const GarageCar& a, const GarageCar& b, int key, float power_a,
            float power_b) {
    // The comparisons are strict, so two equal cars give false both ways, as the sort requires.
    // Ties then stay in garage order because garage_order sorts stably.
    switch (key) {
    case 1:
        return car_name(data, a) < car_name(data, b);
    case 2: {
        const std::string maker_a = maker_name(data, a);
        const std::string maker_b = maker_name(data, b);
        return maker_a != maker_b ? maker_a < maker_b : car_name(data, a) < car_name(data, b);
    }
    case 3:
        return a.color < b.color;
    case 4:
        // An unknown car counts as price 0: a priced car goes before it, and two unknown cars tie.
        if (!data.car(b.code)) {
            return car_price(data, a.code) != 0;
        }
        return car_price(data, a.code) > car_price(data, b.code);
    case 5:
        return a.condition.distance > b.condition.distance;
    case 6:
        return power_a > power_b;
    case 7:
        return drive_of(data, a) < drive_of(data, b);
    case 8:
        // Puts cars without a turbo first; two cars of the same kind tie.
        return !turbocharged(data, a.parts) && turbocharged(data, b.parts);
    default:
        return a.serial > b.serial;
    }
}

}  // namespace

GarageCar* ridden_car(GameState& state) {
    const bool valid =
        state.ride >= 0 && static_cast<std::size_t>(state.ride) < state.garage.size();
    return valid ? &state.garage[static_cast<std::size_t>(state.ride)] : nullptr;
}

const GarageCar* ridden_car(const GameState& state) {
    // The cast selects the mutable overload, which only reads the state, so both versions share
    // one bounds check.
    return ridden_car(const_cast<GameState&>(state));
}

void place_car(GameState& state, GarageCar car) {
    // The serial is taken from a counter that only grows here, so the default sort (higher serial
    // first) still finds the newest car whatever the garage's order.
    car.serial = state.next_serial++;
    state.garage.insert(state.garage.begin(), std::move(car));
    // Inserting at the front moves the other cars up by one: a ridden car at 2 is now at 3. With
    // none ridden, -1 has to stay -1.
    if (state.ride >= 0) {
        ++state.ride;
    }
}

void take_car(GameState& state, std::int32_t i) {
    // The index is not checked here, so callers must pass one inside the garage.
    state.garage.erase(state.garage.begin() + i);
    if (state.ride == i) {
        state.ride = -1;
    } else if (state.ride > i) {
        // Cars behind the gap move down by one: removing car 1 while car 3 is ridden leaves the
        // ridden car at 2. A ridden car in front of the gap keeps its index.
        --state.ride;
    }
}

std::int32_t add_prize_car(const ZvData& data, GameState& state, const std::string& code,
                           std::int32_t color, const std::string& origin) {
    // Both refusals come before any change, so -1 leaves the state and the prize counter as they
    // were. On success the result 0 is also the new car's index.
    std::optional<GarageCar> car = make_car(data, code);
    if (!car || state.garage.size() >= kGarageLimit) {
        return -1;
    }
    apply_new_car_aids(data, *car);
    // The paint index is stored without clamping, unlike in buy_car and add_car.
    car->color = color;
    car->origin = origin;
    place_car(state, std::move(*car));
    ++state.prize_cars;
    if (state.ride < 0) {
        state.ride = 0;
    }
    return 0;
}

// The order decides which reason the player gets: existence, then the sale flag, money and room.
// Existence must come first, since an unknown code has price 0 and no flags and would otherwise
// pass as a free car.
Check can_buy_car(const ZvData& data, const GameState& state, const std::string& code) {
    if (!data.car(code)) {
        return Check::unknown;
    }
    if (car_flags(data, code) & car_flag::kNotSold) {
        return Check::not_for_sale;
    }
    if (state.credits < car_price(data, code)) {
        return Check::no_money;
    }
    if (state.garage.size() >= kGarageLimit) {
        return Check::garage_full;
    }
    return Check::ok;
}

Check can_buy_guest_car(const ZvData& data, const GameState& state, const GarageCar& car) {
    if (!data.car(car.code)) {
        return Check::unknown;
    }
    // Guest cars are tested against kNotForSale, the flag that can_sell also uses, whereas new
    // cars are tested against kNotSold.
    if (car_flags(data, car.code) & car_flag::kNotForSale) {
        return Check::not_for_sale;
    }
    if (state.credits < car_price(data, car.code)) {
        return Check::no_money;
    }
    if (state.garage.size() >= kGarageLimit) {
        return Check::garage_full;
    }
    return Check::ok;
}

// Being ridden is no obstacle to a sale; take_car then leaves the career with no ridden car.
Check can_sell(const ZvData& data, const GameState& state, std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= state.garage.size()) {
        return Check::unknown;
    }
    if (car_flags(data, state.garage[static_cast<std::size_t>(i)].code) & car_flag::kNotForSale) {
        return Check::not_for_sell;
    }
    return Check::ok;
}

std::int32_t clamped_color(const ZvData& data, const std::string& code, std::int32_t color) {
    const int count = data.color_count(code);
    // A count of 0 would give std::clamp an upper bound of -1, below its lower bound, which is
    // undefined. With 3 colours, 5 becomes 2 and -1 becomes 0.
    if (count <= 0) {
        return color;
    }
    return std::clamp(color, 0, count - 1);
}

std::vector<std::int32_t> garage_order(const ZvData& data, const GameState& state, int key,
                                       const std::vector<float>& powers) {
    std::vector<std::int32_t> order(state.garage.size());
    std::iota(order.begin(), order.end(), 0);
    // Powers are matched to cars by garage index, and a missing entry counts as 0, so an empty
    // list is fine for keys other than 6.
    const auto power = [&](std::int32_t i) {
        return static_cast<std::size_t>(i) < powers.size() ? powers[static_cast<std::size_t>(i)]
                                                           : 0.0f;
    };
    std::ranges::stable_sort(order, [&](std::int32_t a, std::int32_t b) {
        return before(data, state.garage[static_cast<std::size_t>(a)],
                      state.garage[static_cast<std::size_t>(b)], key, power(a), power(b));
    });
    return order;
}

namespace {

bool valid_index(const GameState& state, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < state.garage.size();
}

// Meant to run after place_car, when index 0 is the car just added; a career without a ridden car
// then rides that one.
void ride_first_car(GameState& state) {
    if (state.ride < 0) {
        state.ride = 0;
    }
}

}  // namespace

Garage::Garage(const std::shared_ptr<const ZvData>& data, GameState& state, const Dealer& dealer)
    : data_(data), state_(state), dealer_(dealer) {}

Check Garage::can_buy_car(const std::string& code) const {
    return game::can_buy_car(*data_, state_, code);
}

std::int32_t Garage::buy_car(const std::string& code, std::int32_t color) {
    if (can_buy_car(code) != Check::ok) {
        return -1;
    }
    // The result is used without a test because can_buy_car has refused unknown codes, the one
    // case where make_car gives none. This relies on the Dealer working on the same data.
    GarageCar car = *dealer_.make_car(code);
    dealer_.apply_new_car_aids(car);
    car.color = clamped_color(*data_, code, color);
    place_car(state_, std::move(car));
    state_.credits -= dealer_.car_price(code);
    ride_first_car(state_);
    return 0;
}

// Does not choose a ridden car: if none was ridden before, none is ridden afterwards.
std::int32_t Garage::place_in_garage(GarageCar car) {
    if (state_.garage.size() >= kGarageLimit) {
        return -1;
    }
    place_car(state_, std::move(car));
    return 0;
}

std::int32_t Garage::add_garage_car(GarageCar car) {
    return place_in_garage(std::move(car));
}

Check Garage::can_buy_guest_car(const GarageCar& car) const {
    return game::can_buy_guest_car(*data_, state_, car);
}

std::int32_t Garage::buy_guest_car(const GarageCar& car) {
    if (can_buy_guest_car(car) != Check::ok) {
        return -1;
    }
    GarageCar copy = car;
    copy.wheel.clear();
    // The copy and the price are both taken before place_car, so they hold even if `car` refers to
    // an element of the garage, which the insertion would move.
    const std::int32_t price = dealer_.car_price(car.code);
    place_car(state_, std::move(copy));
    state_.credits -= price;
    ride_first_car(state_);
    return 0;
}

std::int32_t Garage::add_prize_car(const std::string& code, std::int32_t color_id,
                                   const std::string& origin) {
    // Turns the colour id into a paint index of this car; the paint version takes the index
    // directly.
    return add_prize_car_paint(code, data_->color_index(code, color_id), origin);
}

std::int32_t Garage::add_prize_car_paint(const std::string& code, std::int32_t color,
                                         const std::string& origin) {
    return game::add_prize_car(*data_, state_, code, color, origin);
}

std::int32_t Garage::add_car(const std::string& code, std::int32_t color) {
    std::optional<GarageCar> car = dealer_.make_car(code);
    if (!car || state_.garage.size() >= kGarageLimit) {
        return -1;
    }
    dealer_.apply_new_car_aids(*car);
    car->color = clamped_color(*data_, code, color);
    place_car(state_, std::move(*car));
    ride_first_car(state_);
    return 0;
}

Check Garage::can_sell(std::int32_t i) const {
    return game::can_sell(*data_, state_, i);
}

std::int64_t Garage::sell_car(std::int32_t i) {
    if (can_sell(i) != Check::ok) {
        return 0;
    }
    // The price has to be worked out before take_car erases the car it is read from.
    const std::int64_t price = dealer_.sell_price(state_.garage[static_cast<std::size_t>(i)]);
    take_car(state_, i);
    state_.credits = saturating_add(state_.credits, price);
    return price;
}

void Garage::remove_car(std::int32_t i) {
    if (valid_index(state_, i)) {
        take_car(state_, i);
    }
}

void Garage::ride(std::int32_t i) {
    if (valid_index(state_, i)) {
        state_.ride = i;
    }
}

std::vector<std::int32_t> Garage::garage_order(int key) const {
    constexpr int kPowerKey = 6;
    std::vector<float> powers;
    // Power is worked out just for key 6, the one key whose comparison reads it, because each
    // figure needs a full car spec. kPowerKey must match that case in before().
    if (key == kPowerKey) {
        for (const GarageCar& car : state_.garage) {
            powers.push_back(dealer_.power_ps(car));
        }
    }
    return game::garage_order(*data_, state_, key, powers);
}

std::int32_t Garage::garage_index(const GarageCar& car) const {
    for (std::size_t i = 0; i < state_.garage.size(); ++i) {
        // Compares addresses, not contents, so a copy of a garage car gives -1 and two identical
        // cars stay distinct.
        if (&state_.garage[i] == &car) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

float Garage::ride_power_ps() const {
    const GarageCar* car = ridden_car(state_);
    return car ? dealer_.power_ps(*car) : 0.0f;
}

}  // namespace trov::game
