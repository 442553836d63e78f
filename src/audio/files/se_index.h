#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::sound {

constexpr const char* kSeIndexPath = "sound/se.inf";
constexpr std::size_t kSeBankCount = 4;

/// A named run of regions in one of the effect banks. The regions may not exist.
struct SoundEffect {
    std::string name;
    std::uint8_t bank = 0;
    std::uint16_t first = 0;
    std::uint16_t last = 0;
};

/// Reads a "ZVSE" file; throws FormatError.
std::vector<SoundEffect> parse_se_index(ByteSpan file);
/// The first effect of that name, or null.
const SoundEffect* find_effect(std::span<const SoundEffect> effects, std::string_view name);
/// Null for a number that has no bank.
const char* se_bank_path(std::uint8_t bank);

}  // namespace trov::sound
