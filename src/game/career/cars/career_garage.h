#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/zv_data.h"
#include "game/state/check.h"
#include "game/state/game_state.h"

// The garage's rules: placing cars, buying, selling and riding them, and the garage's order.

namespace trov::game {

/// The car at `ride`, or null when none is ridden.
GarageCar* ridden_car(GameState& state);
const GarageCar* ridden_car(const GameState& state);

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
