/*
 * Runs a small battle state machine for each car and combines its phase, the car's place and
 * random gains into an interest score, from which the next car to follow is proposed. A step
 * refreshes nearness, places and battles first, because the scores then read them. A proposal
 * stays pending until `take_pending` makes it current or `reset_interest` drops it. `begin` clears
 * the battle side and `reset_interest` the score side, so a fresh start needs both. Waits are
 * counted in steps, not seconds.
 */
#include "race/camera/direction/replay_focus.h"

#include <algorithm>

#include "core/maths/random.h"

namespace trov::race {
namespace {

constexpr int kStartHold = 40;
constexpr float kNear = 100;          ///< 10 m, squared.
constexpr float kFar = 900;           ///< 30 m, squared.
constexpr float kSearchRadius = 400;  ///< 20 m, squared.
constexpr int kLonely = 239;
constexpr int kSettle = 120;
constexpr int kTiredOf = 240;
constexpr int kMostPlace = 7;

constexpr std::array<float, 6> kRankBase = {400, 300, 200, 100, 100, 100};
constexpr std::array<float, 6> kRankRate = {1.0f / 60,  0.01f,      0.0066667f,
                                            0.0056667f, 0.0046667f, 0.0033333f};
constexpr std::array<float, 6> kRankFactor = {1.5f, 0.95f, 0.85f, 0.75f, 0.7f, 0.65f};

// Places from 5 on share the last entry of the rank tables, and -1, a place not yet known, falls
// on the leader's entry.
int rank_of(int place) {
    return std::clamp(place, 0, 5);
}

float squared_distance(const ReplayFocus::Car& a, const ReplayFocus::Car& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

int field_size(const std::vector<ReplayFocus::Car>& cars) {
    return std::min(static_cast<int>(cars.size()), ReplayFocus::kCars);
}

float phase_bonus(int phase) {
    return phase == 1 ? 100 : phase == 2 ? 400 : phase == 3 ? 200 : 0;
}

float phase_factor(int phase) {
    return phase == 1 ? 0.98f : phase == 2 ? 0.84f : phase == 3 ? 0.95f : 1.0f;
}

}  // namespace

void ReplayFocus::begin() {
    battles_.fill({});
    // The 40 held steps come on top of the 240 a car must spend alone, so its first search comes
    // no earlier than the 281st battle step.
    hold_.fill(kStartHold);
    place_.fill(-1);
    // With -1 here the first places read do not count as gained or lost in `step_scores`.
    previous_place_.fill(-1);
    near_ = {};
}

void ReplayFocus::reset_interest(int car, int target, const std::vector<Car>& cars,
                                 std::uint32_t seed) {
    rng_ = seed;
    score_.fill(0);
    bonus_.fill(0);
    // With both equal nothing is pending, and `propose` must find a car that beats this one.
    pending_ = current_ = car;
    pending_ready_ = false;
    steps_ = 0;
    for (int k = 0; k < field_size(cars); ++k) {
        const int place = cars[k].place;
        if (target == top) {
            score_[k] = place <= 0 ? kTopScore : 0;
        } else if (target == automatic) {
            score_[k] = kRankBase[rank_of(place)];
        } else {
            score_[k] = k == car ? kTopScore : 0;
        }
    }
}

void ReplayFocus::step(const std::vector<Car>& cars, int car, int target, bool battles,
                       bool change_ok) {
    if (battles) {
        step_battles(cars, change_ok);
    }
    step_scores(cars, car, target);
}

bool ReplayFocus::relation(int a, int b) const {
    return valid(a) && valid(b) && near_[a][b] != 0;
}

// Only the sign of `step` counts, and 0 goes forward. The remainder can be negative: from car 0
// backwards among 8, -1 becomes 7.
int ReplayFocus::next_car(int car, int step, int count) {
    if (count <= 0) {
        return 0;
    }
    const int next = (car + (step < 0 ? -1 : 1)) % count;
    return next < 0 ? next + count : next;
}

// A candidate of phase 1 is not yet `paired`, so it is not reported as a partner.
int ReplayFocus::partner(int car) const {
    return valid(car) && battles_[car].paired ? battles_[car].partner : -1;
}

int ReplayFocus::battle(int car) const {
    return valid(car) ? battles_[car].phase : 0;
}

bool ReplayFocus::battle_changed(int car) const {
    return valid(car) && battles_[car].changed;
}

int ReplayFocus::hold(int car) const {
    return valid(car) ? hold_[car] : 0;
}

void ReplayFocus::set_hold(int car, int steps) {
    if (valid(car)) {
        hold_[car] = steps;
    }
}

float ReplayFocus::score(int car) const {
    return valid(car) ? score_[car] : 0;
}

float ReplayFocus::bonus(int car) const {
    return valid(car) ? bonus_[car] : 0;
}

int ReplayFocus::rank_index(int car) const {
    return valid(car) ? rank_of(place_[car]) : 0;
}

void ReplayFocus::step_battles(const std::vector<Car>& cars, bool change_ok) {
    const int n = field_size(cars);
    // Held cars are cleared too, so a change shows only until the next battle step.
    for (Battle& entry : battles_) {
        entry.changed = false;
    }
    near_ = {};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            near_[i][j] = i != j && squared_distance(cars[i], cars[j]) < kNear;
        }
    }
    // Saved before the refill, since `step_scores` compares the two to find places gained and
    // lost.
    previous_place_ = place_;
    place_.fill(-1);
    for (int i = 0; i < n; ++i) {
        place_[i] = cars[i].place;
    }
    for (int j = 0; j < kCars; ++j) {
        // A held car's battle is frozen: neither its phase nor its timer moves.
        if (hold_[j] >= 1) {
            --hold_[j];
            continue;
        }
        step_battle(j, cars, change_ok);
    }
}

