/*
 * Keeps the best results of the Vexlin edition in maps that hold entries only for what was
 * achieved. The queries use `find`, so asking never creates an entry, and a missing one reads as
 * -1 or `kNoPlace`. The record methods check their input before touching a map, and lower is
 * better for medals, times and places alike.
 */
#include "game/state/vexlin_state.h"

#include <algorithm>

namespace trov::game {
namespace {

constexpr std::int32_t kTiers = 3;
constexpr int kWorstMedal = 2;

}  // namespace

std::int32_t VexlinState::medal(std::int32_t license) const {
    const auto found = licenses.find(license);
    return found != licenses.end() ? found->second.medal : -1;
}

std::int32_t VexlinState::place(std::int32_t tier, std::int32_t course) const {
    const auto found = places.find({tier, course});
    return found != places.end() ? found->second : kNoPlace;
}

bool VexlinState::won_any(std::int32_t course) const {
    // Place 0 is the win; `kNoPlace` is 8, so a course without an entry never counts as won.
    return place(0, course) == 0 || won_pro(course);
}

bool VexlinState::won_pro(std::int32_t course) const {
    return place(1, course) == 0 || place(2, course) == 0;
}

bool VexlinState::present(const std::string& name) const {
    return presents.contains(name);
}

void VexlinState::record_license(std::int32_t license, int new_medal, double time) {
    if (new_medal > kWorstMedal || license < 0 || new_medal < 0) {
        return;
    }
    // Creates the entry with medal -1 and time -1 if there is none. Medal and time then improve
    // separately: after a silver in 61.0 s, a bronze in 60.5 s leaves medal 1 but sets the time to
    // 60.5.
    License& entry = licenses[license];
    if (entry.medal == -1 || new_medal < entry.medal) {
        entry.medal = new_medal;
    }
    if (time > 0 && (entry.time < 0 || time < entry.time)) {
        entry.time = time;
    }
}

void VexlinState::record_place(std::int32_t tier, std::int32_t course, std::int32_t new_place) {
    if (tier < 0 || tier >= kTiers || course < 0 || new_place < 0) {
        return;
    }
    // An existing entry is left alone by `try_emplace` and then lowered if needed: 3 followed by 5
    // stays 3, followed by 1 becomes 1.
    const auto [at, added] = places.try_emplace({tier, course}, new_place);
    if (!added) {
        at->second = std::min(at->second, new_place);
    }
}

}  // namespace trov::game
