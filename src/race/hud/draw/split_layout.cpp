/*
 * Builds the split-screen layout by taking a fixed base table for the kind of split and shifting
 * its entries by the difference between the current and the built-in HUD rows. Only differences
 * are carried over, so with unchanged rows the base table comes out as it stands.
 */
#include "race/hud/draw/split_layout.h"

#include "race/hud/data/hud_rows.h"

namespace trov::race {
namespace {

namespace part = hud_part;

// Both tables are filled by position, so their values must follow the field order of
// `SplitLayout`; reordering its fields would silently shift them.
constexpr SplitLayout kSplit43 = {640, 224, 640, 180, 24,  48, 615, 36,  615, 64,  88,  112, 16,
                                  52,  438, 208, 596, 206, 48, 18,  524, 210, 320, 120, 200};
constexpr SplitLayout kSplit169 = {426.667f, 448, 320, 360, 16,  60,  416.667f, 60,  413,
                                   96,       120, 144, 10,  105, 220, 435,      413, 435,
                                   65,       25,  313, 422, 213, 210, 384};

constexpr int kChase = 1;

struct Move {
    float dx = 0;
    float dy = 0;
    float dw = 0;
    float dh = 0;
};

/// How far the current row of a part lies from the built-in one; nothing without either.
Move row_move(HudMode mode, std::uint8_t of, int slot) {
    const HudRow* now = hud_row(mode, of, slot, kChase);
    const HudRow* built_in = hud_builtin_row(mode, of, slot, kChase);
    if (!now || !built_in) {
        return {};
    }
    // A built-in x of 100 that is now 110 gives a `dx` of 10, which takes a `rank_x` of 24 to 34.
    return {static_cast<float>(now->x - built_in->x), static_cast<float>(now->y - built_in->y),
            static_cast<float>(now->w - built_in->w), static_cast<float>(now->h - built_in->h)};
}

/// Moves a point of the layout as far as its part's row has moved.
void move_point(float& x, float& y, const Move& move) {
    x += move.dx;
    y += move.dy;
}

}  // namespace

SplitLayout split_layout(bool horizontal, float& message_width) {
    // A copy, so the moves never add up from one call to the next.
    SplitLayout layout = horizontal ? kSplit43 : kSplit169;
    const HudMode mode = horizontal ? hud_modes::kBattle : hud_modes::kBattleWide;

    move_point(layout.rank_x, layout.rank_y, row_move(mode, part::kRank, -1));
    move_point(layout.lap_x, layout.lap_y, row_move(mode, part::kLapCounter, -1));
    // The three time lines share one right edge, and the fastest line's row alone moves it; the
    // other two contribute only their vertical move.
    move_point(layout.times_x, layout.fastest_y,
               row_move(mode, part::kTimeLine, static_cast<int>(TimeLine::fastest)));
    layout.last_y += row_move(mode, part::kTimeLine, static_cast<int>(TimeLine::last)).dy;
    layout.lap_time_y += row_move(mode, part::kTimeLine, static_cast<int>(TimeLine::lap)).dy;
    move_point(layout.map_x, layout.map_y, row_move(mode, part::kMap, -1));
    move_point(layout.speed_x, layout.speed_y, row_move(mode, part::kSpeedDigits, -1));
    // The one part whose size follows its row as well as its position.
    const Move meter = row_move(mode, part::kMiniMeter, -1);
    move_point(layout.meter_x, layout.meter_y, meter);
    layout.meter_w += meter.dw;
    layout.meter_h += meter.dh;
    move_point(layout.gear_x, layout.gear_y, row_move(mode, part::kGear, -1));
    move_point(layout.title_x, layout.title_y, row_move(mode, part::kTitle, -1));
    layout.prompt_y += row_move(mode, part::kPrompt, -1).dy;

    const HudRow* messages = hud_row(mode, part::kMessages, -1, kChase);
    // A missing row or a width below 1 falls back to a fixed width, so the caller's variable is
    // set on every path.
    if (messages && messages->w >= 1) {
        message_width = messages->w;
    } else {
        message_width = horizontal ? 320 : 384;
    }
    return layout;
}

}  // namespace trov::race
