#pragma once

#include <chrono>
#include <cstdint>

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::race {

/// Logs what a race's steps cost and, with TROV_EXACT_DEBUG, where its cars are.
class StepLog {
public:
    void begin_step();
    void end_step(const sim::exact::ExactRace& race);

private:
    std::chrono::steady_clock::time_point step_began_;
    std::chrono::duration<double, std::milli> spent_{};
    std::uint64_t steps_ = 0;
};

}  // namespace trov::race
