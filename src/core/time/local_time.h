#pragma once

#include <cstdint>
#include <string>

namespace trov {

/// Seconds since the Unix epoch: the calendar's time that saves, replays and the log are dated by.
/// `TROV_CLOCK_START` (seconds since the epoch) sets the time at the process's start instead, for
/// runs whose files and pictures must not depend on the day they are made; the time then runs on
/// by the frame clock, which in fixed mode is the game's own. Any thread may call it.
std::int64_t unix_time();
/// The same calendar's time to the millisecond, for names that must not clash within a second.
std::int64_t unix_time_ms();

/// A time in the local zone, by a `strftime` format. Empty for one that the calendar cannot hold.
std::string format_local_time(std::int64_t seconds, const char* format);
/// The same in UTC.
std::string format_utc_time(std::int64_t seconds, const char* format);

}  // namespace trov
