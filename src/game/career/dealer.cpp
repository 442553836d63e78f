/*
 * Answers questions about career cars by handing the current car data to the free functions in
 * `game`, and adds the power figures and the garage list's sort texts. Power runs through a chain:
 * `power_ps` takes it from `power_peak`, which builds a spec with `car_spec` and applies the
 * engine's wear. Nothing is cached, so each call works from the data and the car as they are then.
 */
#include "game/career/dealer.h"

#include "core/strings.h"
#include "game/career/career_parts.h"
#include "game/state/career_texts.h"
#include "sim/spec/car_spec.h"

namespace trov::game {

// Binds to the caller's own pointer, so that pointer must outlive the dealer and be non-null
// whenever a method reads the data.
Dealer::Dealer(const std::shared_ptr<const ZvData>& data) : data_(data) {}

std::int32_t Dealer::car_price(const std::string& code) const {
    // The `game::` is needed here and in the methods below: inside the class the bare name finds
    // the member, which takes no data argument.
    return game::car_price(*data_, code);
}

std::uint8_t Dealer::car_flags(const std::string& code) const {
    return game::car_flags(*data_, code);
}

std::uint8_t Dealer::car_category(const std::string& code) const {
    return game::car_category(*data_, code);
}

std::int64_t Dealer::sell_price(const GarageCar& car) const {
    return game::sell_price(*data_, car);
}

Owned Dealer::fitted_ownership(const data::Car& car) const {
    return game::fitted_ownership(*data_, car);
}

Owned Dealer::stock_ownership(const std::string& code) const {
    return game::stock_ownership(*data_, code);
}

void Dealer::own_stock_goods(GameState& career) const {
    game::own_stock_goods(*data_, career);
}

std::optional<GarageCar> Dealer::make_car(const std::string& code) const {
    return game::make_car(*data_, code);
}

void Dealer::apply_new_car_aids(GarageCar& car) const {
    game::apply_new_car_aids(*data_, car);
}

std::string Dealer::model_of(const GarageCar& car) const {
    return game::model_of(*data_, car);
}

std::optional<sim::CarSpec> Dealer::car_spec(const GarageCar& car, std::string* error) const {
    return sim::build_car_spec(*data_, car.code, car.parts, car.settings, error);
}

PowerPeak Dealer::power_peak(const GarageCar& car) const {
    const std::optional<sim::CarSpec> spec = car_spec(car, nullptr);
    // A car whose spec cannot be built yields a default `PowerPeak`; the reason is dropped, as no
    // error string was passed.
    if (!spec) {
        return {};
    }
    return spec_power_peak(*spec, engine_factor(car.condition));
}

float Dealer::power_ps(const GarageCar& car) const {
    return power_peak(car).power_ps;
}

std::string Dealer::power_text(float ps, const char* separator) const {
    return std::to_string(display_power(ps, data_->units)) + separator + power_unit(data_->units);
}

std::string Dealer::sort_value(const GarageCar& car, int key) const {
    // Keys 2 to 8 have a text; any other key gives an empty one.
    switch (key) {
    case 2: {
        const data::Car* found = data_->car(car.code);
        return found ? found->maker_name : std::string();
    }
    case 3:
        return data_->color_name(static_cast<std::uint32_t>(data_->color_id(car.code, car.color)));
    case 4:
        return (car_flags(car.code) & car_flag::kNotForSale) ? "-"
                                                             : format_credits(sell_price(car));
    case 5:
        // The condition holds metres, so 12345 shows as "12.3 km".
        return strprintf("%.1f km", car.condition.distance / 1000);
    case 6:
        return power_text(power_ps(car), " ");
    case 7: {
        const std::optional<int> drive = drive_type(*data_, car.parts);
        return drive ? data::drive_type_name(static_cast<std::uint8_t>(*drive)) : "";
    }
    case 8:
        return turbocharged(*data_, car.parts) ? "TURBO" : "NA";
    default:
        return {};
    }
}

}  // namespace trov::game
