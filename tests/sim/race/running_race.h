#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "sample/driver/line_driver.h"
#include "sample/race/sample_race.h"

namespace trov::sim::exact {

inline RaceSetup crestpark(std::string_view event, int cars) {
    return sample::race_setup(event, sample::sample_course("crestpark"), cars);
}

/// A race whose countdown has been started, with every event it has had.
struct RunningRace : ExactRace {
    explicit RunningRace(const RaceSetup& setup) : ExactRace(setup) { start_countdown(); }

    /// Steps until `done` answers true, which it must within the time.
    template <typename Done>
    void run_until(int seconds, Done done) {
        for (const int limit = ticks + 60 * seconds; !done(); ++ticks) {
            ASSERT_LT(ticks, limit) << "car 0 is at " << ee::to_host(cars[0].f3e4);
            step({&pad, 1});
            history.insert(history.end(), events.begin(), events.end());
        }
    }

    bool all_finished() const {
        return std::ranges::all_of(cars, [](const Car& car) { return car.finished != 0; });
    }

    int count(RaceEvent::Kind kind) const {
        return std::ranges::count(history, kind, &RaceEvent::kind);
    }

    /// The vector from a car to a line's point, `ahead` metres on.
    std::pair<float, float> to_line(const Car& car, int choice, float ahead = 0) const {
        return sample::to_line(*this, car, choice, ahead);
    }

    /// Sets the pad as a careful player would, who follows the racing line at a steady speed.
    void cruise(float metres_a_second) {
        const Car& car = cars[0];
        const float too_slow = metres_a_second - ee::to_host(car.speed);
        sample::steer_for(pad, car, to_line(car, line::racing, 14), too_slow);
    }

    PadFrame pad;
    int ticks = 0;
    std::vector<RaceEvent> history;
};

}  // namespace trov::sim::exact
