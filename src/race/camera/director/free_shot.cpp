/*
 * Searches the script for a shot that can film a given car for long enough, regardless of script
 * order, and then follows the car through it. find_from() tries the cars in turn through find(),
 * and neither changes the object. take() stores the result, which distance() then measures against
 * and the next search avoids.
 */
#include "race/camera/director/free_shot.h"

#include <algorithm>
#include <cmath>

#include "core/maths/random.h"
#include "race/camera/direction/zvrc_script.h"

namespace trov::race {
namespace {

constexpr float kSlowest = 3;          ///< m/s assumed for a car that crawls.
constexpr float kFarEnough = 15;       ///< Metres between the old and the new camera.
constexpr float kMostProgress = 0.8f;  ///< Of a free shot when it is taken.

float horizontal_distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

std::optional<std::pair<int, int>> FreeShot::find(const ZvrcScript& script, const FieldCar& car,
                                                  float min_time) const {
    const int n = script.variants();
    const int first = script.wrapped_lap_variant(car.lap);
    // Keeps the sign but never less than 3 m/s, so the division below can't be by zero.
    const float speed =
        car.speed >= 0 ? std::max(car.speed, kSlowest) : std::min(car.speed, -kSlowest);
    for (int i = 0; i < n; ++i) {
        // Starts at the car's own variant and wraps within 1..n: with n = 3 and first = 3 the
        // order is 3, 1, 2.
        const int variant = (first - 1 + i) % n + 1;
        const float dd = static_cast<float>(variant) * script.lap_length + car.distance;
        for (int s = 0; s < std::ssize(script.shots); ++s) {
            const ZvrcRecord& candidate = script.shots[s];
            // The negated test also turns down a distance that is not a number.
            if (s == shot_ || dd < candidate.start || !(dd < candidate.end) ||
                candidate.progress_at(dd) > kMostProgress) {
                continue;
            }
            // A reversing car leaves by the start. For a shot from 100 to 400 with the car at 220,
            // 30 m/s leaves 6 seconds and -30 m/s leaves 4.
            const float left = ((speed > 0 ? candidate.end : candidate.start) - dd) / speed;
            if (left < min_time) {
                continue;
            }
            // Compares where both cameras begin, ignoring height; before the first take() there is
            // no old shot to compare.
            if (shot_ >= 0 && shot_ < std::ssize(script.shots) &&
                horizontal_distance(candidate.position(0), script.shots[shot_].position(0)) <
                    kFarEnough) {
                continue;
            }
            return std::pair(s, variant);
        }
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> FreeShot::find_from(const ZvrcScript& script,
                                                       const std::vector<FieldCar>& cars, int start,
                                                       float length, int& chosen) const {
    const int n = static_cast<int>(cars.size());
    std::optional<std::pair<int, int>> found;
    for (int i = 0; i < n && !found; ++i) {
        chosen = (start + i) % n;
        found = find(script, cars[chosen], length);
    }
    if (!found) {
        // The loop has left the last car tried in it.
        chosen = start;
    }
    return found;
}

void FreeShot::take(std::pair<int, int> found, GameRandom& rng) {
    shot_ = found.first;
    variant_ = found.second;
    distance_offset_ = 0;
    moves_.draw(rng);
}

float FreeShot::distance(const ZvrcScript& script, const ZvrcRecord& shot, float distance) {
    float g = distance_offset_ + static_cast<float>(variant_) * script.lap_length + distance;
    // More than half a lap before the start means the car has crossed the line. With laps of 1000,
    // variant 1 and a start of 1900, distance 20 gives 1020, below 1400, so it becomes 2020. The
    // offset keeps that lap for later calls, and one call adds at most one.
    if (g < shot.start - script.lap_length * 0.5f) {
        distance_offset_ += script.lap_length;
        g += script.lap_length;
    }
    return g;
}

float FreeShot::step_roll(double dt, bool car_aimed) {
    moves_.step_spring(dt);
    return moves_.roll(car_aimed);
}

}  // namespace trov::race
