#pragma once

#include <cstdint>
#include <string_view>

// The career's six licences and three medals, as the menus and the log name them. Any thread.

namespace trov::game {

/// A driving licence: B, A, IB, IA, S and R, in the order the career takes them.
enum class License : std::int32_t { b, a, ib, ia, s, r };

constexpr int kLicenses = 6;
constexpr int kLicenseTests = 8;

/// A licence test's best medal; none is -1.
enum class Medal : std::int32_t { none = -1, gold = 0, silver = 1, bronze = 2 };

/// "B", "A", "IB", "IA", "S", "R"; "-" for any other value.
const char* license_name(License license);
/// The licence's part of the menus' page names: "b", "a", "ib", "ia", "s", "d"; "" for others.
const char* license_menu_id(License license);
/// The licence of a menu id, exactly as `license_menu_id` gives it; -1 for anything else.
int license_from_menu_id(std::string_view id);
/// "gold", "silver", "bronze"; "none" for any other value.
const char* medal_name(Medal medal);

}  // namespace trov::game
