#include "race/screen/online/shadow_watch.h"

#include <algorithm>

#include "core/maths/vec.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

/// Centres this close are well inside each other: two cars side by side are a car's width apart.
constexpr float kInsideDistance = 1.0f;
/// Cars that touch at more than this, in m/s, part again in a moment.
constexpr float kInsideSpeed = 3.0f;
/// A ghost that drives through another at walking pace is out of it in less.
constexpr double kCaughtAfter = 1.0;

bool inside(const sim::VehicleState& a, const sim::VehicleState& b) {
    return length(a.position - b.position) < kInsideDistance &&
           length(a.velocity - b.velocity) < kInsideSpeed;
}

/// Whether the remote car of `slot` is inside the player's car or a solid CPU car that this
/// machine drives.
bool inside_ours(const race::RaceField& field, int slot, const std::vector<bool>& local_cpu) {
    const race::FieldOpponents& cars = field.opponents();
    const sim::VehicleState& car = cars.state(slot);
    if (inside(car, field.player().state())) {
        return true;
    }
    // A CPU car that has finished is a ghost that may stand anywhere past the line.
    for (int other = 0; other < cars.count(); ++other) {
        const bool ours = static_cast<std::size_t>(other) < local_cpu.size() &&
                          local_cpu[static_cast<std::size_t>(other)];
        if (ours && !field.online().ghost(other) && inside(car, cars.state(other))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ShadowWatch::begin(std::size_t slots) {
    inside_.assign(slots, 0);
    caught_.assign(slots, false);
}

bool ShadowWatch::caught(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < caught_.size() &&
           caught_[static_cast<std::size_t>(slot)];
}

bool ShadowWatch::watch(const race::RaceField& field, int slot, double step,
                        const std::vector<bool>& local_cpu, bool passes_through) {
    const auto at = static_cast<std::size_t>(slot);
    if (slot < 0 || at >= inside_.size() || caught_[at]) {
        return false;
    }
    const bool in_another = !passes_through && inside_ours(field, slot, local_cpu);
    inside_[at] = in_another ? inside_[at] + step : std::max(inside_[at] - step, 0.0);
    if (inside_[at] < kCaughtAfter) {
        return false;
    }
    caught_[at] = true;
    return true;
}

}  // namespace trov::race_screen
