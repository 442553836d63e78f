#pragma once

#include <cstdint>
#include <string>

namespace trov {

/// Seconds since the Unix epoch.
std::int64_t unix_time();

/// A time in the local zone, by a `strftime` format. Empty for one that the calendar cannot hold.
std::string format_local_time(std::int64_t seconds, const char* format);
/// The same in UTC.
std::string format_utc_time(std::int64_t seconds, const char* format);

}  // namespace trov
