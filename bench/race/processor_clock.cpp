/*
 * Joins the two parts of the thread's CPU clock into one count: 2 s and 5 ns give 2,000,000,005
 * ns.
 */
#include "bench/race/processor_clock.h"

#include <ctime>

namespace trov::bench {

std::chrono::nanoseconds thread_processor_time() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace trov::bench
