/*
 * Looks up the paint of the player and then of each opponent within the limit, and appends an
 * entry for those found, so an entry's slot, not its place in the list, tells which car it belongs
 * to.
 */
#include "race/screen/replays/recording/recorded_colors.h"

#include <algorithm>

#include "game/paints/car_colors.h"
#include "game/paints/custom_paints.h"

namespace trov::race_screen {
namespace {

void add_color(std::vector<race::Replay::CustomColor>& colors, const data::CarDatabase& database,
               const race::CustomPaints& paints, std::uint8_t slot, const PaintedCar& car) {
    const std::string key = race::paint_key(database, car.label, car.model);
    const race::CustomPaint* paint = paints.at(key, car.paint);
    // A paint index without a custom paint adds nothing: when only opponents[1] has one, the list
    // is a single entry with slot 2.
    if (!paint) {
        return;
    }
    // The mask drops the colour's top byte, and a negative finish becomes 0 before it is narrowed
    // to an unsigned byte.
    colors.push_back({.slot = slot,
                      .car = key,
                      .recreate = paint->has_color,
                      .rgb = static_cast<int>(paint->color & 0xFFFFFF),
                      .paint_index = static_cast<std::uint8_t>(std::max(paint->finish, 0)),
                      .livery = paint->livery_id});
}

}  // namespace

std::vector<race::Replay::CustomColor> recorded_colors(const data::CarDatabase& database,
                                                       const race::CustomPaints& paints,
                                                       const PaintedCar& player,
                                                       const std::vector<PaintedCar>& opponents) {
    std::vector<race::Replay::CustomColor> colors;
    add_color(colors, database, paints, race::Replay::CustomColor::kPlayer, player);
    const std::size_t count = std::min(opponents.size(), race::Replay::kMaxOpponents);
    for (std::size_t i = 0; i < count; ++i) {
        add_color(colors, database, paints, static_cast<std::uint8_t>(i + 1), opponents[i]);
    }
    return colors;
}

}  // namespace trov::race_screen
