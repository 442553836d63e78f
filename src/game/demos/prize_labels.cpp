/*
 * Swaps a prize car's label for a regional one through a small table, and picks the field that
 * holds a colour's name. A row applies when its label matches exactly and its mask has the
 * language's bit.
 */
#include "game/demos/prize_labels.h"

#include <array>
#include <cstdint>

namespace trov::game {
namespace {

struct PrizeLabel {
    const char* label;
    const char* replacement;
    std::uint32_t languages;  ///< bit L for language L
};

constexpr std::uint32_t kBritish = 0x04;
constexpr std::uint32_t kAmerican = 0x02;
constexpr std::uint32_t kEuropean = 0x7C;  // languages 2 to 6
constexpr int kJapaneseNameField = 8;
constexpr int kLatinNameField = 4;

constexpr std::array<PrizeLabel, 8> kPrizeLabels = {{
    {"kestrel_gt_03", "kestrel_gt_03_uk", kBritish},
    {"kestrel_rs_02", "kestrel_rs_02_uk", kBritish},
    {"marlin_sport_01", "marlin_sport_01_uk", kBritish},
    {"tamsin_rally_99", "tamsin_rally_99_us", kAmerican},
    {"tamsin_gt_00", "tamsin_gt_00_us", kAmerican},
    {"oriel_coupe_97", "oriel_coupe_97_us", kAmerican},
    {"vessa_roadster_98", "vessa_roadster_98_eu", kEuropean},
    {"vessa_turbo_01", "vessa_turbo_01_eu", kEuropean},
}};

}  // namespace

std::string prize_car_label(const std::string& label, text::Language language, bool* substituted) {
    // Cleared before the search, so that a label without a matching row does not leave the
    // caller's old value standing.
    if (substituted) {
        *substituted = false;
    }
    // Language 3 gives 0x08, which is in kEuropean (0x7C) but not in kBritish (0x04), so only the
    // European rows can match. The language's number must stay below 32 for the shift to be
    // defined.
    const std::uint32_t bit = 1u << static_cast<unsigned>(language);
    for (const PrizeLabel& row : kPrizeLabels) {
        if (label == row.label && (row.languages & bit) != 0) {
            if (substituted) {
                *substituted = true;
            }
            return row.replacement;
        }
    }
    return label;
}

int color_name_field(text::Language language) {
    return language == text::Language::JP ? kJapaneseNameField : kLatinNameField;
}

}  // namespace trov::game
