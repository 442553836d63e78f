#pragma once

#include <cstdint>

/// The time that animation and pacing see. In fixed mode it moves only when the application steps
/// it, which makes scripted runs repeatable. Any thread may read it.
namespace trov::frame_clock {

std::uint64_t now_ns();

/// The performance counter, in the platform's units; nanoseconds in fixed mode.
std::uint64_t counter();

/// A fresh random number; always the same one in fixed mode.
std::uint32_t random_seed();

bool fixed();

/// Turns fixed mode on for the rest of the process.
void set_fixed();

/// Advances the time in fixed mode; does nothing otherwise.
void step(std::uint64_t ns);

}  // namespace trov::frame_clock
