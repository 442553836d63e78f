#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/data/zv_data.h"
#include "game/shop/part_offers.h"
#include "game/state/check.h"
#include "game/state/game_state.h"
#include "sim/spec/engine_condition.h"

// Parts, tyres, wheels, the car wash and the oil change of the ridden car.

namespace trov::game {

/// The part the car's database offers for the goods, at the disc's prices.
std::optional<PartOffer> scaled_offer(const ZvData& data, const std::string& code,
                                      std::int32_t goods);
bool owns_goods(const GarageCar& car, std::int32_t goods);
/// Fits the goods' part (or for level 0 the stock part) and takes that part's stock settings.
bool fit_goods(const ZvData& data, GarageCar& car, std::int32_t goods);

Check can_buy_part(const ZvData& data, const GameState& state, std::int32_t goods);
bool buy_part(const ZvData& data, GameState& state, std::int32_t goods);
bool fit_part(const ZvData& data, GameState& state, std::int32_t goods);
std::int64_t all_tires_price(const ZvData& data, const GameState& state);
Check can_buy_all_tires(const ZvData& data, const GameState& state);
bool buy_all_tires(const ZvData& data, GameState& state);

Check can_buy_wheel(const ZvData& data, const GameState& state, const std::string& name);
bool buy_wheel(const ZvData& data, GameState& state, const std::string& name);
bool fit_wheel(const ZvData& data, GameState& state, std::int32_t i, const std::string& name);

/// The ridden car and the money for a service of that price.
Check can_pay_service(const GameState& state, std::int32_t price);

class Dealer;

/// The shop, the car wash and the oil change of one career: they work on the ridden car, pay
/// from the career's credits and check every condition before they change anything. Bound for
/// life to its career's data and state. Main thread only.
class Workshop {
public:
    Workshop(const std::shared_ptr<const ZvData>& data, GameState& state, const Dealer& dealer);

    /// The ridden car's version of the goods at the disc's prices; none without a ridden car.
    std::optional<PartOffer> part_offer(std::int32_t goods) const;
    /// Whether the ridden car owns the goods.
    bool owns(std::int32_t goods) const;
    Check can_buy_part(std::int32_t goods) const;
    /// Buys the goods for the ridden car; a front tyre set brings its rear set.
    bool buy_part(std::int32_t goods);
    /// Fits the goods to any car, owned or not, with the stock settings of that part.
    bool fit(GarageCar& car, std::int32_t goods) const;
    /// Fits goods that the ridden car owns; a front tyre set fits its rear set too.
    bool fit_part(std::int32_t goods);
    /// The ridden car's power with the goods fitted.
    float power_with(std::int32_t goods) const;

    /// What the tyre compounds that the ridden car lacks cost together.
    std::int64_t all_tires_price() const;
    Check can_buy_all_tires() const;
    bool buy_all_tires();

    Check can_buy_wheel(const std::string& name) const;
    bool buy_wheel(const std::string& name);
    /// Fits an owned wheel to garage car `i`; an empty name gives it back its stock wheels.
    bool fit_wheel(std::int32_t i, const std::string& name);
    /// Fits a wheel to the ridden car as the wheel shop does, without checking it is owned.
    bool fit_shop_wheel(const std::string& name);

    Check can_wash() const;
    bool wash();
    Check can_change_oil() const;
    bool change_oil();

    /// Books a run: the career's distance, and garage car `i`'s odometer, engine and oil.
    void end_run(std::int32_t i, const sim::EngineCondition& condition, std::uint32_t units);

private:
    GarageCar* ridden();
    const GarageCar* ridden() const;

    const std::shared_ptr<const ZvData>& data_;  ///< the career's, followed when it changes
    GameState& state_;
    const Dealer& dealer_;
};

}  // namespace trov::game
