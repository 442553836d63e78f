#pragma once

#include <cstdint>
#include <string_view>

/// What the reader and the writer of replay files share.
namespace trov::race::replay_format {

inline constexpr std::string_view kMagic = "TROVRPL1";

/// The readable versions, each by what it added.
enum Version : std::uint32_t {
    kWithRecord = 12,
    kWithOpponentPaints = 13,
    kWithColors = 14,
};

enum SetupFlag : std::uint8_t { kFlagAbsent = 0, kFlagFalse = 1, kFlagTrue = 2 };

/// A battle's boost is stored as a strength.
inline constexpr float kLowBoost = 0.15f;
inline constexpr float kHighBoost = 0.2f;
inline constexpr float kHighBoostFrom = 0.18f;

inline constexpr std::size_t kBattleReservedBytes = 8;

}  // namespace trov::race::replay_format
