#include <algorithm>

#include "race/camera/director/replay_director.h"

// The avant-garde direction: cuts on the cut clock to a free shot of some car, or to a procedural
// shot, each with a rolled colour look.
namespace trov::race {
namespace {

/// The car that an avant-garde cut looks at first: the current one, or another drawn at random
/// (`other_car`).
int first_car_to_film(GameRandom& rng, int n, int current, bool random_car, bool& other_car) {
    int start = std::clamp(current, 0, n - 1);
    if (random_car && n >= 2) {
        int k = std::min(static_cast<int>(rng.rand01() * static_cast<float>(n)), n - 1);
        if (k == start) {
            k = (k + 1) % n;
        }
        start = k;
        other_car = true;
    }
    return start;
}

}  // namespace

bool ReplayDirector::avant_garde_due(int request, bool hold, bool pressed) {
    const bool was_repick = std::exchange(repick_, false);
    look_.step();
    return pressed || was_repick || (request > 0 && !hold);
}

std::optional<ReplayDirector::Cut> ReplayDirector::avant_garde_cut(
    const std::vector<FieldCar>& cars, int current, bool random_car, float length, int request,
    bool hold, std::uint32_t seed) {
    const int n = static_cast<int>(cars.size());
    if (n == 0 || !script_ || !script_->has_shots()) {
        return std::nullopt;
    }
    bool other_car = false;
    const int start = first_car_to_film(rng_, n, current, random_car, other_car);
    int chosen = start;
    const std::optional<std::pair<int, int>> found =
        free_.find_from(*script_, cars, start, length, chosen);
    const bool first_car_found = found && chosen == start;
    procedural_ = {};
    on_board_.clear();
    free_.clear_moves();
    if (found) {
        current_.cut_to(found->first, found->second, script_->lap_variant(cars[chosen].lap));
        free_.take(*found, rng_);
    }
    float look_roll = 0;
    if (!found || rng_.rand01() < 0.25f) {
        look_roll = procedural_.take(rng_, cars[chosen].mounts, length, hold, seed);
    }
    const bool dissolves = look_.roll(rng_, look_roll, request == 3 ? -0.3f : 0);
    if (n >= 2 && (other_car || chosen != start)) {
        target_set(true);
    }
    aim_.begin_shot();
    aim_.forget_target();
    current_.restart_clock();
    ++cut_count_;
    return Cut{.car = chosen,
               .moved = !(first_car_found && request == 1),
               .dissolve = dissolves ? 0.5f : 0};
}

}  // namespace trov::race
