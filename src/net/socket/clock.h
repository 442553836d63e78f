#pragma once

namespace trov::net {

/// Milliseconds of the steady clock, or of the replacement clock when one is installed. All
/// online timing reads it. Any thread.
double now_ms();

using ClockFn = double (*)();

/// Installs a replacement clock, or with null removes it.
void set_clock(ClockFn clock);

}  // namespace trov::net
