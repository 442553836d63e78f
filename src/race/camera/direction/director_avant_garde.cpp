/*
 * Cuts go through one path: a car is picked, then searched for a course shot that still has enough
 * time to run, and a procedural shot fills in when no car has one. The search changes nothing; the
 * state of the old shot is cleared only once it is over, and the new shot is written on top. The
 * last free shot is remembered across cuts, so that the next one can be a different shot from a
 * different place.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "race/camera/direction/replay_director.h"

// The avant-garde direction: cuts on the cut clock to a free shot of some car, or to a procedural
// shot, each with a rolled colour look.
namespace trov::race {
namespace {

constexpr float kSlowest = 3;          ///< m/s assumed for a car that crawls.
constexpr float kFarEnough = 15;       ///< Metres between the old and the new camera.
constexpr float kMostProgress = 0.8f;  ///< Of a free shot when it is taken.
float horizontal_distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

bool ReplayDirector::avant_garde_due(int request, bool hold, bool pressed) {
    // Taken even when another reason already makes the cut due, so one repick causes one cut. A
    // press or a repick cuts through a hold; a clock request does not.
    const bool was_repick = std::exchange(repick, false);
    look.step();
    return pressed || was_repick || (request > 0 && !hold);
}

std::optional<std::pair<int, int>> ReplayDirector::find_free_shot(const FieldCar& car,
                                                                  float min_time) const {
    if (!has_shots()) {
        return std::nullopt;
    }
    const int n = script->variants();
    const int first = script->wrapped_lap_variant(car.lap);
    // The sign is kept and the size is at least 3, so the division below never meets zero and a
    // car at rest still gets a finite time.
    const float speed =
        car.speed >= 0 ? std::max(car.speed, kSlowest) : std::min(car.speed, -kSlowest);
    for (int i = 0; i < n; ++i) {
        // Starts at the car's own variant and wraps within 1..n: with 3 variants and a first of 3,
        // the order is 3, 1, 2.
        const int variant = (first - 1 + i) % n + 1;
        const float dd = static_cast<float>(variant) * script->lap_length + car.distance;
        for (int s = 0; s < std::ssize(script->shots); ++s) {
            const ZvrcRecord& candidate = script->shots[s];
            if (s == free_shot || dd < candidate.start || !(dd < candidate.end) ||
                candidate.progress_at(dd) > kMostProgress) {
                continue;
            }
            // A reversing car leaves through the start. With 100 m to go at 50 m/s, 2 seconds are
            // left, too few for a shot of 4.
            const float left = ((speed > 0 ? candidate.end : candidate.start) - dd) / speed;
            if (left < min_time) {
                continue;
            }
            if (free_shot >= 0 && free_shot < std::ssize(script->shots) &&
                horizontal_distance(candidate.position(0), script->shots[free_shot].position(0)) <
                    kFarEnough) {
                continue;
            }
            return std::pair(s, variant);
        }
    }
    return std::nullopt;
}

std::optional<ReplayDirector::Cut> ReplayDirector::avant_garde_cut(
    const std::vector<FieldCar>& cars, int current, bool random_car, float length, int request,
    bool hold, std::uint32_t seed) {
    const int n = static_cast<int>(cars.size());
    if (n == 0 || !has_shots()) {
        return std::nullopt;
    }
    bool other_car = false;
    const int start = first_car_to_film(n, current, random_car, other_car);
    int chosen = start;
    const std::optional<std::pair<int, int>> found = free_shot_from(cars, start, length, chosen);
    const bool first_car_found = found && chosen == start;
    // Must come before the new shot is taken, since it would wipe the moves and the procedural
    // shot drawn below.
    clear_shot_moves();
    if (found) {
        take_free_shot(*found, cars[chosen]);
    }
    float look_roll = 0;
    // A free shot found is still covered by a procedural one a quarter of the time. It stays set
    // underneath, and the procedural kind takes precedence while it plays.
    if (!found || draw() < 0.25f) {
        look_roll = procedural.take(rng, cars[chosen].mounts, length, hold, seed);
    }
    const bool dissolves = look.roll(rng, look_roll, request == 3 ? -0.3f : 0);
    if (n >= 2 && (other_car || chosen != start)) {
        target_set(true);
    }
    aim_new_shot = true;
    aim.last_target_valid = false;
    shot_time = 0;
    ++cut_count;
    // Only a timer cut that found its shot on the first car tried counts as not moved.
    return Cut{.car = chosen,
               .moved = !(first_car_found && request == 1),
               .dissolve = dissolves ? 0.5f : 0};
}

int ReplayDirector::first_car_to_film(int n, int current, bool random_car, bool& other_car) {
    int start = std::clamp(current, 0, n - 1);
    if (random_car && n >= 2) {
        // The minimum keeps a draw that rounds up to n in range. Landing on the current car moves
        // on to the next: with 4 cars and car 1 current, a draw of 0.3 gives 1, hence car 2.
        int k = std::min(static_cast<int>(draw() * static_cast<float>(n)), n - 1);
        if (k == start) {
            k = (k + 1) % n;
        }
        start = k;
        other_car = true;
    }
    return start;
}

std::optional<std::pair<int, int>> ReplayDirector::free_shot_from(const std::vector<FieldCar>& cars,
                                                                  int start, float length,
                                                                  int& chosen) const {
    const int n = static_cast<int>(cars.size());
    std::optional<std::pair<int, int>> found;
    for (int i = 0; i < n && !found; ++i) {
        chosen = (start + i) % n;
        found = find_free_shot(cars[chosen], length);
    }
    if (!found) {
        // The loop leaves the last car tried here; the procedural shot is to film the first.
        chosen = start;
    }
    return found;
}

void ReplayDirector::clear_shot_moves() {
    procedural = {};
    onboard = onboard_ride = onboard_started = false;
    moves.clear();
}

void ReplayDirector::take_free_shot(std::pair<int, int> found, const FieldCar& car) {
    shot = free_shot = found.first;
    free_variant = shot_variant = found.second;
    distance_offset = 0;
    shot_lap = script->lap_variant(car.lap);
    moves.draw(rng);
}

}  // namespace trov::race
