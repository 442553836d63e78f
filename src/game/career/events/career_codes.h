#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a career code says by itself, in its fixed character positions. Any thread.

namespace trov::game {

/// Whether the code is one of the career's own events or tests, whose wins count towards the
/// prize sets that ask for every race won.
bool zv_mode_code(std::string_view code);

/// The league of a career race code: "dirt", "end", "beginner", "amateur", "pro", or empty.
std::string code_league(std::string_view code);

/// 0 to 9 for the arcade time trials "ATnn...." (8 characters) and "ttnn" with nn from 01 to
/// 10; -1 for any other code.
std::int32_t time_trial_index(std::string_view code);

/// 0..5 for a code that begins with a licence's prefix; -1 otherwise.
std::int32_t license_index_of(std::string_view code);
/// The prefix of licence 0..5's codes, such as "L0B".
std::string_view license_prefix(std::int32_t license);

}  // namespace trov::game
