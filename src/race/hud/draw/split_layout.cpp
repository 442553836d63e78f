#include "race/hud/draw/split_layout.h"

#include "race/hud/data/hud_rows.h"

namespace trov::race {
namespace {

namespace part = hud_part;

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
    return {static_cast<float>(now->x - built_in->x), static_cast<float>(now->y - built_in->y),
            static_cast<float>(now->w - built_in->w), static_cast<float>(now->h - built_in->h)};
}

}  // namespace

SplitLayout split_layout(bool horizontal, float& message_width) {
    SplitLayout layout = horizontal ? kSplit43 : kSplit169;
    const HudMode mode = horizontal ? hud_modes::kBattle : hud_modes::kBattleWide;

    Move m = row_move(mode, part::kRank, -1);
    layout.rank_x += m.dx;
    layout.rank_y += m.dy;
    m = row_move(mode, part::kLapCounter, -1);
    layout.lap_x += m.dx;
    layout.lap_y += m.dy;
    m = row_move(mode, part::kTimeLine, static_cast<int>(TimeLine::fastest));
    layout.times_x += m.dx;
    layout.fastest_y += m.dy;
    layout.last_y += row_move(mode, part::kTimeLine, static_cast<int>(TimeLine::last)).dy;
    layout.lap_time_y += row_move(mode, part::kTimeLine, static_cast<int>(TimeLine::lap)).dy;
    m = row_move(mode, part::kMap, -1);
    layout.map_x += m.dx;
    layout.map_y += m.dy;
    m = row_move(mode, part::kSpeedDigits, -1);
    layout.speed_x += m.dx;
    layout.speed_y += m.dy;
    m = row_move(mode, part::kMiniMeter, -1);
    layout.meter_x += m.dx;
    layout.meter_y += m.dy;
    layout.meter_w += m.dw;
    layout.meter_h += m.dh;
    m = row_move(mode, part::kGear, -1);
    layout.gear_x += m.dx;
    layout.gear_y += m.dy;
    m = row_move(mode, part::kTitle, -1);
    layout.title_x += m.dx;
    layout.title_y += m.dy;
    layout.prompt_y += row_move(mode, part::kPrompt, -1).dy;

    const HudRow* messages = hud_row(mode, part::kMessages, -1, kChase);
    if (messages && messages->w >= 1) {
        message_width = messages->w;
    } else {
        message_width = horizontal ? 320 : 384;
    }
    return layout;
}

}  // namespace trov::race
