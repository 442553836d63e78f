/*
 * Turns the state of a running race into counts of notable happenings, and checks such counts
 * against required minimums. Between calls the watch keeps each car's last driver kind, which cars
 * have stopped, the newest leaf's serial and whether the clock has run, since most counts depend
 * on what changed since the previous look. It must therefore see one race, after each step and in
 * order.
 */
#include "tests/pinned/race_sightings.h"

#include <algorithm>
#include <cmath>

#include "sim/collide/body.h"
#include "sim/race/exact_race.h"

namespace trov::test {
namespace {

using namespace sim::exact;

/// Faster than this, in m/s, a car is on the move.
constexpr float kMoving = 1;
/// Two cars this many metres apart are on their own ways.
constexpr float kApart = 1;

/// Whether a corner of the body rests on another car's side, to be kept there or let go next tick.
bool rests_on_a_car(const sim::collide::exact::Body& body) {
    return std::ranges::any_of(body.points, [](const sim::collide::exact::Point& corner) {
        return (corner.flags & sim::collide::exact::Point::kOnBody) != 0;
    });
}

bool moving(const Car& car) {
    return ee::to_host(car.speed) > kMoving;
}

bool apart(const Car& a, const Car& b) {
    // Height is left out: only the distance in the x-y plane counts, and exactly one metre is
    // already apart.
    return std::hypot(ee::to_host(a.pos.x - b.pos.x), ee::to_host(a.pos.y - b.pos.y)) >= kApart;
}

/// Counts the pool's leaves newer than `last`, and moves `last` to the newest.
int new_leaves(const Sparks& pool, std::int32_t& last) {
    // `last` stays put during the walk because the list need not be in serial order. With `last`
    // at 5 and serials 8, 6, 3, both 8 and 6 count and `last` ends at 8; raising it at once would
    // lose the 6.
    int count = 0;
    std::int32_t newest = last;
    for (int slot = pool.active_head; slot >= 0; slot = pool.slots[slot].next) {
        if (pool.leaf_flags[slot] == 1 && pool.leaf_serials[slot] > last) {
            ++count;
            newest = std::max(newest, pool.leaf_serials[slot]);
        }
    }
    last = newest;
    return count;
}

}  // namespace

void RaceWatch::take(const ExactRace& race) {
    if (!race.contacts.pair_contacts.empty()) {
        ++seen_.car_contacts;
    }
    if (std::ranges::any_of(race.contacts.bodies, rests_on_a_car)) {
        ++seen_.resting_contacts;
    }
    if (!race.contacts.wall.empty() && race.contacts.wall.front()) {
        ++seen_.wall_ticks;
    }
    // Only the first look fills these, so a car already in a pit stop then counts as having just
    // come to one.
    driver_kinds_.resize(race.cars.size(), kDriverOwn);
    stopped_.resize(race.cars.size(), false);
    for (std::size_t car = 0; car < race.cars.size(); ++car) {
        const int kind = race.cars[car].driver_kind;
        // Only the change into a pit stop counts, however many ticks the car stands there. A car's
        // second stop raises `pit_stops` but not `cars_stopped`.
        if (kind == kDriverPitStop && driver_kinds_[car] != kDriverPitStop) {
            ++seen_.pit_stops;
            if (!stopped_[car]) {
                stopped_[car] = true;
                ++seen_.cars_stopped;
            }
        }
        driver_kinds_[car] = kind;
    }
    // Car 0 is the one compared against, so a ghost index of 0 or below means there is nothing to
    // measure.
    if (race.ghost_car >= 1 && race.ghost_car < std::ssize(race.cars) &&
        apart(race.cars[race.ghost_car], race.cars.front())) {
        ++seen_.ghost_apart;
    }
    seen_.leaves += new_leaves(race.sparks, last_leaf_);
    // Latched, so the moving cars are counted on one tick only, the first with a clock other than
    // zero.
    if (!clock_started_ && race.flow.clock != 0) {
        clock_started_ = true;
        seen_.rolling_cars = static_cast<int>(std::ranges::count_if(race.cars, moving));
    }
}

std::string RaceSightings::shortfall(const RaceSightings& least) const {
    std::string lacking;
    const auto check = [&lacking](int seen, int needed, const char* what) {
        // A minimum of 0 asks for nothing. With 2 pit stops needed and none seen, the text reads
        // "0 of 2 pit stops"; further lacks follow after "; ".
        if (seen < needed) {
            lacking += (lacking.empty() ? "" : "; ") + std::to_string(seen) + " of " +
                       std::to_string(needed) + " " + what;
        }
    };
    check(car_contacts, least.car_contacts, "ticks with two cars in contact");
    check(resting_contacts, least.resting_contacts,
          "ticks ending with a car's corner resting on another's side");
    check(pit_stops, least.pit_stops, "pit stops");
    check(cars_stopped, least.cars_stopped, "cars of the field stopped at their own pit boxes");
    check(ghost_apart, least.ghost_apart, "ticks with the ghost apart from the player");
    check(rolling_cars, least.rolling_cars, "cars on the move at the start");
    check(wall_ticks, least.wall_ticks, "ticks with the first car against a wall");
    check(leaves, least.leaves, "leaves thrown");
    return lacking;
}

}  // namespace trov::test
