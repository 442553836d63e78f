#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The texts of the messages shown at the timing lines. All are game text.

namespace trov::race {

std::string lap_time_text(std::int64_t ms);

/// "T2 1'02.345".
std::string split_text(int number, std::int64_t ms);

/// "+" and the time for a gap of 0 or more, DEL and the time for one ahead.
std::string gap_text(std::int64_t ms);

/// The race text's first "%d" becomes the count of laps, and a sign goes in front.
std::string lap_diff_text(int laps, std::string_view format);

/// A licence test numbers all its marks across laps, each finish counting as one.
int license_split_number(bool at_finish, int lap, int split, int marks);

}  // namespace trov::race
