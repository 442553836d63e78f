/*
 * Picks the attract sequence, save folder and transfer rules by comparing the region's
 * configuration path with known ones. Each function has a default for paths it does not name.
 */
#include "game/vexlin/vexlin_release.h"

namespace trov::game {
namespace {

constexpr char kEuropean[] = "gameconf/vexlin_eu.gcf";
constexpr char kTaiwanese[] = "gameconf/vexlin_tw.gcf";
constexpr char kKorean[] = "gameconf/vexlin_kr.gcf";
constexpr char kOpening[] = "stream/opening.pss";

/// The sample release's serial, as a save folder spells it.
std::string save_folder(char region) {
    // The region letter becomes the second character, so 'E' gives a name starting "BETROV".
    return std::string("B") + region + "TROV-00003GAMEDATA";
}

}  // namespace

std::vector<std::string> vexlin_attract_steps(const RegionData& region) {
    const std::string path = region.gcf ? region.gcf_path() : std::string();
    if (path == kEuropean || path == kTaiwanese) {
        return {"", "stream/promo_ZVCJP1.pss", "", "stream/tvcm_ZVCJP2.pss", "", kOpening};
    }
    // A Korean region with a configuration for each language takes the default sequence below.
    if (path == kKorean && !region.gcfs_per_language) {
        return {"", "", "", "", kOpening};
    }
    return {"", "", "", kOpening};
}

VexlinSaveRule vexlin_save_rule(const std::string& gcf_path) {
    if (gcf_path == kEuropean) {
        return {save_folder('E'), 2, "vexlin_eu.ico"};
    }
    if (gcf_path == kTaiwanese) {
        // The Taiwanese save shares the European icon but has its own folder letter and number.
        return {save_folder('T'), 5, "vexlin_eu.ico"};
    }
    if (gcf_path == kKorean) {
        return {save_folder('K'), 3, "vexlin_kr.ico"};
    }
    return {save_folder('U'), 0, "vexlin.ico"};
}

VexlinTransfer vexlin_transfer_rule(const RegionData& region) {
    if (region.gcf_path() == kEuropean) {
        return {10000000, 2};
    }
    return {1000000000, 0};
}

std::vector<std::int32_t> vexlin_transfer_regions(const RegionData& region) {
    if (region.gcf_path() == kEuropean) {
        // The same three regions as the default, in reverse order.
        return {2, 1, 0};
    }
    return {0, 1, 2};
}

}  // namespace trov::game
