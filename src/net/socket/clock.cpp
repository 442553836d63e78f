/*
 * Gives milliseconds from the steady clock, or from a replacement held in an atomic pointer.
 */
#include "net/socket/clock.h"

#include <atomic>
#include <chrono>

namespace trov::net {
namespace {

std::atomic<ClockFn> replacement{nullptr};

}  // namespace

double now_ms() {
    if (const ClockFn clock = replacement.load()) {
        return clock();
    }
    // Dividing nanoseconds keeps the fraction: 1,500,000 ns become 1.5 ms.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(
               std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()) /
           1'000'000.0;
}

void set_clock(ClockFn clock) {
    replacement.store(clock);
}

}  // namespace trov::net
