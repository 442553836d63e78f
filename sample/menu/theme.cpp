/*
 * Paints the pictures that the sample's menus share and wraps them as elements at fixed depths.
 * Plates, pins and cards are computed pixel by pixel from a box's size, then handed to the Layout,
 * which makes the element. An item that can take the focus is built twice under one name and box:
 * the plain look is the element itself, and the focused look goes into its `alts`. The map's
 * places combine a plate with a pin, and `place_plate_height` keeps plate, pin and separate
 * caption in step.
 */
#include "sample/menu/theme.h"

#include <algorithm>
#include <cmath>

namespace trov::sample::theme {
namespace {

// The sideways shift for each pixel of height: a plate 40 high leans by 10.
constexpr float kSlant = 0.25f;

/// A glow low on the right, and a chequered flag that fades in towards it.
std::uint32_t backdrop_colour(Vec2 uv) {
    // Is 1 at the glow's centre and 0 from a distance of 1 on; squaring it below makes it fall off
    // faster near the centre.
    const float glow = std::max(0.0f, 1 - length(uv - Vec2{0.85f, 0.9f}));
    const std::uint32_t sky = mix_colours(rgb(0x070C18), rgb(0x1D4478), glow * glow);
    // Twenty columns and fourteen rows across the canvas; the share of `uv.y` shifts the columns
    // sideways row by row, so the flag leans.
    const float along = (uv.x + uv.y * kSlant * 0.7f) * 20;
    const float down = uv.y * 14;
    const bool light_square = (static_cast<int>(along) + static_cast<int>(down)) % 2 == 0;
    // Rounding down gives a whole square one strength. Column 18 in row 10 adds up to 28, so the
    // flag is at (28 - 21) / 14 = 0.5, and that light square gets a mix of 0.08. Sums up to 21
    // show no flag.
    const float flag = std::clamp((std::floor(along) + std::floor(down) - 21) / 14, 0.0f, 1.0f);
    return mix_colours(sky, rgb(0x9CC0F0), light_square ? 0.16f * flag : 0);
}

Picture plate_picture(const Box& box, std::uint32_t top, std::uint32_t bottom) {
    const Vec2 size = {box.w, box.h};
    return Picture::paint(box.w, box.h, [&](Vec2 uv) {
        // The distance from the slanted left edge, measured along the row. For a box of 112 by 40
        // the top row is covered from x 10 to 112 and the bottom row from 0 to 102. A box narrower
        // than a quarter of its height shows no plate at all.
        const float from_left = uv.x * size.x - (1 - uv.y) * size.y * kSlant;
        const float from_right = size.x - size.y * kSlant - from_left;
        // The last pixel before an edge is partly covered, which smooths the slant.
        const float coverage = std::clamp(std::min(from_left, from_right), 0.0f, 1.0f);
        const std::uint32_t colour = mix_colours(top, bottom, uv.y);
        // The mask keeps the colour and clears only its alpha, so the edge fades out without
        // turning darker.
        return mix_colours(colour & rgb(0xFFFFFF, 0), colour, coverage);
    });
}

/// A plate inside a rim of another colour, two pixels wide.
Picture rimmed_plate_picture(const Box& box, std::uint32_t rim, std::uint32_t top,
                             std::uint32_t bottom) {
    constexpr float kRim = 2;
    const Vec2 size = {box.w, box.h};
    return Picture::paint(box.w, box.h, [&](Vec2 uv) {
        const float from_left = uv.x * size.x - (1 - uv.y) * size.y * kSlant;
        const float from_right = size.x - size.y * kSlant - from_left;
        const float from_side = std::min(from_left, from_right);
        // The rim follows the top and bottom too, while `coverage` needs only the slanted sides:
        // the other two edges are the picture's own.
        const float from_edge = std::min({from_side, uv.y * size.y, (1 - uv.y) * size.y});
        const float coverage = std::clamp(from_side, 0.0f, 1.0f);
        // Is 0 up to 2 pixels from the edge and 1 from 3 pixels on; at 2.5 rim and filling mix
        // half and half.
        const float inside = std::clamp(from_edge - kRim, 0.0f, 1.0f);
        const std::uint32_t colour = mix_colours(rim, mix_colours(top, bottom, uv.y), inside);
        return mix_colours(colour & rgb(0xFFFFFF, 0), colour, coverage);
    });
}

float place_plate_height(const Box& box) {
    // A box 56 high gets a plate of 24, ending 4 above the pin's centre at 28. Rounding down keeps
    // the plate on whole pixels when the height is odd.
    return std::floor(box.h / 2) - 4;
}

/// The pin's head is the box's middle; the plate ends a little above it.
Picture place_picture(const Box& box, const Picture& plate, std::uint32_t pin) {
    Picture picture(box.w, box.h, rgb(0, 0));
    picture.paste(plate, 0, 0);
    const Vec2 head = {box.w / 2, box.h / 2};
    // The dark disc goes under the pin and shows as a ring 1.5 wide. Both come after the plate,
    // whose lowest rows they overlap.
    picture.draw_disc(head, 6.5f, rgb(0x070C18, 220));
    picture.draw_disc(head, 5, pin);
    return picture;
}

Element place_plate(Layout& layout, const std::string& name, const Box& box,
                    const std::string& caption, bool focused) {
    // Only the size counts for painting; the element itself takes the full `box`, pin included.
    const Box plate = {0, 0, box.w, place_plate_height(box)};
    const Picture picture =
        focused
            ? place_picture(box, plate_picture(plate, rgb(0xFFC84A), rgb(0xF59A12)), rgb(0xFFB020))
            : place_picture(box, plate_picture(plate, rgb(0x27395A, 235), rgb(0x18253F, 235)),
                            rgb(0x8EA0BA));
    // On the plate, at the top of the box.
    constexpr Align kTopCentre = static_cast<Align>(1);
    return with_text(layout.picture(name, box, picture, kItemDepth), caption,
                     {kBodyFont, focused ? kTextOnAccent : kText, kTopCentre});
}

}  // namespace

Element backdrop(Layout& layout) {
    // Painted at the first call and reused by later ones, since the picture depends on nothing but
    // the canvas size.
    static const Picture kPicture =
        Picture::paint(menu::kCanvasWidth, menu::kCanvasHeight, backdrop_colour);
    return layout.picture("backdrop", menu::kWholeCanvas, kPicture, kBackdropDepth);
}

Element panel(Layout& layout, std::string name, const Box& box) {
    Picture card(box.w, box.h, rgb(0x3A5683, 240));
    // The first colour fills the whole card, and this inset of 1 on each side leaves it as the
    // edge.
    card.fill_rect(1, 1, box.w - 2, box.h - 2, rgb(0x0B1324, 232));
    return layout.picture(std::move(name), box, card, kPanelDepth);
}

Element card(Layout& layout, std::string name, const Box& box) {
    Picture card(box.w, box.h, rgb(0x3A5683));
    card.fill_rect(1, 1, box.w - 2, box.h - 2, rgb(0x0B1324));
    return layout.picture(std::move(name), box, card, kPanelDepth);
}

Element plate(Layout& layout, std::string name, const Box& box, std::string caption, bool focused) {
    // `place_plate` repeats both colour pairs and `map_spot` the plain one, so change them
    // together to keep buttons and places alike.
    const Picture picture = focused ? plate_picture(box, rgb(0xFFC84A), rgb(0xF59A12))
                                    : plate_picture(box, rgb(0x27395A, 235), rgb(0x18253F, 235));
    return with_text(layout.picture(std::move(name), box, picture, kItemDepth), std::move(caption),
                     {kBodyFont, focused ? kTextOnAccent : kText, Align::centre});
}

Element button(Layout& layout, const std::string& name, const Box& box,
               const std::string& caption) {
    Element element = plate(layout, name, box, caption, false);
    element.type = static_cast<int>(menu::CursorStyle::steady) << Element::kCursorShift;
    // Same name and box as the plain look, so focus changes only the plate's colours and the
    // caption's.
    element.alts = {plate(layout, name, box, caption, true)};
    return element;
}

void add_heading(menu::Layer& layer, const Box& area, std::string title) {
    constexpr float kHeight = 36;
    // With y growing upwards this is the title's lower edge: an area from y 0 to 400 gives 364,
    // and the rule fills 362 to 364.
    const float rule = area.y + area.h - kHeight;
    layer.elements.push_back(label("title", {area.x, rule, area.w, kHeight}, std::move(title),
                                   {kTitleFont, kText}, kLabelDepth));
    Element line = blank("title_rule", {area.x, rule - 2, area.w, 2}, kLabelDepth);
    // The accent without alpha, so the rule fades out and keeps its hue.
    const menu::Rgba faded = kAccent.with_alpha(0);
    line.colors = {kAccent, faded, faded, kAccent};
    layer.elements.push_back(std::move(line));
}

Element place(Layout& layout, const std::string& name, const Box& box, const std::string& caption) {
    Element element = place_plate(layout, name, box, caption, false);
    element.type = static_cast<int>(menu::CursorStyle::steady) << Element::kCursorShift;
    element.alts = {place_plate(layout, name, box, caption, true)};
    return element;
}

Element map_spot(Layout& layout, const std::string& name, const Box& box) {
    const Box plate = {0, 0, box.w, place_plate_height(box)};
    const Picture plain = place_picture(
        box, plate_picture(plate, rgb(0x27395A, 235), rgb(0x18253F, 235)), rgb(0x8EA0BA));
    const Picture focused =
        place_picture(box, rimmed_plate_picture(plate, rgb(0xFFB020), rgb(0x2F4670), rgb(0x1D2D4C)),
                      rgb(0xFFB020));
    Element element = layout.picture(name, box, plain, kItemDepth);
    element.type = static_cast<int>(menu::CursorStyle::steady) << Element::kCursorShift;
    element.alts = {layout.picture(name, box, focused, kItemDepth)};
    return element;
}

Element map_spot_name(const std::string& name, const Box& spot, std::string caption) {
    const float height = place_plate_height(spot);
    // Lies over the plate, at the top of the spot: a spot at y 124, 56 high, gives 156 to 180. One
    // depth further forward keeps the name in front of both looks of the plate.
    return label(name + "_name", {spot.x, spot.y + spot.h - height, spot.w, height},
                 std::move(caption), {kBodyFont, kText, Align::centre}, kItemDepth + 1);
}

Picture map_pointer_picture() {
    // The order of the corners matters: it makes the normals below point outwards, and reversing
    // it would turn inside and outside round.
    const Vec2 corners[3] = {{1, 1}, {1, 17}, {12, 12}};
    const auto inside = [&](Vec2 p) {
        float distance = -1e9f;
        for (int i = 0; i < 3; ++i) {
            const Vec2 a = corners[i];
            const Vec2 b = corners[(i + 1) % 3];
            const Vec2 edge = b - a;
            const Vec2 normal = Vec2{-edge.y, edge.x} * (1 / length(edge));
            // The largest of the three edge distances is negative only inside the triangle: (4,
            // 10) gives -3, as its nearest edge is the left one.
            distance = std::max(distance, dot(p - a, normal));
        }
        return distance;
    };
    Picture picture(14, 19, rgb(0, 0));
    // Taking off 1.2 grows the shape by that much. The dark shape must be drawn first, so that the
    // amber one leaves it as an outline.
    picture.draw([&](Vec2 p) { return inside(p) - 1.2f; }, rgb(0x070C18));
    picture.draw(inside, rgb(0xFFB020));
    return picture;
}

Element movie_screen(std::string class_name, const Box& box) {
    // `class_name` serves as the element's name first and is moved from only afterwards.
    Element element = blank(class_name, box, kPanelDepth);
    element.class_name = std::move(class_name);
    return element;
}

Element movie_backdrop() {
    Element element = movie_screen("mpeg", menu::kWholeCanvas);
    // Depth 1 lies between the backdrop at 0 and the panels at 10.
    element.z = kBackdropDepth + 1;
    return element;
}

}  // namespace trov::sample::theme
