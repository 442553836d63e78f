#pragma once

#include <cstdint>
#include <string>

// The short texts of replay lists.

namespace trov::race {

struct ReplayEntry;

/// "2024/01/31" from the time stamp that ends a replay's file name; empty when it has none.
std::string record_date(const std::string& file_name);

/// The day of recording, or else that of the file's name.
std::string replay_date(const ReplayEntry& entry);

/// "2KB", rounded up.
std::string replay_size_text(std::uint64_t bytes);

/// "1:23.457", or dashes for no time.
std::string replay_time_text(double seconds);

/// The title; without one "2024/01/31 23:59" from the file's name, or else that name.
std::string replay_display_name(const ReplayEntry& entry);

}  // namespace trov::race