void ReplayFocus::step_battle(int j, const std::vector<Car>& cars, bool change_ok) {
    Battle& entry = battles_[j];
    if (entry.partner < 0) {
        if (entry.timer <= kLonely) {
            ++entry.timer;
        } else if (change_ok) {
            // The candidate starts with its timer at 0 and without raising `changed`, as nothing
            // is paired yet.
            if (const int found = search(j, 1, cars); found >= 0) {
                entry = {.partner = found, .phase = 1};
            }
        }
        return;
    }
    const int d = entry.partner;
    const int r = search(j, 2, cars);
    const bool close = valid(d) && (near_[j][d] != 0 || near_[d][j] != 0);
    // A pair forms within 10 m but parts only beyond 30 m, so it does not flicker at the edge. The
    // size tests come first because either index may lie beyond the present field.
    const auto far_apart = [&] {
        return d >= static_cast<int>(cars.size()) || j >= static_cast<int>(cars.size()) ||
               squared_distance(cars[j], cars[d]) > kFar;
    };
    switch (entry.phase) {
    case 1:
        if (!change_ok) {
            end_battle(j);
        } else if (r >= 0 && r != d) {
            pair_with(j, r, 2);
        } else if (close) {
            // The timer is compared before it rises, so the pair settles on the 121st close step.
            if (entry.timer++ >= kSettle) {
                pair_with(j, d, 3);
            }
        } else {
            end_battle(j);
        }
        break;
    case 2:
        if (far_apart()) {
            end_battle(j);
        } else if (entry.timer <= kLonely) {
            ++entry.timer;
        } else {
            // The pair settles without raising `changed`, because the partner stays the same.
            entry.paired = true;
            entry.phase = 3;
            entry.timer = 0;
        }
        break;
    case 3:
        if (far_apart()) {
            end_battle(j);
        } else if (change_ok) {
            if (r >= 0 && r != d) {
                pair_with(j, r, 2);
            } else if (entry.timer++ >= kTiredOf) {
                end_battle(j);
            }
        }
        break;
    default:
        entry = {};
        break;
    }
}

// The timer also returns to 0, so the car waits another 240 steps before it searches again.
void ReplayFocus::end_battle(int j) {
    battles_[j] = {.changed = true};
}

void ReplayFocus::pair_with(int j, int partner_car, int phase) {
    battles_[j] = {.paired = true, .changed = true, .partner = partner_car, .phase = phase};
}

