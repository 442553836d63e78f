#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Career amounts and times as the menus, the log and the save lists write them. Any thread.

namespace trov::game {

/// The digits with a ',' before every group of three from the right: 1234567 gives "1,234,567".
/// A negative amount is "-" and its grouped magnitude.
std::string format_credits(std::int64_t amount);
/// "Cr. " and the formatted amount.
std::string credits_text(std::int64_t amount);
/// The label, a blank, "Cr. " and the formatted amount: one line of the prize list.
std::string prize_remain_text(std::string_view label, std::int64_t amount);
/// The race menus' time text: "m'ss.mmm", from an hour "h:mm'ss.mmm"; 359999999 is the blank
/// time.
std::string format_time_ms(std::uint32_t ms);

/// Copies `pattern`, putting the arguments in place of its "%s" in turn; a "%s" beyond the last
/// argument stays as it is, and no other '%' sequence means anything. Arguments are never
/// scanned.
std::string fill_pattern(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace trov::game
