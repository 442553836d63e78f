/*
 * Draws the disqualification notice for one player over the whole canvas, or for two with each
 * notice confined to its own part of a split screen. Each player's timer decides whether a notice
 * appears and which moment of its animation is shown.
 */
#include <cmath>

#include <SDL3/SDL_render.h>

#include "app/ui/ui.h"
#include "race/menus/overlays/vexlin_exam_message.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/race_screen.h"

namespace trov::race_screen {
namespace {

// The casts drop fractions, so an x of 320.5 clips from 320.
SDL_Rect clip_of(const SDL_FRect& rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
            static_cast<int>(rect.h)};
}

}  // namespace

// A player disqualified from a pod race sees the notice over their own view until it has faded.
void RaceScreen::draw_exam_messages(Ui& ui, bool split, bool horizontal) {
    if (mode.replay_playing || !launch.preset.hud) {
        return;
    }
    const bool two_players = split;
    const SDL_FRect canvas{0, 0, ui.width, ui.height};
    // The half-unit margin keeps rounding from making equal widths count as wide.
    const bool wide = ui.width > menu_frame(ui.width, ui.height).w + 0.5F;
    const SplitLayout layout = split_layout(ui.width, ui.height, horizontal);
    for (int player = 0; player < (two_players ? 2 : 1); ++player) {
        const double timer = pod_sit_timers[static_cast<std::size_t>(player)];
        // A negative timer means no notice; zero already draws frame 0.
        if (timer < 0) {
            continue;
        }
        // A timer of 1.5 gives frame 90.
        const int frames = static_cast<int>(std::lround(timer * 60));
        const race::VexlinExamMessage::Look look = race::VexlinExamMessage::at(frames, two_players);
        const std::string text = race_text("RACEDISPLAY_Disqualification", "FAIL", true);
        const SDL_FRect rect = two_players ? layout.huds[player] : canvas;
        if (two_players) {
            const SDL_Rect clip = clip_of(rect);
            SDL_SetRenderClipRect(ui.renderer, &clip);
        }
        race::VexlinExamMessage::draw(ui.renderer, hud.fonts(), look, text, rect, wide);
        if (two_players) {
            // Lifts the clip so that later drawing is not cut to this player's part.
            SDL_SetRenderClipRect(ui.renderer, nullptr);
        }
    }
}

}  // namespace trov::race_screen
