#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/random.h"
#include "game/career/career_types.h"
#include "game/data/zv_data.h"
#include "game/figures/power_figures.h"
#include "game/shop/part_offers.h"
#include "game/state/check.h"
#include "game/state/game_state.h"
#include "sim/spec/engine_condition.h"

namespace trov::sim {
struct CarSpec;
}

namespace trov::game {

/// The career's rules over one career state and the disc's shared career data, whose car database
/// is the source of every price, flag and part. Each operation is a thin face over the free
/// functions of one concept (garage, parts and upkeep, entry, results and prizes, licences,
/// records, arcade). Queries answer a `Check` and change nothing; actions check every condition
/// first and change nothing when one fails. Main thread only; no lock. What the rules say about a
/// code alone is static, and any thread may ask it.
class ZvMode {
public:
    using Owned = std::bitset<kGoodsBits>;
    using ArcadeOutcome = game::ArcadeOutcome;

    explicit ZvMode(std::shared_ptr<const ZvData> data);

    std::shared_ptr<const ZvData> data;
    GameState state;
    /// Earned prize sets skipped because the garage was full.
    std::int32_t prizes_skipped = 0;
    bool prizes_enabled = true;
    /// The rolls of the last `give_prizes`, for the roulette.
    std::vector<PrizeRoll> prize_rolls;

    // The career.
    void new_game();
    void stir_random();

    // Cars and the garage.
    std::int32_t car_price(const std::string& code) const;
    std::uint8_t car_flags(const std::string& code) const;
    std::uint8_t car_category(const std::string& code) const;
    std::int64_t sell_price(const GarageCar& car) const;
    Owned fitted_ownership(const data::Car& car) const;
    Owned stock_ownership(const std::string& code) const;
    void own_stock_goods(GameState& career) const;
    std::optional<GarageCar> make_car(const std::string& code) const;
    void apply_new_car_aids(GarageCar& car) const;
    Check can_buy_car(const std::string& code) const;
    std::int32_t buy_car(const std::string& code, std::int32_t color);
    std::int32_t place_in_garage(GarageCar car);
    std::int32_t add_garage_car(GarageCar car);
    Check can_buy_guest_car(const GarageCar& car) const;
    std::int32_t buy_guest_car(const GarageCar& car);
    std::int32_t add_prize_car(const std::string& code, std::int32_t color_id,
                               const std::string& origin);
    std::int32_t add_prize_car_paint(const std::string& code, std::int32_t color,
                                     const std::string& origin);
    std::int32_t add_car(const std::string& code, std::int32_t color);
    Check can_sell(std::int32_t i) const;
    std::int64_t sell_car(std::int32_t i);
    void remove_car(std::int32_t i);
    void ride(std::int32_t i);
    std::vector<std::int32_t> garage_order(int key) const;
    std::string sort_value(const GarageCar& car, int key) const;
    std::string model_of(const GarageCar& car) const;

    // Power.
    PowerPeak power_peak(const GarageCar& car) const;
    float power_ps(const GarageCar& car) const;
    std::optional<sim::CarSpec> car_spec(const GarageCar& car, std::string* error) const;
    float ride_power_ps() const;
    float power_with(std::int32_t goods) const;
    std::string power_text(float ps, const char* separator) const;

    // Parts, wheels, wash and oil of the ridden car.
    std::optional<PartOffer> part_offer(std::int32_t goods) const;
    bool owns(std::int32_t goods) const;
    Check can_buy_part(std::int32_t goods) const;
    bool buy_part(std::int32_t goods);
    bool fit(GarageCar& car, std::int32_t goods) const;
    bool fit_part(std::int32_t goods);
    std::int64_t all_tires_price() const;
    Check can_buy_all_tires() const;
    bool buy_all_tires();
    Check can_buy_wheel(const std::string& name) const;
    bool buy_wheel(const std::string& name);
    bool fit_wheel(std::int32_t i, const std::string& name);
    bool fit_shop_wheel(const std::string& name);
    Check can_wash() const;
    bool wash();
    Check can_change_oil() const;
    bool change_oil();

    // Engine condition.
    static float oil_age(float oil);
    static float engine_factor(const CarCondition& condition);
    static bool carries_engine_condition(std::string_view mode);
    static sim::EngineCondition run_condition(const CarCondition& condition);
    static sim::EngineCondition driven(sim::EngineCondition condition, float metres);
    void end_run(std::int32_t i, const sim::EngineCondition& condition, std::uint32_t units);
    std::int32_t garage_index(const GarageCar& car) const;

