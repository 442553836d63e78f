#pragma once

#include <cstdint>

namespace trov::game {

/// The answer of every permission check of the career rules. Queries answer it and change
/// nothing; actions check every condition first and change nothing when one fails. The values
/// are stable: menus and saves may carry them as numbers.
enum class Check : std::int32_t {
    ok = 0,
    not_for_sale = 1,
    no_money = 2,
    garage_full = 3,
    not_for_sell = 4,
    no_ride_car = 5,
    wheel_locked = 6,
    already_owned = 7,
    all_tires_owned = 8,
    not_offered = 9,
    need_dirt_tires = 10,
    no_license = 11,
    no_last_exam = 12,
    license_violation = 13,
    regulation_violation = 14,
    unknown = 15,
};

/// The menu message (a path into the disc's menu texts) that explains a refusal: "" for `ok`,
/// "?" for `unknown` and for any value outside the list. Any thread.
const char* check_name(Check check);

}  // namespace trov::game
