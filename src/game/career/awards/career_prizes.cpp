/*
 * Decides which prize cars a career has earned and puts them in its garage. One group of rules
 * asks whether the code just finished triggers a set and limits repeats; another looks at the
 * state alone to find what is still owed. Both lead to the same giving loop, which walks the prize
 * sets in order, draws paints and a car for each accepted set, and records the set's name once the
 * car is in. The draws advance the career's own random state, so their number and order shape
 * later prizes.
 */
#include "game/career/awards/career_prizes.h"

#include <algorithm>
#include <optional>

#include "core/ee/ps2.h"
#include "core/maths/random.h"
#include "game/career/awards/career_random.h"
#include "game/career/cars/career_garage.h"
#include "game/career/events/career_codes.h"
#include "game/career/progress/career_records.h"
#include "game/career/progress/career_wins.h"

namespace trov::game {
namespace {

constexpr char kArcadeCompulsory[] = "arcade_compulsory_complete";
constexpr char kCareerComplete[] = "zvmode_complete";

/// The league of a league key ("zvmode_beginner_complete" and the like); none for others.
std::optional<std::string> league_key_tier(const std::string& name) {
    static const std::pair<const char*, const char*> kKeys[] = {
        {"zvmode_beginner_complete", "beginner"}, {"zvmode_amateur_complete", "amateur"},
        {"zvmode_pro_complete", "pro"},           {"zvmode_dirt_complete", "dirt"},
        {"zvmode_enduro_complete", "end"},
    };
    for (const auto& [key, league] : kKeys) {
        if (name == key) {
            return league;
        }
    }
    return std::nullopt;
}

/// The share of the career a completion key asks for; 0 for other names.
float completion_key_ratio(const std::string& name) {
    if (name == "achieve_half") {
        return 0.5f;
    }
    if (name == "achieve_3_quoter") {
        return 0.75f;
    }
    return name == "achieve_complete" ? 1.0f : 0.0f;
}

// Rank 0 is first place; one trial at any other rank is enough to fail.
bool time_trials_first(const GameState& state) {
    return std::ranges::all_of(state.arcade_time_ranks,
                               [](std::int32_t rank) { return rank == 0; });
}

// The licence index is not checked, so callers pass only one that license_index_of accepted.
bool license_gold(const GameState& state, std::int32_t license) {
    for (std::size_t t = 0; t < 8; ++t) {
        if (state.licenses[static_cast<std::size_t>(license) * 8 + t].medal != 0) {
            return false;
        }
    }
    return true;
}

/// A set of one car is given once; one of several is drawn again at every win of its race.
bool repeat_allowed(const GameState& state, const PrizeSet& set, const std::string& code) {
    if (set.cars.size() <= 1) {
        return !state.prizes.contains(set.name);
    }
    // A set of several cars passes only under its own name. One that is reached through its
    // series, league or completion share is refused here, as its name differs from the code.
    return set.name == code;
}

bool award_accepts(const ZvData& data, const GameState& state, const PrizeSet& set,
                   const std::string& code) {
    const std::string& s = set.name;
    // Dropping the last four characters leaves the series part, so "abc0003" gives "abc". Codes of
    // four characters or fewer stay whole.
    const std::string prefix = code.size() > 4 ? code.substr(0, code.size() - 4) : code;
    bool condition = false;
    if (s == kArcadeCompulsory) {
        // The first matching branch decides alone, so the order matters: a set named exactly like
        // the code is judged here before the series rule can see it.
        condition = time_trials_first(state);
    } else if (s == code) {
        const std::int32_t license = license_index_of(s);
        condition = license >= 0 ? license_gold(state, license)
                                 : state.best_position(s) == 0 || is_series_key(s);
    } else if (is_series_key(s) && s.substr(0, s.size() - 4) == prefix && license_index_of(s) < 0) {
        const auto [count, won] = series_results(data, state, s);
        condition = won == count;
    } else if (const std::optional<std::string> league = league_key_tier(s)) {
        // The code must belong to the league, so a win elsewhere does not hand out a league prize
        // even if the league is complete.
        condition = code_league(code) == *league && league_complete(data, state, *league);
    } else if (s == kCareerComplete) {
        condition = zv_mode_code(code) && all_result_codes_won(data, state);
    } else if (const float ratio = completion_key_ratio(s); ratio > 0) {
        // The code plays no part here, so any award call can give a completion prize once the
        // share is reached.
        condition = ratio <= career_completion(data, state);
    }
    return condition && repeat_allowed(state, set, code);
}

}  // namespace

void stir_career_random(GameState& state) {
    GameRandom::stir(state.rng, hardware_random(), shared_random());
}

// A fixed colour counts only if the index found leads back to that same colour; it then costs no
// random draw. Otherwise a paint is drawn.
std::int32_t prize_paint(const ZvData& data, std::uint32_t& rng, const PrizeCar& car) {
    if (car.color >= 0) {
        const int index = data.color_index(car.label, car.color);
        if (data.color_id(car.label, index) == car.color) {
            return index;
        }
    }
    const int n = data.color_count(car.label);
    const float r = GameRandom::rand01(rng);
    // The product plus a half can reach the count itself: with 4 paints and a draw of 0.9 it is
    // 4.1, giving 4, which falls back to paint 0. The unsigned comparison also catches negative
    // values, and a car without colours gets 0.
    const std::int32_t paint = ps2::to_int(ps2::add(ps2::mul(static_cast<float>(n), r), 0.5f));
    return static_cast<std::uint32_t>(paint) < static_cast<std::uint32_t>(n) ? paint : 0;
}

// Weights are listed in the order of the set's cars, so the index drawn fits that list and the
// candidates built from it.
std::int32_t pick_prize(std::uint32_t& rng, const PrizeSet& set) {
    std::vector<int> weights;
    for (const PrizeCar& car : set.cars) {
        weights.push_back(car.weight);
    }
    return pick_weighted(weights, rng);
}

std::vector<std::int32_t> give_prizes(const ZvData& data, GameState& state, const PrizeDesk& desk,
                                      const std::function<bool(const PrizeSet&)>& accept) {
    std::vector<std::int32_t> given;
    // Cleared even when prizes are switched off, so that rolls of an earlier call do not linger.
    if (desk.rolls) {
        desk.rolls->clear();
    }
    if (!desk.enabled) {
        return given;
    }
    bool stirred = false;
    for (const PrizeSet& set : data.prize_sets) {
        if (set.cars.empty() || !accept(set)) {
            continue;
        }
        // Stirred once a call, at the first accepted set, so a call that accepts nothing leaves
        // the random state as it was.
        if (!stirred) {
            stir_career_random(state);
            stirred = true;
        }
        // The set is not recorded as given, so a full garage does not use up a prize that is given
        // once.
        if (state.garage.size() >= kGarageLimit) {
            if (desk.skipped) {
                ++*desk.skipped;
            }
            continue;
        }
        PrizeRoll roll{set.name, {}, {}, 0};
        for (const PrizeCar& car : set.cars) {
            roll.cars.push_back(data.prize_candidate(car));
        }
        // Every candidate gets its paint before the car is picked. Changing this order, or
        // painting only the winner, would change which car the same random state yields.
        for (const PrizeCar& candidate : roll.cars) {
            roll.paints.push_back(prize_paint(data, state.rng, candidate));
        }
        roll.pick = pick_prize(state.rng, set);
        const std::size_t pick = static_cast<std::size_t>(roll.pick);
        // If the car cannot be added, the set stays unrecorded, though its draws are already
        // spent.
        if (add_prize_car(data, state, roll.cars[pick].label, roll.paints[pick], set.name) < 0) {
            continue;
        }
        state.prizes.insert(set.name);
        // The newest car has position 0 and moves the earlier ones up by one, so three gifts
        // return 2, 1, 0.
        for (std::int32_t& index : given) {
            ++index;
        }
        given.push_back(0);
        if (desk.rolls) {
            desk.rolls->push_back(std::move(roll));
        }
    }
    return given;
}

std::vector<std::int32_t> award_prizes(const ZvData& data, GameState& state, const PrizeDesk& desk,
                                       const std::string& code) {
    return give_prizes(data, state, desk,
                       [&](const PrizeSet& set) { return award_accepts(data, state, set, code); });
}

// Judges by the state alone, without a finished code and without the repeat rule; callers must
// check whether the set was already given.
bool prize_earned(const ZvData& data, const GameState& state, const PrizeSet& set) {
    const std::string& s = set.name;
    if (s == kArcadeCompulsory) {
        return time_trials_first(state);
    }
    // Tested before the series rule, so a licence's name is judged by its medals.
    if (const std::int32_t license = license_index_of(s); license >= 0) {
        return license_gold(state, license);
    }
    if (const std::optional<std::string> league = league_key_tier(s)) {
        return league_complete(data, state, *league);
    }
    if (s == kCareerComplete) {
        return all_result_codes_won(data, state);
    }
    if (const float ratio = completion_key_ratio(s); ratio > 0) {
        return ratio <= career_completion(data, state);
    }
    if (!is_series_key(s)) {
        return state.best_position(s) == 0;
    }
    const auto [count, won] = series_results(data, state, s);
    // Without the first test, a series with no results would pass as 0 of 0.
    return count > 0 && won == count;
}

// The pointers lead into the data's prize sets, so they are valid only as long as that data is.
std::vector<const PrizeSet*> earned_prizes(const ZvData& data, const GameState& state) {
    std::vector<const PrizeSet*> sets;
    for (const PrizeSet& set : data.prize_sets) {
        if (!set.cars.empty() && !state.prizes.contains(set.name) &&
            prize_earned(data, state, set)) {
            sets.push_back(&set);
        }
    }
    return sets;
}

Prizes::Prizes(const std::shared_ptr<const ZvData>& data, GameState& state)
    : data_(data), state_(state) {}

// The desk points at this object's members, so it must not outlive it.
PrizeDesk Prizes::desk() {
    return {prizes_enabled, &prizes_skipped, &prize_rolls};
}

std::vector<std::int32_t> Prizes::award_prizes(const std::string& code) {
    return game::award_prizes(*data_, state_, desk(), code);
}

std::vector<std::int32_t> Prizes::give_prizes(const std::function<bool(const PrizeSet&)>& accept) {
    return game::give_prizes(*data_, state_, desk(), accept);
}

std::vector<const PrizeSet*> Prizes::earned_prizes() const {
    return game::earned_prizes(*data_, state_);
}

std::vector<std::int32_t> Prizes::award_earned_prizes() {
    // The list is fixed before anything is given, so prizes handed out on the way cannot change
    // it. Sets are matched by address, which works because both functions walk the same prize
    // sets.
    const std::vector<const PrizeSet*> earned = earned_prizes();
    return give_prizes(
        [&](const PrizeSet& set) { return std::ranges::find(earned, &set) != earned.end(); });
}

bool Prizes::prize_earned(const PrizeSet& set) const {
    return game::prize_earned(*data_, state_, set);
}

// Advances the career's random state without stirring it, so even a trial pick alters later draws.
std::int32_t Prizes::pick_prize(const PrizeSet& set) {
    return game::pick_prize(state_.rng, set);
}

std::int32_t Prizes::prize_paint(const PrizeCar& car) {
    return game::prize_paint(*data_, state_.rng, car);
}

}  // namespace trov::game
