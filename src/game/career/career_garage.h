#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/zv_data.h"
#include "game/state/check.h"
#include "game/state/game_state.h"

// The garage's rules: car facts and flags, the stock parts a new car owns, making and placing
// cars, buying, selling and riding them, and the garage's order.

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
/// Gives the car its serial and puts it first, keeping the ridden car the same.
void place_car(GameState& state, GarageCar car);
/// Removes a car; the ridden car stays the same, or none when it was this one.
void take_car(GameState& state, std::int32_t i);

/// A prize car in that paint, from that prize set; -1 for an unknown car or a full garage.
std::int32_t add_prize_car(const ZvData& data, GameState& state, const std::string& code,
                           std::int32_t color, const std::string& origin);

Check can_buy_car(const ZvData& data, const GameState& state, const std::string& code);
Check can_buy_guest_car(const ZvData& data, const GameState& state, const GarageCar& car);
Check can_sell(const ZvData& data, const GameState& state, std::int32_t i);
/// The colour brought into the car's range; kept when the car has no colours.
std::int32_t clamped_color(const ZvData& data, const std::string& code, std::int32_t color);

std::vector<std::int32_t> garage_order(const ZvData& data, const GameState& state, int key,
                                       const std::vector<float>& powers);
/// Whether the car's fitted turbine kit is a turbo.
bool turbocharged(const data::CarDatabase& database, const data::PartIds& parts);
/// The drive type of the fitted drivetrain; none when it cannot be read.
std::optional<int> drive_type(const data::CarDatabase& database, const data::PartIds& parts);
std::string model_of(const ZvData& data, const GarageCar& car);

class Dealer;

/// The garage of one career: buying, adding, selling, removing and riding cars, and the garage's
/// order. Index 0 is the newest car, and the ridden car stays the same as cars come and go.
/// Queries change nothing; actions check every condition first. Bound for life to its career's
/// data and state. Main thread only.
class Garage {
public:
    Garage(const std::shared_ptr<const ZvData>& data, GameState& state, const Dealer& dealer);

    Check can_buy_car(const std::string& code) const;
    /// Buys a new car in that paint (brought into the car's range); 0, or -1 when refused.
    std::int32_t buy_car(const std::string& code, std::int32_t color);
    /// Puts a made car first; -1 when the garage is full.
    std::int32_t place_in_garage(GarageCar car);
    std::int32_t add_garage_car(GarageCar car);
    Check can_buy_guest_car(const GarageCar& car) const;
    /// Buys another player's car as it is, but on its stock wheels.
    std::int32_t buy_guest_car(const GarageCar& car);
    /// A prize car in the paint of that colour id, from `origin`.
    std::int32_t add_prize_car(const std::string& code, std::int32_t color_id,
                               const std::string& origin);
    /// A prize car in that paint index, kept as it is.
    std::int32_t add_prize_car_paint(const std::string& code, std::int32_t color,
                                     const std::string& origin);
    /// A new car given, not bought.
    std::int32_t add_car(const std::string& code, std::int32_t color);
    Check can_sell(std::int32_t i) const;
    /// Sells garage car `i`; the money paid, 0 when refused.
    std::int64_t sell_car(std::int32_t i);
    void remove_car(std::int32_t i);
    void ride(std::int32_t i);

    /// The garage's indices in the order of a sort key (0 newest first .. 8 aspiration).
    std::vector<std::int32_t> garage_order(int key) const;
    /// The index of that very car in the garage, -1 when it is none of its cars.
    std::int32_t garage_index(const GarageCar& car) const;
    float ride_power_ps() const;

private:
    const std::shared_ptr<const ZvData>& data_;  ///< the career's, followed when it changes
    GameState& state_;
    const Dealer& dealer_;
};

}  // namespace trov::game
