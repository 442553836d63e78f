/*
 * Finds texts that are wider than their element's box by running the real menu renderer with a
 * text drawer that measures instead of drawing. Each element is drawn by itself, so that the
 * drawer knows which box and name a text belongs to.
 */
#include "tests/support/menu/text_spill.h"

#include <algorithm>

#include "core/sdl/software_canvas.h"
#include "menu/pages/canvas_mapping.h"
#include "menu/pages/menu_renderer.h"
#include "menu/pages/text_drawers.h"
#include "tests/support/disc/sample_vfs.h"
#include "text/game_fonts.h"

namespace trov::test {
namespace {

/// Half a pixel of the letters' edges may round either way.
constexpr float kTolerance = 0.5f;

}  // namespace

std::vector<SpilledText> spilled_texts(const std::vector<menu::ElementDraw>& list) {
    const SDL_FRect target = {0, 0, menu::kCanvasWidth, menu::kCanvasHeight};
    sdl::SoftwareCanvas canvas(static_cast<int>(target.w), static_cast<int>(target.h));
    text::GameFonts fonts;
    fonts.load(sample_vfs(), canvas.renderer());
    menu::MenuRenderer renderer(canvas.renderer());
    std::vector<SpilledText> spilled;
    for (const menu::ElementDraw& draw : list) {
        if (!draw.element || !draw.element->text) {
            continue;
        }
        const SDL_FRect box = menu::CanvasMapping{target}.rect(draw, draw.element->box());
        // The drawer refers to this round's `draw` and `box`, so it is set anew for each element
        // and used before the round ends.
        renderer.set_text_drawer([&](SDL_Renderer*, const menu::TextDrawRequest& request) {
            const std::optional<text::TextBox> letters = menu::game_font_text_box(fonts, request);
            if (!letters || letters->width <= 0) {
                return;
            }
            const float left = letters->x;
            const float right = letters->x + letters->width;
            // Both differences are negative while the letters are inside. For a box from 100 to
            // 150 and letters from 98 to 151 they are 2 and 1, so `over` is 2.
            const float over = std::max(box.x - left, right - (box.x + box.w));
            if (over > kTolerance) {
                spilled.push_back({draw.element->name, request.block->text, over});
            }
        });
        renderer.draw_elements({draw}, {.images = false, .text = true}, target);
    }
    return spilled;
}

}  // namespace trov::test
