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
constexpr int kFirstExtraMount = 3;

constexpr std::array<float, 5> kHold = {0, 0, 0, 0, 1};
constexpr std::array<float, 5> kLong = {0.35f, 0.6f, 0.7f, 0.85f, 1.0f};
constexpr std::array<float, 5> kShort = {0.0f, 0.3f, 0.5f, 0.7f, 1.0f};

constexpr std::array<std::array<float, 3>, 5> kFilterPresets = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0.3f, 0.3f, 0.3f}, {1, 1, 1}}};

float horizontal_distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

bool ReplayDirector::avant_garde_due(int request, bool hold, bool pressed) {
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
    const int first = wrapped_lap_variant(car.lap);
    const float speed =
        car.speed >= 0 ? std::max(car.speed, kSlowest) : std::min(car.speed, -kSlowest);
    for (int i = 0; i < n; ++i) {
        const int variant = (first - 1 + i) % n + 1;
        const float dd = static_cast<float>(variant) * script->lap_length + car.distance;
        for (int s = 0; s < std::ssize(script->shots); ++s) {
            const ZvrcRecord& candidate = script->shots[s];
            if (s == free_shot || dd < candidate.start || !(dd < candidate.end) ||
                candidate.progress_at(dd) > kMostProgress) {
                continue;
            }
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

int ReplayDirector::procedural_kind(float r, float shot_length, bool hold) {
    const std::array<float, 5>& table = hold ? kHold : shot_length >= 3 ? kLong : kShort;
    for (int i = 0; i < 4; ++i) {
        if (r < table[i]) {
            return i;
        }
    }
    return 4;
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
    clear_shot_moves();
    if (found) {
        take_free_shot(*found, cars[chosen]);
    }
    float look_roll = 0;
    if (!found || draw() < 0.25f) {
        look_roll = take_procedural_shot(cars[chosen], length, hold, seed);
    }
    const bool dissolves = roll_look(look_roll, request == 3 ? -0.3f : 0);
    if (n >= 2 && (other_car || chosen != start)) {
        target_set(true);
    }
    aim_new_shot = true;
    aim.last_target_valid = false;
    shot_time = 0;
    ++cut_count;
    return Cut{.car = chosen,
               .moved = !(first_car_found && request == 1),
               .dissolve = dissolves ? 0.5f : 0};
}

int ReplayDirector::first_car_to_film(int n, int current, bool random_car, bool& other_car) {
    int start = std::clamp(current, 0, n - 1);
    if (random_car && n >= 2) {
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
        chosen = start;
    }
    return found;
}

void ReplayDirector::clear_shot_moves() {
    procedural = {};
    onboard = onboard_ride = onboard_started = false;
    tilt = shake = false;
    roll_spring = roll_spring_velocity = 0;
    roll_spring_clock = 0;
}

void ReplayDirector::take_free_shot(std::pair<int, int> found, const FieldCar& car) {
    roll_angle = draw() * 20 - 10;
    shot = free_shot = found.first;
    free_variant = shot_variant = found.second;
    distance_offset = 0;
    shot_lap = lap_variant(car.lap);
    shake = draw() < 0.17f;
    tilt = draw() < 0.3f;
    if (tilt) {
        tilt_angle = draw() * 60 - 90;
    }
    if (draw() < 0.1f) {
        roll_spring = draw() * 200 - 100;
    }
}

float ReplayDirector::take_procedural_shot(const FieldCar& car, float length, bool hold,
                                           std::uint32_t seed) {
    procedural.kind = procedural_kind(draw(), length, hold);
    procedural.duration = length;
    procedural.seed = seed;
    if (procedural.kind == ProceduralShot::kMount) {
        const int mounts = car.mounts;
        procedural.mount =
            mounts < 4
                ? 0
                : kFirstExtraMount + std::min(static_cast<int>(draw() * (mounts - 3)), mounts - 4);
    }
    return procedural.kind == ProceduralShot::kOrbit ? 0.5f : 0.0f;
}

bool ReplayDirector::roll_look(float a, float b) {
    const float levels = draw();
    if (levels < 0.25f) {
        look.levels_on = true;
        look.black = std::min(draw() * 0.175f, 0.175f);
        look.white = 0.2f + 0.8f * draw();
        if (levels < 0.0125f) {
            std::swap(look.black, look.white);
        }
    } else {
        look.levels_on = false;
        look.black = 0.0f;
        look.white = 1.0f;
    }
    look.trail_on = draw() - a < 0.1f;
    if (look.trail_on) {
        look.trail = (50 + 150 * draw()) / 100;
        look.trail_fading = draw() < 0.5f;
    }
    const float kept = draw();
    if (look.filter_on) {
        look.filter_on = draw() < 0.8f;
    } else if (draw() < 0.1f) {
        look.filter_on = true;
        const float grey = draw();
        look.saturation = grey < 0.7f ? 1.0f : grey < 0.85f ? draw() : 0;
        look.filter = kFilterPresets[static_cast<int>(draw() * 5) % 5];
    }
    return kept - b < 0.4f;
}

}  // namespace trov::race
