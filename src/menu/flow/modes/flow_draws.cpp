/*
 * Turns boxes, gauges and colour lists into element draws that carry their effect, colour and
 * depth. The gauge comes in two steps: one function gives the fill for a frame, and another turns
 * that fill into rings.
 */
#include "menu/flow/modes/flow_draws.h"

#include <algorithm>

namespace trov::menu::flow {
namespace {

constexpr ColorF kGaugeBack = {0.2f, 0.2f, 0.2f, 1};
constexpr ColorF kGaugeOrange = {1, 0.6f, 0, 1};
constexpr ColorF kGaugeRed = {1, 0, 0, 1};
constexpr ColorF kChipEdge = {0.66f, 0.66f, 0.7f, 1};
constexpr float kChipPitch = 18;

ElementDraw ring(Vec2 centre, float rx, float ry, float from, float to, float thickness,
                 ColorF colour, float alpha, float depth) {
    ElementDraw draw{.alpha = alpha,
                     .effect = MenuEffect::ring,
                     .params = {from, to, thickness},
                     .effect_color = colour,
                     .depth = depth};
    // The radii become a box about the centre, so unequal ones give an ellipse.
    draw.set_box({centre.x - rx, centre.y - ry, 2 * rx, 2 * ry});
    return draw;
}

ColorF unpack(std::uint32_t rgb) {
    // Red is the lowest byte: 0x000000FF unpacks to full red, and the top byte is ignored.
    return {static_cast<float>(rgb & 0xFF) / 255, static_cast<float>(rgb >> 8 & 0xFF) / 255,
            static_cast<float>(rgb >> 16 & 0xFF) / 255, 1};
}

}  // namespace

ElementDraw fill_draw(const Box& box, ColorF colour, float alpha, float depth) {
    ElementDraw draw{
        .alpha = alpha, .effect = MenuEffect::fill, .effect_color = colour, .depth = depth};
    draw.set_box(box);
    return draw;
}

float gauge_fill(int frames, float rating) {
    if (frames < 26) {
        // Frame 10 gives 0.4 and frame 25 gives 1.
        return std::min(0.04f * static_cast<float>(frames), 1.0f);
    }
    // It falls by 0.02 a frame and stops at the rating: 0.98 at frame 26, and a rating of 0.6 is
    // reached at frame 45.
    return std::max(rating, 1 - 0.02f * static_cast<float>(frames - 25));
}

void add_gauge_rings(std::vector<ElementDraw>& list, Vec2 centre, float rx, float ry, float fill,
                     float alpha, float depth) {
    // The back ring is drawn even for an empty gauge, 4 units outside the coloured one.
    list.push_back(ring(centre, rx + 4, ry + 4, 22, 238, 0.5f, kGaugeBack, alpha, depth));
    if (fill <= 0) {
        return;
    }
    // The ring grows from 230 down towards 30: a fill of 0.5 starts at 130.
    const float start = 230 - 200 * fill;
    if (fill < 0.8f) {
        list.push_back(ring(centre, rx, ry, start, 230, 0.3f, kGaugeOrange, alpha, depth));
        return;
    }
    // A fill of 0.8 starts at 70, where orange gives way to red. At 0.9 orange covers 70 to 230
    // and red 50 to 70.
    list.push_back(ring(centre, rx, ry, 70, 230, 0.3f, kGaugeOrange, alpha, depth));
    list.push_back(ring(centre, rx, ry, start, 70, 0.3f, kGaugeRed, alpha, depth));
}

void add_colour_column(std::vector<ElementDraw>& list, Vec2 centre, const Element& chip,
                       const Colours& colours, float scroll, float fade) {
    // The window is seven pitches tall (7 * 18 = 126), from 27 below the centre to 99 above it:
    // room for one chip below the chosen one and five above.
    const Box window = {centre.x - 20, centre.y - 99, 40, 126};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Distance from the centre in chips: with a scroll of 2, colour 2 sits at the centre and
        // colour 3 is 18 higher. A fraction in the scroll slides the whole column.
        const float d = static_cast<float>(i) - scroll;
        // Chips up to 18 tall lie wholly outside the window from these distances on, so skipping
        // them shows no gap.
        if (d < -2 || d > 6) {
            continue;
        }
        const Box box = {centre.x - chip.w / 2, centre.y - kChipPitch * d - chip.h / 2, chip.w,
                         chip.h};
        // Four edges one unit thick, then the inside, inset so that the edge colour does not show
        // through it during a fade.
        const Box parts[] = {{box.x, box.y, box.w, 1},
                             {box.x, box.y + box.h - 1, box.w, 1},
                             {box.x, box.y, 1, box.h},
                             {box.x + box.w - 1, box.y, 1, box.h},
                             {box.x + 1, box.y + 1, box.w - 2, box.h - 2}};
        for (const Box& part : parts) {
            // The inside is recognised by its address as the last part, so the loop must go by
            // reference.
            const bool inside = &part == &parts[4];
            list.push_back(
                fill_draw(part, inside ? unpack(colours[i].second) : kChipEdge, fade, chip.z));
            list.back().set_clip(window);
        }
    }
}

}  // namespace trov::menu::flow
