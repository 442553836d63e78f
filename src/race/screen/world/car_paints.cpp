/*
 * Holds the colour table and draws one field's paints from it. load() fills the table; draw()
 * completes the caller's facts with the table, the custom paints and the opponents, turns them
 * into wishes and lets draw_ choose, which also records the source that is logged.
 */
#include "race/screen/world/car_paints.h"

#include <memory>
#include <string>

#include "core/log/log.h"
#include "core/maths/random.h"
#include "game/paints/paint_registry.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

std::string paint_list(const std::vector<std::int32_t>& paints) {
    std::string text;
    // Entry 0 is the player's paint, so {3, 5, 7} gives "5 7".
    for (std::size_t i = 1; i < paints.size(); ++i) {
        text += (i > 1 ? " " : "") + std::to_string(paints[i]);
    }
    return text;
}

}  // namespace

void CarPaints::load(const Vfs& vfs, const data::CarDatabase* database) {
    if (!colors_.load(vfs)) {
        log_message(LogLevel::warning,
                    "Race: database/carcolor.db not loaded (opponents in default paint)");
    }
    // Mod cars are added even when the disc's table failed to load.
    if (database) {
        colors_.add_mod_cars(*database);
    }
}

std::vector<std::int32_t> CarPaints::draw(PaintFacts facts, const race::RaceField& field) {
    // Held until the function returns, because facts.paints is only a raw pointer into it.
    const std::shared_ptr<const race::CustomPaints> custom = race::custom_paints();
    facts.colors = &colors_;
    facts.paints = custom.get();
    facts.opponent_labels.clear();
    facts.opponent_models.clear();
    for (int j = 0; j < field.opponents().count(); ++j) {
        facts.opponent_labels.push_back(field.opponents().label(j));
        facts.opponent_models.push_back(field.opponents().model(j));
    }
    const std::vector<std::int32_t> paints =
        draw_.draw(colors_, paint_wishes(facts), race_info_random());
    log_message(LogLevel::info, "Race: opponent paints %s (%s)", paint_list(paints).c_str(),
                paint_source_text(draw_.last_source));
    return paints;
}

}  // namespace trov::race_screen
