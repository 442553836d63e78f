/*
 * Speeds up tyre wear by dividing the stages of a race configuration's wear curve by a multiplier.
 * A configuration whose wear end is 0 first gets a curve copied from a donor event, which is then
 * shortened like any other. The configuration is changed in place, so a second call would shorten
 * it again.
 */
#include "sim/event/wear_scale.h"

#include <algorithm>

#include "core/log/log.h"
#include "data/database/car_database.h"

namespace trov::race {
namespace {

using namespace sim::exact::config_at;

constexpr std::size_t kWearCurveSize = 9;

bool has_wear(const data::Event& event) {
    return event.record.size() >= data::event_field::kSize &&
           event.record[data::event_field::kWear] != 0;
}

// The first pass accepts only labels that start with 'E', the second any event with wear. The
// result points into the database's own list.
const data::Event* find_donor(const data::CarDatabase& db) {
    auto donor = std::ranges::find_if(db.events, [](const data::Event& event) {
        return has_wear(event) && event.label.starts_with('E');
    });
    if (donor == db.events.end()) {
        donor = std::ranges::find_if(db.events, has_wear);
    }
    return donor != db.events.end() ? &*donor : nullptr;
}

/// The stages must stay apart and in order, or the race turns wear off.
void shorten_stages(sim::exact::RaceConfig& config, std::int64_t multiplier) {
    const auto shortened = [&](std::size_t stage) {
        // Division rounds up, so a stage above 0 never drops to 0: 10 divided by 4 is 13 / 4 = 3.
        return static_cast<int>((config[stage] + multiplier - 1) / multiplier);
    };
    const int first = std::max(shortened(kWearFirstKnee), 1);
    const int second = std::max(shortened(kWearSecondKnee), first + 1);
    // The lines above push each stage past the one before; from here the end is capped at 255 and
    // the knees are pulled back below it. Knees 2 and 3 with end 4, ten times as fast, all shorten
    // to 1 and come out as 1, 2 and 3.
    config[kWearEnd] = std::min(std::max(shortened(kWearEnd), second + 1), 255);
    config[kWearSecondKnee] = std::min(second, config[kWearEnd] - 1);
    config[kWearFirstKnee] = std::min(first, config[kWearSecondKnee] - 1);
    config[kWearStart] = shortened(kWearStart);
}

}  // namespace

void apply_wear_x(sim::exact::RaceConfig& config, int multiplier, const data::CarDatabase& db) {
    if (config[kWearEnd] == 0) {
        const data::Event* donor = find_donor(db);
        if (!donor) {
            log_message(LogLevel::warning,
                        "Race (exact): tyre wear x%d: no donor event with a wear curve; wear stays "
                        "off",
                        multiplier);
            return;
        }
        const sim::exact::RaceConfig borrowed = sim::exact::race_config(donor->record);
        std::copy_n(&borrowed[kWearEnd], kWearCurveSize, &config[kWearEnd]);
    }
    shorten_stages(config, std::max(multiplier, 1));
}

}  // namespace trov::race
