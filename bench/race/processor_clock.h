// Times a stretch of work in the processor time of the thread that runs it.
#pragma once

#include <chrono>

namespace trov::bench {

/// The processor time the calling thread has used: the time it ran, without the time slices of
/// other processes that a busy machine runs in between, which a clock on the wall counts too.
std::chrono::nanoseconds thread_processor_time();

/// The processor time `work` takes on the calling thread. The clock is read once first, untimed:
/// after the caches were emptied, its own code and the kernel's path to it would otherwise be
/// fetched inside the timing. What is left of the clock's cost, each read's half that lies inside
/// (under a microsecond in all), counts against the work.
template <class Work>
std::chrono::nanoseconds processor_time_of(Work&& work) {
    static_cast<void>(thread_processor_time());
    const std::chrono::nanoseconds start = thread_processor_time();
    work();
    return thread_processor_time() - start;
}

}  // namespace trov::bench
