/*
 * Books finished races into the game state and reports what each one brought in an Award. A single
 * race pays its money, notes the best place and hands out prize cars on a win. A championship is
 * set up by start_championship, then advanced one round per record_round call, and the last round
 * settles the title and clears it. The Results methods only pass their career's data, state and
 * prize desk to the free functions.
 */
#include "game/career/awards/career_results.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/maths/numeric.h"
#include "core/maths/random.h"
#include "game/career/awards/career_random.h"
#include "game/career/events/career_entry.h"
#include "game/career/progress/career_records.h"
#include "game/career/progress/career_wins.h"
#include "game/results/championship_points.h"

namespace trov::game {
namespace {

constexpr std::int32_t kFirstPrizeGrade = 5;
constexpr std::int32_t kLastPrizeGrade = 8;
constexpr std::uint32_t kPaidBelowThird = 0x10000;
constexpr int kTrophyFlagShift = 6;

/// A save may claim any sum, so the money stops at the most it can hold.
void pay(GameState& state, std::int64_t money) {
    state.credits = saturating_add(state.credits, money);
    state.prize_money = saturating_add(state.prize_money, money);
}

void note_best(GameState& state, const std::string& code, std::int32_t place) {
    // A code seen for the first time starts at kNoPlace; an existing entry is left alone by
    // try_emplace, so a worse finish later never overwrites a better one.
    auto [at, added] = state.race_best.try_emplace(code, kNoPlace);
    at->second = std::min(at->second, place);
}

/// The player's place among the opponents, when the caller gave no order.
std::vector<std::int32_t> default_order(std::int32_t place, std::size_t cars) {
    std::vector<std::int32_t> order;
    for (std::size_t i = 1; i < cars; ++i) {
        order.push_back(static_cast<std::int32_t>(i));
    }
    if (place >= 0) {
        // Car 0 is the player. Place 2 among 4 cars turns 1, 2, 3 into 1, 2, 0, 3, and a place
        // past the field is brought back to last. With a negative place the player is left out and
        // the opponents close up.
        const std::size_t at =
            std::min(static_cast<std::size_t>(place), cars > 0 ? cars - 1 : std::size_t{0});
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), 0);
    }
    return order;
}

void score_round(GameState& state, std::int32_t place, const std::vector<std::int32_t>& order,
                 std::span<const int> table) {
    std::vector<std::int32_t>& points = state.championship.points;
    const auto cars = static_cast<std::int32_t>(points.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::int32_t car = order[i];
        // Points follow the position in the order, and a skipped entry still uses up its position,
        // so the cars behind it gain nothing. The player's own entry scores only with a valid
        // place.
        if (car >= 0 && car < cars && (car != 0 || place >= 0)) {
            points[static_cast<std::size_t>(car)] +=
                race::championship_points(static_cast<int>(i), table);
        }
    }
}

/// The player's place on points, from 0: every opponent with as many points stands ahead.
std::int32_t player_standing(const std::vector<std::int32_t>& points) {
    // Both front() and begin() + 1 below need at least one element. A tie goes against the player:
    // 20 points against opponents on 20 and 15 give standing 1, which is no title.
    if (points.empty()) {
        return 0;
    }
    return static_cast<std::int32_t>(
        std::count_if(points.begin() + 1, points.end(),
                      [&](std::int32_t opponent) { return opponent >= points.front(); }));
}

/// The last round's code with "00" for its last two characters.
std::string championship_code(const std::string& last_round) {
    std::string code = last_round;
    // The cut is limited to the code's length, so a code shorter than two characters becomes just
    // "00" instead of making the subtraction wrap.
    const std::size_t cut = std::min<std::size_t>(2, code.size());
    code.replace(code.size() - cut, cut, "00");
    return code;
}

// Called once the last round's points are in. The standing and the title's code are both read from
// the championship, so it may be cleared only at the end, whether or not the player won.
void end_championship(const ZvData& data, GameState& state, const PrizeDesk& desk,
                      const std::optional<EventRules>& rules, Award& award) {
    award.season_over = true;
    award.standing = player_standing(state.championship.points);
    award.champion = award.standing == 0;
    if (award.champion) {
        ++state.trophies;
        const std::int64_t bonus = rules ? rules->champion_bonus : 0;
        // Added to the round's own prize money already in the award, while award.bonus keeps the
        // title's share apart. Only the bonus is paid here, because pay_race_prize has paid the
        // rest.
        award.money += bonus;
        award.bonus = bonus;
        pay(state, bonus);
        award.trophy = pick_trophy(data, state);
        const std::string code = championship_code(state.championship.rounds.back());
        // The title is entered as a win before award_prizes receives the state, but after
        // pick_trophy has taken the career's completion.
        state.race_best[code] = 0;
        award.prize_cars = award_prizes(data, state, desk, code);
        award.prizes_given = true;
    }
    state.championship = {};
}

}  // namespace

std::int64_t race_prize(const EventRules& rules, std::int32_t place) {
    return place >= 0 && static_cast<std::size_t>(place) < rules.prize_money.size()
               ? rules.prize_money[static_cast<std::size_t>(place)]
               : 0;
}

void note_race_prize(GameState& state, const EventRules& rules, std::int32_t place,
                     std::int64_t money) {
    // A finish that paid nothing leaves no mark, whatever its place.
    if (rules.grade < kFirstPrizeGrade || rules.grade > kLastPrizeGrade || money == 0 ||
        place < 0) {
        return;
    }
    if (place <= 2) {
        ++state.trophies;
        // Three bits per grade, one for each podium place: a win in grade 5 sets bit 0 and a third
        // place in grade 8 sets bit 11. That keeps them below the single bit that all lower paid
        // places share.
        state.trophy_set |= 1u << (3 * rules.grade + place - 15);
    } else {
        state.trophy_set |= kPaidBelowThird;
    }
}

