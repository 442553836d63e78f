#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/data/zv_data.h"
#include "game/figures/power_figures.h"
#include "game/state/game_state.h"

namespace trov::sim {
struct CarSpec;
}

// A car's facts in the career: its price, flags and category, the goods its stock parts stand
// for, a new one of its code, its turbo, drive type and model.

namespace trov::game {

namespace car_flag {
constexpr std::uint8_t kNotSold = 0x01;     ///< dealers do not sell it
constexpr std::uint8_t kNotForSale = 0x02;  ///< the player may not sell it nor buy it as a guest
constexpr std::uint8_t kWheelsFixed = 0x04;
}  // namespace car_flag

/// Cars of this category come with dirt tyres.
constexpr std::uint8_t kRallyCategory = 2;

using Owned = std::bitset<kGoodsBits>;

std::int32_t car_price(const ZvData& data, const std::string& code);
std::uint8_t car_flags(const ZvData& data, const std::string& code);
std::uint8_t car_category(const ZvData& data, const std::string& code);
std::int64_t sell_price(const ZvData& data, const GarageCar& car);

Owned fitted_ownership(const data::CarDatabase& database, const data::Car& car);
Owned stock_ownership(const ZvData& data, const std::string& code);
void own_stock_goods(const ZvData& data, GameState& state);
std::optional<GarageCar> make_car(const ZvData& data, const std::string& code);

/// Switches off the aids that the player wants off on new cars (`new_car_aids`), each through
/// its setting slider when the car's parts let that slider move.
void apply_new_car_aids(const data::CarDatabase& database, GarageCar& car);
/// Whether the car's fitted turbine kit is a turbo.
bool turbocharged(const data::CarDatabase& database, const data::PartIds& parts);
/// The drive type of the fitted drivetrain; none when it cannot be read.
std::optional<int> drive_type(const data::CarDatabase& database, const data::PartIds& parts);
std::string model_of(const ZvData& data, const GarageCar& car);

/// What the disc's car database says of a car in the career: its price and flags, the goods a new
/// one owns, a new garage car with the player's aids, its model name and its power. Reads only the
/// career's data, through its career's pointer to it. Main thread only.
class Dealer {
public:
    explicit Dealer(const std::shared_ptr<const ZvData>& data);

    /// The dealer's price at the disc's money scale; 0 for an unknown car.
    std::int32_t car_price(const std::string& code) const;
    /// The career flags of `car_flag`; 0 for an unknown car or a short record.
    std::uint8_t car_flags(const std::string& code) const;
    std::uint8_t car_category(const std::string& code) const;
    std::int64_t sell_price(const GarageCar& car) const;

    /// The goods of the parts the car is built with.
    Owned fitted_ownership(const data::Car& car) const;
    /// The goods a new car of that code owns.
    Owned stock_ownership(const std::string& code) const;
    /// Gives every car of `career` the goods its stock parts stand for.
    void own_stock_goods(GameState& career) const;
    /// A new garage car of that code on its stock parts; none for an unknown car.
    std::optional<GarageCar> make_car(const std::string& code) const;
    void apply_new_car_aids(GarageCar& car) const;
    std::string model_of(const GarageCar& car) const;

    /// The car's parameter block; none, with the reason in `error` when given, when it cannot be
    /// built.
    std::optional<sim::CarSpec> car_spec(const GarageCar& car, std::string* error) const;
    /// The peak power of the car as its engine's wear leaves it.
    PowerPeak power_peak(const GarageCar& car) const;
    float power_ps(const GarageCar& car) const;
    /// The power in the disc's unit, the unit after `separator`.
    std::string power_text(float ps, const char* separator) const;
    /// What the garage list shows in its sort column for a sort key.
    std::string sort_value(const GarageCar& car, int key) const;

private:
    const std::shared_ptr<const ZvData>& data_;  ///< the career's, followed when it changes
};

}  // namespace trov::game
