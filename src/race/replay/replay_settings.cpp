/*
 * Moves the replay viewing choices between the configuration and a plain struct, and settles which
 * target a filming mode really uses. Loading clamps numbers to their ranges but does not test a
 * target against its mode's mask; current_target does that when asked. The last function picks the
 * view for an attract demo and keeps its state in the caller's counter.
 */
#include "race/replay/replay_settings.h"

#include <algorithm>

#include "core/config/options_keys.h"
#include "core/documents/ini.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"

namespace trov::race {
namespace {

int clamped_int(std::string_view text, int highest) {
    return std::clamp(leading_int(trim(text)), 0, highest);
}

bool is_mode(int mode) {
    return mode >= 0 && mode < ReplaySettings::kModeCount;
}

}  // namespace

ReplaySettings ReplaySettings::load(const IniDocument& config) {
    const auto reads = [&](const ConfigKey& key, std::string_view word) {
        return equals_ignore_case(config.get_or(key), word);
    };
    ReplaySettings settings;
    settings.mode = clamped_int(config.get_or(config::options::replay_mode), kModeCount - 1);
    // A list shorter than the modes leaves the later ones at their defaults, and items past the
    // last mode are ignored.
    if (const std::optional<std::string> list = config.get(config::options::replay_targets)) {
        const std::vector<std::string_view> targets = trov::split(*list, ',');
        for (std::size_t mode = 0; mode < std::min(targets.size(), settings.targets.size());
             ++mode) {
            settings.targets[mode] = clamped_int(targets[mode], kTargetCount - 1);
        }
    }
    settings.items = clamped_int(config.get_or(config::options::replay_items), kAllItems);
    settings.bgm = config.is_on(config::options::replay_bgm);
    settings.se = config.is_on(config::options::replay_se);
    settings.split = !reads(config::options::replay_screen, "single");
    if (const std::optional<std::string> text = config.get(config::options::replay_level)) {
        const double level = leading_double(*text);
        // Written so that a NaN fails the comparison and becomes 0.
        settings.level = level > 0 ? static_cast<float>(std::min(level, 1.0)) : 0;
    }
    settings.music_cuts = config.is_on(config::options::replay_music_cuts) ? 1 : 0;
    return settings;
}

void ReplaySettings::save(IniDocument& config) const {
    config.set(config::options::replay_mode, std::to_string(mode));
    // The format has four slots written by hand, one for each mode, so a new mode needs another
    // here.
    config.set(config::options::replay_targets,
               strprintf("%d,%d,%d,%d", targets[0], targets[1], targets[2], targets[3]));
    config.set(config::options::replay_items, std::to_string(items));
    config.set_on(config::options::replay_bgm, bgm);
    config.set_on(config::options::replay_se, se);
    config.set(config::options::replay_screen, split ? "split" : "single");
    config.set(config::options::replay_level, strprintf("%.1f", level));
    config.set_on(config::options::replay_music_cuts, music_cuts >= 0.5f);
}

bool ReplaySettings::target_allowed(int mode, int target) {
    // is_mode comes first because it guards the index into the mask. Avant-garde's mask 4 has just
    // bit 2: 4 >> 2 & 1 allows kAuto, while 4 >> 0 & 1 refuses kManual.
    return is_mode(mode) && target >= 0 && target < kTargetCount &&
           (kTargetMask[mode] >> target & 1);
}

int ReplaySettings::default_target(int mode) {
    return is_mode(mode) ? kDefaultTarget[mode] : int{kManual};
}

int ReplaySettings::current_target() const {
    const int known_mode = std::clamp(mode, 0, kModeCount - 1);
    const int target = targets[known_mode];
    return target_allowed(known_mode, target) ? target : default_target(known_mode);
}

AttractView pick_attract_view(float r, int& count) {
    // The count restarts at 1 with an avant-garde view. Two other views then raise it to 3, and
    // the next call is avant-garde whatever r is.
    if (count > 2 || !(r < 0.66f)) {
        count = 1;
        return {ReplaySettings::kAvantGarde, ReplaySettings::kAuto};
    }
    ++count;
    if (r < 0.33f) {
        return {ReplaySettings::kTraditional, ReplaySettings::kManual};
    }
    // For r = 0.5 this is 50 % 3 = 2, kAuto. Broadcast's mask allows all three targets, so any
    // remainder will do.
    return {ReplaySettings::kBroadcast, saturate_cast(r * 100) % ReplaySettings::kTargetCount};
}

}  // namespace trov::race