    // Entering events.
    std::optional<EventRules> rules(const std::string& code) const;
    EntryCheck check_entry(const std::string& code, const GarageCar& car) const;
    Check can_enter(const std::string& code) const;
    bool series_unlocked(const std::string& series) const;
    bool tuned(const GarageCar& car) const;
    static std::pair<bool, int> tuned(const data::CarDatabase& database, const std::string& code,
                                      const data::PartIds& parts);
    std::vector<std::string> pick_opponents(const std::string& code, std::string_view mode,
                                            GameRandom& random,
                                            std::vector<int>* paints = nullptr) const;
    int pool_paint(const std::string& label, std::int32_t color) const;
    std::vector<int> pool_paints(const std::string& code,
                                 const std::vector<std::string>& opponents) const;

    // Results, championships and prizes.
    Award record_race(const std::string& code, std::int32_t place);
    bool start_championship(const std::string& code);
    Award record_round(std::int32_t place, std::vector<std::int32_t> order);
    void note_race_prize(const EventRules& rules, std::int32_t place, std::int64_t money);
    std::int32_t pick_trophy();
    std::vector<std::int32_t> award_prizes(const std::string& code);
    std::vector<std::int32_t> give_prizes(const std::function<bool(const PrizeSet&)>& accept);
    std::vector<const PrizeSet*> earned_prizes() const;
    std::vector<std::int32_t> award_earned_prizes();
    bool prize_earned(const PrizeSet& set) const;
    std::int32_t pick_prize(const PrizeSet& set);
    std::int32_t prize_paint(const PrizeCar& car);
    bool league_complete(const std::string& league) const;
    std::pair<int, int> series_results(const std::string& key) const;
    static bool zv_mode_code(std::string_view code);
    /// The league of a career race code: "dirt", "end", "beginner", "amateur", "pro", or empty.
    static std::string code_league(std::string_view code);

    // Licences.
    static std::int32_t license_index_of(std::string_view code);
    bool license_held(std::int32_t license) const;
    bool license_all_gold(std::int32_t license) const;
    std::int32_t highest_license() const;
    Check can_open_license_page(std::int32_t page) const;
    Check can_take_test(const std::string& code) const;
    std::int32_t judge(const std::string& code, bool finished, double seconds) const;
    Award record_license(const std::string& code, bool finished, double seconds);
    Award record_license_medal(const std::string& code, std::int32_t medal, double seconds);

    // Time trials, rankings, machine tests and completion.
    /// 0 to 9 for the arcade time trials "ATnn...." (8 characters) and "ttnn" with nn from 01 to
    /// 10; -1 for any other code.
    static std::int32_t time_trial_index(std::string_view code);
    std::vector<double> time_trial_defaults(const std::string& code) const;
    static std::vector<RankEntry> time_trial_seed_ranking(const data::CarDatabase& database,
                                                          const std::string& code);
    std::string record_name(const std::string& name) const;
    std::vector<RankEntry> ranking_top(const std::string& key, std::size_t n) const;
    std::int32_t add_record(const std::string& key, double value, const std::string& car,
                            bool lower_is_better, std::size_t n);
    std::int32_t record_machine_test(const std::string& code, double value, const std::string& car);
    std::int32_t course_time_trial_index(const std::string& course) const;
    std::int32_t record_course_time_trial(const std::string& course, double seconds,
                                          const std::string& car);
    float completion() const;
    std::int32_t arcade_completion() const;
    std::string completion_text() const;
    float completion_percent() const;
    static std::string completion_file_text(float percent);
    bool all_races_won() const;
    bool time_trials_cleared() const;

    // Arcade.
    static std::int32_t arcade_difficulty(std::string_view code);
    std::int32_t arcade_course_count() const;
    std::int32_t arcade_course_index(const std::string& course) const;
    std::int32_t arcade_course_level(const std::string& course) const;
    bool arcade_course_open(const std::string& course) const;
    bool arcade_course_dirt(const std::string& course) const;
    std::vector<std::string> arcade_courses(const std::string& group) const;
    bool arcade_car_level_open(std::int32_t level) const;
    std::vector<const ZvData::ArcadeCar*> arcade_cars(const std::string& car_class) const;
    bool arcade_car_region_hidden(const std::string& label) const;
    std::int32_t arcade_best(std::int32_t row, std::int32_t course) const;
    bool arcade_won_at_least(std::int32_t course, std::int32_t difficulty) const;
    bool arcade_group_won(std::int32_t level, std::int32_t difficulty) const;
    bool arcade_all_won_at(std::int32_t row) const;
    bool arcade_ending_open() const;
    bool arcade_long_ending_open() const;
    ArcadeOutcome arcade_single_race(const std::string& code, const std::string& course,
                                     std::int32_t place);
    void arcade_unlock_pass(ArcadeOutcome& outcome);
    std::int32_t arcade_time_trial(const std::string& code, double seconds, const std::string& car);

private:
    GarageCar* ridden();
    const GarageCar* ridden() const;
};

/// The expert rules that reach a race: the neutral ones while expert mode is off.
ExpertRules active_expert_rules(const GameState& state);

}  // namespace trov::game
