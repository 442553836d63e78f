// Hints that ask the memory for many cache lines at once. A race tick stepped once a frame finds
// the caches taken by the frame's drawing and sound; walking its cars and tables in order, it would
// wait on each line in turn. Asked for together at the start of the tick, the lines arrive
// together. A hint changes no value, never faults and may be dropped by the processor.
#pragma once

#include <cstddef>
#include <span>

namespace trov::sim::exact {

/// What the lines are wanted for, which says where they should be kept.
enum class Prefetch {
    read,   ///< data that is about to be read, into the first-level cache
    write,  ///< data that is about to be written, into the first-level cache
    code,   ///< code that is about to run, into the second-level cache, which also feeds the
            ///< instruction cache
};

/// Every cache line that `bytes` touches, and up to seven past its end, which a hint allows.
void prefetch_lines(std::span<const std::byte> bytes, Prefetch use);

/// This thread's own instance of the program's thread-local variables (the tables of recent
/// results that the race's code keeps), or nothing where the platform does not say where it lies.
/// Found once a thread.
std::span<const std::byte> thread_storage();

/// The `bytes` of stack below the caller's frame, which the calls it makes next will use.
std::span<const std::byte> stack_below(std::size_t bytes);

}  // namespace trov::sim::exact
