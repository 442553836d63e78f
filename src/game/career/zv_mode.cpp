#include "game/career/zv_mode.h"

#include <cmath>

#include "core/ee/ps2.h"
#include "core/strings.h"
#include "game/career/career_arcade.h"
#include "game/career/career_entry.h"
#include "game/career/career_garage.h"
#include "game/career/career_licenses.h"
#include "game/career/career_parts.h"
#include "game/career/career_prizes.h"
#include "game/career/career_records.h"
#include "game/career/career_results.h"
#include "game/options/career_options.h"
#include "game/state/career_texts.h"
#include "sim/spec/car_spec.h"

namespace trov::game {
namespace {

constexpr float kFreshOil = -300000.0f;

bool valid_index(const GameState& state, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < state.garage.size();
}

}  // namespace

ZvMode::ZvMode(std::shared_ptr<const ZvData> career_data) : data(std::move(career_data)) {
    new_game();
    state.rng = hardware_random();
    GameRandom::next(state.rng);
}

void ZvMode::new_game() {
    const std::uint32_t rng = state.rng;
    state = GameState();
    state.rng = rng;
    state.credits = data->initial_credits;
    state.day = 1;
}

void ZvMode::stir_random() {
    stir_career_random(state);
}

GarageCar* ZvMode::ridden() {
    return ridden_car(state);
}

const GarageCar* ZvMode::ridden() const {
    return ridden_car(state);
}

// Cars and the garage.

std::int32_t ZvMode::car_price(const std::string& code) const {
    return game::car_price(*data, code);
}

std::uint8_t ZvMode::car_flags(const std::string& code) const {
    return game::car_flags(*data, code);
}

std::uint8_t ZvMode::car_category(const std::string& code) const {
    return game::car_category(*data, code);
}

std::int64_t ZvMode::sell_price(const GarageCar& car) const {
    return game::sell_price(*data, car);
}

ZvMode::Owned ZvMode::fitted_ownership(const data::Car& car) const {
    return game::fitted_ownership(*data, car);
}

ZvMode::Owned ZvMode::stock_ownership(const std::string& code) const {
    return game::stock_ownership(*data, code);
}

void ZvMode::own_stock_goods(GameState& career) const {
    game::own_stock_goods(*data, career);
}

std::optional<GarageCar> ZvMode::make_car(const std::string& code) const {
    return game::make_car(*data, code);
}

void ZvMode::apply_new_car_aids(GarageCar& car) const {
    game::apply_new_car_aids(*data, car);
}

Check ZvMode::can_buy_car(const std::string& code) const {
    return game::can_buy_car(*data, state, code);
}

std::int32_t ZvMode::buy_car(const std::string& code, std::int32_t color) {
    if (can_buy_car(code) != Check::ok) {
        return -1;
    }
    GarageCar car = *make_car(code);
    apply_new_car_aids(car);
    car.color = clamped_color(*data, code, color);
    place_car(state, std::move(car));
    state.credits -= car_price(code);
    if (state.ride < 0) {
        state.ride = 0;
    }
    return 0;
}

std::int32_t ZvMode::place_in_garage(GarageCar car) {
    if (state.garage.size() >= kGarageLimit) {
        return -1;
    }
    place_car(state, std::move(car));
    return 0;
}

std::int32_t ZvMode::add_garage_car(GarageCar car) {
    return place_in_garage(std::move(car));
}

Check ZvMode::can_buy_guest_car(const GarageCar& car) const {
    return game::can_buy_guest_car(*data, state, car);
}

std::int32_t ZvMode::buy_guest_car(const GarageCar& car) {
    if (can_buy_guest_car(car) != Check::ok) {
        return -1;
    }
    GarageCar copy = car;
    copy.wheel.clear();
    const std::int32_t price = car_price(car.code);
    place_car(state, std::move(copy));
    state.credits -= price;
    if (state.ride < 0) {
        state.ride = 0;
    }
    return 0;
}

std::int32_t ZvMode::add_prize_car(const std::string& code, std::int32_t color_id,
                                   const std::string& origin) {
    return add_prize_car_paint(code, data->color_index(code, color_id), origin);
}

std::int32_t ZvMode::add_prize_car_paint(const std::string& code, std::int32_t color,
                                         const std::string& origin) {
    return game::add_prize_car(*data, state, code, color, origin);
}

std::int32_t ZvMode::add_car(const std::string& code, std::int32_t color) {
    std::optional<GarageCar> car = make_car(code);
    if (!car || state.garage.size() >= kGarageLimit) {
        return -1;
    }
    apply_new_car_aids(*car);
    car->color = clamped_color(*data, code, color);
    place_car(state, std::move(*car));
    if (state.ride < 0) {
        state.ride = 0;
    }
    return 0;
}

Check ZvMode::can_sell(std::int32_t i) const {
    return game::can_sell(*data, state, i);
}

std::int64_t ZvMode::sell_car(std::int32_t i) {
    if (can_sell(i) != Check::ok) {
        return 0;
    }
    const std::int64_t price = sell_price(state.garage[static_cast<std::size_t>(i)]);
    take_car(state, i);
    state.credits += price;
    return price;
}

void ZvMode::remove_car(std::int32_t i) {
    if (valid_index(state, i)) {
        take_car(state, i);
    }
}

void ZvMode::ride(std::int32_t i) {
    if (valid_index(state, i)) {
        state.ride = i;
    }
}

std::vector<std::int32_t> ZvMode::garage_order(int key) const {
    std::vector<float> powers;
    if (key == 6) {
        for (const GarageCar& car : state.garage) {
            powers.push_back(power_ps(car));
        }
    }
    return game::garage_order(*data, state, key, powers);
}

std::string ZvMode::sort_value(const GarageCar& car, int key) const {
    switch (key) {
    case 2: {
        const data::Car* found = data->car(car.code);
        return found ? found->maker_name : std::string();
    }
    case 3:
        return data->color_name(static_cast<std::uint32_t>(data->color_id(car.code, car.color)));
    case 4:
        return (car_flags(car.code) & car_flag::kNotForSale) ? "-"
                                                             : format_credits(sell_price(car));
    case 5:
        return strprintf("%.1f km", car.condition.distance / 1000);
    case 6:
        return power_text(power_ps(car), " ");
    case 7: {
        const std::optional<int> drive = drive_type(*data, car.parts);
        return drive ? data::drive_type_name(static_cast<std::uint8_t>(*drive)) : "";
    }
    case 8:
        return turbocharged(*data, car.parts) ? "TURBO" : "NA";
    default:
        return {};
    }
}

std::string ZvMode::model_of(const GarageCar& car) const {
    return game::model_of(*data, car);
}

// Power.

PowerPeak ZvMode::power_peak(const GarageCar& car) const {
    const std::optional<sim::CarSpec> spec = car_spec(car, nullptr);
    if (!spec) {
        return {};
    }
    return spec_power_peak(*spec, engine_factor(car.condition));
}

float ZvMode::power_ps(const GarageCar& car) const {
    return power_peak(car).power_ps;
}

std::optional<sim::CarSpec> ZvMode::car_spec(const GarageCar& car, std::string* error) const {
    return sim::build_car_spec(*data, car.code, car.parts, car.settings, error);
}

float ZvMode::ride_power_ps() const {
    const GarageCar* car = ridden();
    return car ? power_ps(*car) : 0.0f;
}

float ZvMode::power_with(std::int32_t goods) const {
    const GarageCar* car = ridden();
    if (!car) {
        return 0.0f;
    }
    GarageCar copy = *car;
    return fit(copy, goods) ? power_ps(copy) : power_ps(*car);
}

std::string ZvMode::power_text(float ps, const char* separator) const {
    return std::to_string(display_power(ps, data->units)) + separator + power_unit(data->units);
}

// Parts, wheels, wash and oil.

std::optional<PartOffer> ZvMode::part_offer(std::int32_t goods) const {
    const GarageCar* car = ridden();
    return car ? scaled_offer(*data, car->code, goods) : std::nullopt;
}

bool ZvMode::owns(std::int32_t goods) const {
    const GarageCar* car = ridden();
    return car && owns_goods(*car, goods);
}

Check ZvMode::can_buy_part(std::int32_t goods) const {
    return game::can_buy_part(*data, state, goods);
}

bool ZvMode::buy_part(std::int32_t goods) {
    return game::buy_part(*data, state, goods);
}

bool ZvMode::fit(GarageCar& car, std::int32_t goods) const {
    return fit_goods(*data, car, goods);
}

bool ZvMode::fit_part(std::int32_t goods) {
    return game::fit_part(*data, state, goods);
}

std::int64_t ZvMode::all_tires_price() const {
    return game::all_tires_price(*data, state);
}

Check ZvMode::can_buy_all_tires() const {
    return game::can_buy_all_tires(*data, state);
}

bool ZvMode::buy_all_tires() {
    return game::buy_all_tires(*data, state);
}

Check ZvMode::can_buy_wheel(const std::string& name) const {
    return game::can_buy_wheel(*data, state, name);
}

bool ZvMode::buy_wheel(const std::string& name) {
    return game::buy_wheel(*data, state, name);
}

bool ZvMode::fit_wheel(std::int32_t i, const std::string& name) {
    return game::fit_wheel(*data, state, i, name);
}

bool ZvMode::fit_shop_wheel(const std::string& name) {
    GarageCar* car = ridden();
    if (!car) {
        return false;
    }
    car->wheel = name;
    return true;
}

Check ZvMode::can_wash() const {
    return can_pay_service(state, data->car_wash_price);
}

bool ZvMode::wash() {
    if (can_wash() != Check::ok) {
        return false;
    }
    state.credits -= data->car_wash_price;
    ridden()->condition.dirt = 0;
    return true;
}

Check ZvMode::can_change_oil() const {
    return can_pay_service(state, data->oil_change_price);
}

bool ZvMode::change_oil() {
    if (can_change_oil() != Check::ok) {
        return false;
    }
    state.credits -= data->oil_change_price;
    ridden()->condition.oil = kFreshOil;
    return true;
}

// Engine condition.

float ZvMode::oil_age(float oil) {
    return game::oil_age(oil);
}

float ZvMode::engine_factor(const CarCondition& condition) {
    return sim::engine_condition_factor(condition.engine, condition.oil);
}

bool ZvMode::carries_engine_condition(std::string_view mode) {
    return game::carries_engine_condition(mode);
}

sim::EngineCondition ZvMode::run_condition(const CarCondition& condition) {
    return game::run_condition(condition);
}

sim::EngineCondition ZvMode::driven(sim::EngineCondition condition, float metres) {
    return game::driven(condition, metres);
}

void ZvMode::end_run(std::int32_t i, const sim::EngineCondition& condition, std::uint32_t units) {
    game::end_run(state, i, condition, units);
}

std::int32_t ZvMode::garage_index(const GarageCar& car) const {
    for (std::size_t i = 0; i < state.garage.size(); ++i) {
        if (&state.garage[i] == &car) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Entering events.

std::optional<EventRules> ZvMode::rules(const std::string& code) const {
    return event_rules(*data, code);
}

EntryCheck ZvMode::check_entry(const std::string& code, const GarageCar& car) const {
    return game::check_entry(*data, state, code, car);
}

Check ZvMode::can_enter(const std::string& code) const {
    return game::can_enter(*data, state, code);
}

bool ZvMode::series_unlocked(const std::string& series) const {
    return game::series_unlocked(*data, state, series);
}

bool ZvMode::tuned(const GarageCar& car) const {
    return tuned_build(*data, car.code, car.parts).first;
}

std::pair<bool, int> ZvMode::tuned(const data::CarDatabase& database, const std::string& code,
                                   const data::PartIds& parts) {
    return tuned_build(database, code, parts);
}

std::vector<std::string> ZvMode::pick_opponents(const std::string& code, std::string_view mode,
                                                GameRandom& random,
                                                std::vector<int>* paints) const {
    return game::pick_opponents(*data, state, code, mode, random, paints);
}

int ZvMode::pool_paint(const std::string& label, std::int32_t color) const {
    return game::pool_paint(*data, label, color);
}

std::vector<int> ZvMode::pool_paints(const std::string& code,
                                     const std::vector<std::string>& opponents) const {
    return game::pool_paints(*data, code, opponents);
}

// Results, championships and prizes.

namespace {

PrizeDesk desk_of(bool enabled, std::int32_t& skipped, std::vector<PrizeRoll>& rolls) {
    return {enabled, &skipped, &rolls};
}

}  // namespace

Award ZvMode::record_race(const std::string& code, std::int32_t place) {
    return game::record_race(*data, state, desk_of(prizes_enabled, prizes_skipped, prize_rolls),
                             code, place);
}

bool ZvMode::start_championship(const std::string& code) {
    return game::start_championship(*data, state, code);
}

Award ZvMode::record_round(std::int32_t place, std::vector<std::int32_t> order) {
    return game::record_round(*data, state, desk_of(prizes_enabled, prizes_skipped, prize_rolls),
                              place, std::move(order));
}

void ZvMode::note_race_prize(const EventRules& event, std::int32_t place, std::int64_t money) {
    game::note_race_prize(state, event, place, money);
}

std::int32_t ZvMode::pick_trophy() {
    return game::pick_trophy(*data, state);
}

std::vector<std::int32_t> ZvMode::award_prizes(const std::string& code) {
    return game::award_prizes(*data, state, desk_of(prizes_enabled, prizes_skipped, prize_rolls),
                              code);
}

std::vector<std::int32_t> ZvMode::give_prizes(const std::function<bool(const PrizeSet&)>& accept) {
    return game::give_prizes(*data, state, desk_of(prizes_enabled, prizes_skipped, prize_rolls),
                             accept);
}

std::vector<const PrizeSet*> ZvMode::earned_prizes() const {
    return game::earned_prizes(*data, state);
}

std::vector<std::int32_t> ZvMode::award_earned_prizes() {
    const std::vector<const PrizeSet*> earned = earned_prizes();
    return give_prizes(
        [&](const PrizeSet& set) { return std::ranges::find(earned, &set) != earned.end(); });
}

bool ZvMode::prize_earned(const PrizeSet& set) const {
    return game::prize_earned(*data, state, set);
}

std::int32_t ZvMode::pick_prize(const PrizeSet& set) {
    return game::pick_prize(state.rng, set);
}

std::int32_t ZvMode::prize_paint(const PrizeCar& car) {
    return game::prize_paint(*data, state.rng, car);
}

bool ZvMode::league_complete(const std::string& league) const {
    return game::league_complete(*data, state, league);
}

std::pair<int, int> ZvMode::series_results(const std::string& key) const {
    return game::series_results(*data, state, key);
}

bool ZvMode::zv_mode_code(std::string_view code) {
    if (code.empty()) {
        return false;
    }
    switch (code.front()) {
    case 'D':
    case 'E':
    case 'G':
        return true;
    case 'L':
        return code.size() >= 3 &&
               (code[2] == 'A' || code[2] == 'B' || code[2] == 'R' || code[2] == 'S');
    case 'M':
        return code.size() >= 2 && (code[1] == '1' || code[1] == '4' || code[1] == 'M');
    default:
        return false;
    }
}

// Licences.

std::int32_t ZvMode::license_index_of(std::string_view code) {
    return game::license_index_of(code);
}

bool ZvMode::license_held(std::int32_t license) const {
    return game::license_held(state, license);
}

bool ZvMode::license_all_gold(std::int32_t license) const {
    return game::license_all_gold(state, license);
}

std::int32_t ZvMode::highest_license() const {
    return game::highest_license(state);
}

Check ZvMode::can_open_license_page(std::int32_t page) const {
    return game::can_open_license_page(state, page);
}

Check ZvMode::can_take_test(const std::string& code) const {
    return game::can_take_test(state, code);
}

std::int32_t ZvMode::judge(const std::string& code, bool finished, double seconds) const {
    return game::judge(*data, code, finished, seconds);
}

Award ZvMode::record_license(const std::string& code, bool finished, double seconds) {
    return record_license_medal(code, judge(code, finished, seconds), seconds);
}

Award ZvMode::record_license_medal(const std::string& code, std::int32_t medal, double seconds) {
    return game::record_license_medal(
        *data, state, desk_of(prizes_enabled, prizes_skipped, prize_rolls), code, medal, seconds);
}

// Time trials, rankings, machine tests and completion.

std::vector<double> ZvMode::time_trial_defaults(const std::string& code) const {
    return game::time_trial_defaults(*data, code);
}

std::vector<RankEntry> ZvMode::time_trial_seed_ranking(const data::CarDatabase& database,
                                                       const std::string& code) {
    return game::time_trial_seed_ranking(database, code);
}

std::string ZvMode::record_name(const std::string& name) const {
    return game::record_name(*data, name);
}

std::vector<RankEntry> ZvMode::ranking_top(const std::string& key, std::size_t n) const {
    return game::ranking_top(*data, state, key, n);
}

std::int32_t ZvMode::add_record(const std::string& key, double value, const std::string& car,
                                bool lower_is_better, std::size_t n) {
    return game::add_record(state, key, value, car, lower_is_better, n);
}

std::int32_t ZvMode::record_machine_test(const std::string& code, double value,
                                         const std::string& car) {
    return game::record_machine_test(state, code, value, car);
}

std::int32_t ZvMode::course_time_trial_index(const std::string& course) const {
    return game::course_time_trial_index(*data, course);
}

std::int32_t ZvMode::record_course_time_trial(const std::string& course, double seconds,
                                              const std::string& car) {
    return game::record_course_time_trial(*data, state, course, seconds, car);
}

float ZvMode::completion() const {
    return career_completion(*data, state);
}

std::int32_t ZvMode::arcade_completion() const {
    return game::arcade_completion(*data, state);
}

std::string ZvMode::completion_text() const {
    return game::completion_text(completion());
}

float ZvMode::completion_percent() const {
    return ps2::mul(completion(), 100.0f);
}

std::string ZvMode::completion_file_text(float percent) {
    return game::completion_file_text(percent);
}

bool ZvMode::all_races_won() const {
    return !state.race_best.empty() && all_result_codes_won(*data, state);
}

bool ZvMode::time_trials_cleared() const {
    return std::ranges::all_of(state.arcade_time_ranks,
                               [](std::int32_t rank) { return rank == 0; });
}

// Arcade.

std::int32_t ZvMode::arcade_difficulty(std::string_view code) {
    return game::arcade_difficulty(code);
}

std::int32_t ZvMode::arcade_course_count() const {
    return game::arcade_course_count(*data);
}

std::int32_t ZvMode::arcade_course_index(const std::string& course) const {
    return game::arcade_course_index(*data, course);
}

std::int32_t ZvMode::arcade_course_level(const std::string& course) const {
    return game::arcade_course_level(*data, course);
}

bool ZvMode::arcade_course_open(const std::string& course) const {
    const std::int32_t level = arcade_course_level(course);
    return level >= 0 && level <= state.arcade_level;
}

bool ZvMode::arcade_course_dirt(const std::string& course) const {
    return game::arcade_course_dirt(*data, course);
}

std::vector<std::string> ZvMode::arcade_courses(const std::string& group) const {
    return arcade_course_codes(*data, state, group);
}

bool ZvMode::arcade_car_level_open(std::int32_t level) const {
    return game::arcade_car_level_open(state, level);
}

std::vector<const ZvData::ArcadeCar*> ZvMode::arcade_cars(const std::string& car_class) const {
    return arcade_class_cars(*data, state, car_class);
}

bool ZvMode::arcade_car_region_hidden(const std::string& label) const {
    return game::arcade_car_region_hidden(*data, label);
}

std::int32_t ZvMode::arcade_best(std::int32_t row, std::int32_t course) const {
    return game::arcade_best(*data, state, row, course);
}

bool ZvMode::arcade_won_at_least(std::int32_t course, std::int32_t difficulty) const {
    return game::arcade_won_at_least(*data, state, course, difficulty);
}

bool ZvMode::arcade_group_won(std::int32_t level, std::int32_t difficulty) const {
    return game::arcade_group_won(*data, state, level, difficulty);
}

bool ZvMode::arcade_all_won_at(std::int32_t row) const {
    return game::arcade_all_won_at(*data, state, row);
}

bool ZvMode::arcade_ending_open() const {
    return league_complete("beginner") || league_complete("amateur") || league_complete("pro") ||
           arcade_all_won_at(0) || arcade_all_won_at(1) || arcade_all_won_at(2) ||
           arcade_all_won_at(3);
}

bool ZvMode::arcade_long_ending_open() const {
    return league_complete("amateur") || league_complete("pro") || arcade_all_won_at(1) ||
           arcade_all_won_at(2) || arcade_all_won_at(3);
}

ZvMode::ArcadeOutcome ZvMode::arcade_single_race(const std::string& code, const std::string& course,
                                                 std::int32_t place) {
    return game::arcade_single_race(*data, state, code, course, place);
}

void ZvMode::arcade_unlock_pass(ArcadeOutcome& outcome) {
    game::arcade_unlock_pass(*data, state, outcome);
}

std::int32_t ZvMode::arcade_time_trial(const std::string& code, double seconds,
                                       const std::string& car) {
    return game::arcade_time_trial(
        *data, state, desk_of(prizes_enabled, prizes_skipped, prize_rolls), code, seconds, car);
}

ExpertRules active_expert_rules(const GameState& state) {
    return expert_mode() ? state.expert.valid() : ExpertRules();
}

}  // namespace trov::game