int ReplayFocus::search(int j, int level, const std::vector<Car>& cars) const {
    const int n = field_size(cars);
    if (!valid(j) || j >= n) {
        return -1;
    }
    const auto in_reach = [&](int k) { return squared_distance(cars[j], cars[k]) < kSearchRadius; };
    int best = -1;
    // At level 1 this takes the best placed car in reach among places 0 to 6: of places 2 and 5 it
    // takes 2.
    for (int k = 0; k < n; ++k) {
        if (near_[j][k] >= level && in_reach(k) && place_[k] < kMostPlace &&
            (best < 0 || place_[k] < place_[best])) {
            best = k;
        }
    }
    if (best >= 0) {
        return best;
    }
    // The fallback looks from the other end: of nearby cars at places 9 and 12 it takes 12.
    for (int k = 0; k < n; ++k) {
        if (near_[j][k] >= 1 && in_reach(k) &&
            (best < 0 || (place_[k] > place_[best] && near_[j][k] >= near_[j][best]))) {
            best = k;
        }
    }
    return best;
}

void ReplayFocus::step_scores(const std::vector<Car>& cars, int car, int target) {
    ++steps_;
    const int n = field_size(cars);
    if (target == automatic) {
        const int followed_partner = partner(car);
        for (int k = 0; k < kCars; ++k) {
            if (k >= n) {
                score_[k] = bonus_[k] = 0;
                continue;
            }
            // The followed pair loses 2 points a second at 60 Hz, while the others gain 10 at
            // random: the leader about once a second, places from 5 on about every five seconds.
            // Interest so drifts away from the car on screen.
            if (k == car || k == followed_partner) {
                score_[k] -= 1.0f / 30;
            } else if (GameRandom::rand01(rng_) < kRankRate[rank_of(place_[k])]) {
                score_[k] += 10;
            }
            if (previous_place_[k] >= 0 && place_[k] >= 0) {
                if (place_[k] < previous_place_[k]) {
                    score_[k] += 150;
                } else if (place_[k] > previous_place_[k]) {
                    score_[k] -= 100;
                }
            }
            score_[k] = std::clamp(score_[k], 0.0f, kTopScore);
            // Kept apart from the score so that it vanishes with the battle. The leader in a new
            // pair gets 400 * 1.5 = 600, place 3 gets 300.
            bonus_[k] = phase_bonus(battles_[k].phase) * kRankFactor[rank_of(place_[k])];
        }
    } else {
        for (int k = 0; k < kCars; ++k) {
            const bool chosen = target == top ? k < n && place_[k] == 0 : k == car;
            score_[k] = chosen ? kTopScore : 0;
            bonus_[k] = 0;
        }
    }
    if (!pending_ready_) {
        propose();
    }
}

void ReplayFocus::propose() {
    // No change for the first 240 steps, then a chance rising to 1 at step 1800; at step 1020 it
    // is 0.5.
    const float chance = std::max(0.0f, static_cast<float>(steps_ - 240) / 1560);
    bool now = chance > 1;
    if (!now && steps_ % 30 == 0) {
        // Drawn from a copy, so `rng_` does not advance here.
        std::uint32_t peek = rng_;
        now = GameRandom::rand01(peek) < chance;
    }
    if (!now) {
        return;
    }
    int best = std::clamp(pending_, 0, kCars - 1);
    for (int k = 0; k < kCars; ++k) {
        // A tie keeps the pending car. If nobody beats it, `steps_` runs on and the chance keeps
        // growing.
        if (score_[k] + bonus_[k] > score_[best] + bonus_[best]) {
            best = k;
        }
    }
    if (best != pending_) {
        pending_ = best;
        pending_ready_ = true;
    }
}

int ReplayFocus::take_pending(int count) {
    // Read before `current_` is overwritten, as the outgoing car's score is set anew below.
    const int outgoing = std::clamp(current_, 0, kCars - 1);
    const int outgoing_place = place_[outgoing];
    current_ = pending_;
    pending_ready_ = false;
    steps_ = 0;
    if (!valid(current_)) {
        return current_;
    }
    score_[current_] += 200;
    // The other cars lose interest according to the new car's battle: 16% for a new pair, nothing
    // without a battle.
    const float factor = phase_factor(battles_[current_].phase);
    for (int k = 0; k < kCars; ++k) {
        if (k != current_) {
            score_[k] *= factor;
        }
    }
    // Comes after the scaling, so the outgoing car restarts at its full rank base, whatever it had
    // gathered.
    score_[outgoing] = kRankBase[rank_of(outgoing_place)];
    for (int k = 0; k < std::min(count, kCars); ++k) {
        score_[k] = std::clamp(score_[k], 0.0f, kTopScore);
    }
    return current_;
}

}  // namespace trov::race
