#include "sim/field/exact/step_log.h"

#include "core/log/log.h"
#include "core/process/environment.h"
#include "sim/race/exact_race.h"

namespace trov::race {
namespace {

using ee::to_host;

constexpr int kStepsPerTiming = 600;
constexpr int kStepsPerDebugLine = 120;

void log_cars(const sim::exact::ExactRace& race) {
    for (int i = 0; i < std::ssize(race.cars); ++i) {
        const sim::exact::Car& car = race.cars[i];
        log_message(LogLevel::info,
                    "exact car %d: pos (%.1f %.1f %.1f) %.1f km/h gear %d laps %d base %d sector "
                    "%d progress %.1f rank %d control %d kind %d finished %d start %d clock %u",
                    i, to_host(car.pos.x), to_host(car.pos.y), to_host(car.pos.z),
                    to_host(car.speed) * 3.6f, car.gear, car.laps, car.lap_base, car.sector,
                    to_host(car.f3e4), car.rank, car.control, car.driver_kind, car.finished,
                    race.start.ticks, race.flow.clock);
    }
}

}  // namespace

void StepLog::begin_step() {
    step_began_ = std::chrono::steady_clock::now();
}

void StepLog::end_step(const sim::exact::ExactRace& race) {
    static const bool kDebug = env_is_set("TROV_EXACT_DEBUG");
    spent_ += std::chrono::steady_clock::now() - step_began_;
    if (++steps_ % kStepsPerTiming == 0) {
        log_message(LogLevel::info, "Race (exact): %.3f ms per race step (%d cars, last 600 steps)",
                    spent_.count() / kStepsPerTiming, static_cast<int>(race.cars.size()));
        spent_ = {};
    }
    if (kDebug && steps_ % kStepsPerDebugLine == 0) {
        log_cars(race);
    }
}

}  // namespace trov::race