namespace {

/// The race's prize money for `place` paid into the award and the account, its trophy noted and a
/// win counted.
void pay_race_prize(GameState& state, const EventRules& rules, std::int32_t place, Award& award) {
    const std::int64_t money = race_prize(rules, place);
    // This assigns rather than adds, so it has to run before a championship bonus goes into the
    // same award.
    award.money = money;
    note_race_prize(state, rules, place, money);
    pay(state, money);
    if (place == 0) {
        ++state.wins;
    }
}

}  // namespace

Award record_race(const ZvData& data, GameState& state, const PrizeDesk& desk,
                  const std::string& code, std::int32_t place) {
    Award award;
    award.place = place;
    const std::optional<EventRules> rules = event_rules(data, code);
    // Every start counts as a race, even when the event has no rules or the place is negative;
    // those two cases then leave with no money and no best place.
    ++state.races;
    if (!rules || place < 0) {
        return award;
    }
    pay_race_prize(state, *rules, place, award);
    // The best place goes into the state before the prize sets are judged for a win.
    note_best(state, code, place);
    if (place == 0) {
        award.prize_cars = award_prizes(data, state, desk, code);
        award.prizes_given = true;
    }
    return award;
}

// The new championship is built aside and moved in at the end, so a refused code leaves a running
// one untouched.
bool start_championship(const ZvData& data, GameState& state, const std::string& code) {
    const RaceSeries* series = data.catalog.series_for(code);
    if (!series || series->champ.empty()) {
        return false;
    }
    Championship championship;
    championship.series = series->name;
    championship.rounds = series->events;
    for (std::size_t i = 0; i < series->events.size(); ++i) {
        if (series->events[i] == code) {
            // Play begins at the round that was asked for: the third event's code starts at round
            // 2, and the rounds before it are not played.
            championship.round = static_cast<std::int32_t>(i);
        }
    }
    championship.opponent_cars =
        pick_opponents(data, state, code, "go_race", race_info_random(), nullptr);
    // Slot 0 belongs to the player and the opponents follow, so 5 opponents need 6 slots.
    championship.points.assign(championship.opponent_cars.size() + 1, 0);
    state.championship = std::move(championship);
    return true;
}

Award record_round(const ZvData& data, GameState& state, const PrizeDesk& desk, std::int32_t place,
                   std::vector<std::int32_t> order) {
    Championship& championship = state.championship;
    // With no championship running, or its round out of range, nothing is booked or counted.
    // Clearing the championship at its end leaves the series empty, which brings later calls here.
    if (championship.series.empty() || championship.round < 0 ||
        static_cast<std::size_t>(championship.round) >= championship.rounds.size()) {
        return {};
    }
    Award award;
    award.place = place;
    const std::string code = championship.rounds[static_cast<std::size_t>(championship.round)];
    const std::optional<EventRules> rules = event_rules(data, code);
    ++state.races;
    if (rules && place >= 0) {
        pay_race_prize(state, *rules, place, award);
    }
    // Unlike in record_race, the place is noted even when the event has no rules. A round win by
    // itself hands out no prize cars.
    if (place >= 0) {
        note_best(state, code, place);
    }
    if (order.empty()) {
        order = default_order(place, championship.points.size());
    }
    score_round(state, place, order, points_table(data, code));
    // Scoring comes before this step because the final standing reads the points. With 5 rounds,
    // booking round 4 makes the counter 5 and ends the championship.
    ++championship.round;
    if (static_cast<std::size_t>(championship.round) >= championship.rounds.size()) {
        end_championship(data, state, desk, rules, award);
    }
    return award;
}

std::vector<int> points_table(const ZvData& data, const std::string& code) {
    const data::ModEvent* event = data.mod_event(code);
    if (!event) {
        return {};
    }
    return std::vector<int>(event->points.begin(), event->points.end());
}

std::int32_t pick_trophy(const ZvData& data, GameState& state) {
    stir_career_random(state);
    const std::int32_t trophy = pick_trophy_index(career_completion(data, state), state.rng);
    // Model 3 sets bit 9. Drawing a model again leaves the flags as they are.
    state.trophy_flags |= 1u << (kTrophyFlagShift + trophy);
    return trophy;
}

// The reference binds to the caller's shared pointer itself, not to a copy, so that pointer must
// outlive this object.
Results::Results(const std::shared_ptr<const ZvData>& data, GameState& state, Prizes& prizes)
    : data_(data), state_(state), prizes_(prizes) {}

Award Results::record_race(const std::string& code, std::int32_t place) {
    // The game:: prefix is needed, since the bare name would find this member function and hide
    // the free one.
    return game::record_race(*data_, state_, prizes_.desk(), code, place);
}

bool Results::start_championship(const std::string& code) {
    return game::start_championship(*data_, state_, code);
}

Award Results::record_round(std::int32_t place, std::vector<std::int32_t> order) {
    return game::record_round(*data_, state_, prizes_.desk(), place, std::move(order));
}

void Results::note_race_prize(const EventRules& rules, std::int32_t place, std::int64_t money) {
    game::note_race_prize(state_, rules, place, money);
}

std::int32_t Results::pick_trophy() {
    return game::pick_trophy(*data_, state_);
}

std::vector<int> Results::points_table(const std::string& code) const {
    return game::points_table(*data_, code);
}

bool Results::league_complete(const std::string& league) const {
    return game::league_complete(*data_, state_, league);
}

std::pair<int, int> Results::series_results(const std::string& key) const {
    return game::series_results(*data_, state_, key);
}

}  // namespace trov::game
