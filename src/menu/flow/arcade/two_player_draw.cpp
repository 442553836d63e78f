/*
 * Turns the setup state of both players into element draws for one frame, appended to a list.
 * `two_player_draw` makes one painter per half, and `paint` chooses what to show by that side's
 * step: 2 the classes, 4 the car with its details and colours, 6, 8 and 10 a set of options, 9
 * just the car. The state is only read here; `TwoPlayerSetup` changes it. Templates are looked up
 * in the hidden layer, and one that isn't found is left out.
 */
#include <algorithm>

#include "menu/files/page_names.h"
#include "menu/flow/arcade/arcade_flow.h"
#include "menu/flow/arcade/carousel.h"
#include "menu/flow/arcade/two_player_setup.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/modes/flow_core.h"
#include "menu/flow/modes/flow_draws.h"

// The split-screen page, drawn half by half: the second player's templates carry "_2p".

namespace trov::menu::flow {
namespace {

constexpr float kChoiceDepth = 80;
constexpr float kCarDepth = 30;
constexpr float kLogoX[] = {172.5f, 467.5f};
constexpr float kCarX[] = {192, 448};

/// Where a strip of `length` starts in its `width`: centred when it fits, else scrolled so the
/// chosen image at `at` stays in view, as near the middle as the ends allow.
float strip_offset(float width, float length, float at, float pitch) {
    // Ten images at a pitch of 44 are 436 long. In a width of 200, place 1 gives 0; place 5, at
    // 220, has 172 after it and gives 100 - 242 = -142; place 9 keeps the initial 200 - 436 =
    // -236, which sets the last image against the strip's end.
    float offset = width - length;
    if (length <= width) {
        offset = (width - length) / 2;
    } else if (at < width / 2) {
        offset = 0;
    } else if (length - at - pitch >= width / 2) {
        offset = width / 2 - (at + pitch / 2);
    }
    return offset;
}

/// One player's half of the page.
class HalfPainter {
public:
    // The side, the carousel and the output list are kept as references, so a painter must not
    // outlive them. The fade follows this side's own frame count and is full after 24 frames, so a
    // move by one player doesn't fade the other half.
    HalfPainter(const TwoPlayerSetup::TwoPlayer& side, int player, bool vexlin,
                const ArcadeFlow& arcade, const Carousel& carousel, const MenuSet::PageRef& page,
                const Layer* hidden, std::vector<ElementDraw>& out)
        : side_(side),
          player_(player),
          vexlin_(vexlin),
          arcade_(arcade),
          carousel_(carousel),
          page_(page),
          hidden_(hidden),
          out_(out),
          suffix_(player == 0 ? "" : "_2p"),
          fade_(std::min(static_cast<float>(side.frames) / 24, 1.0f)) {}

    void paint();

private:
    const Element* find(std::string_view name) const { return element_in(hidden_, name); }
    // This player's template: `color_chip` becomes `color_chip_2p` for the second. Elements that
    // both halves share go through `find`.
    const Element* own(std::string_view name) const { return find(std::string(name) + suffix_); }

    // The reference points into `out_` and holds only until the next draw is added.
    ElementDraw& add(const Element& element, float alpha, float depth) {
        out_.push_back({.scene = page_.scene, .element = &element, .alpha = alpha, .depth = depth});
        return out_.back();
    }

    // Scales about the given centre: an element of 100 by 40 at scale 0.75 around (192, 378) gets
    // a box of 75 by 30 from (154.5, 363).
    ElementDraw& centred(const Element& element, float x, float y, float scale, float alpha) {
        ElementDraw& draw = add(element, alpha, element.z);
        const float w = element.w * scale;
        const float h = element.h * scale;
        draw.set_box({x - w / 2, y - h / 2, w, h});
        return draw;
    }

    // An index outside `cars` gives an empty name, so an empty list is no special case for the
    // caller.
    std::string chosen_car() const {
        return side_.car >= 0 && side_.car < std::ssize(side_.cars) ? side_.cars[side_.car]
                                                                    : std::string();
    }

    void strip();
    /// The strip's images: the classes while one is chosen, else the cars of the class.
    std::vector<std::string> strip_keys() const;
    void car_details();
    void colours();
    void choices();

    const TwoPlayerSetup::TwoPlayer& side_;
    int player_;
    bool vexlin_;
    const ArcadeFlow& arcade_;
    const Carousel& carousel_;
    MenuSet::PageRef page_;
    const Layer* hidden_;
    std::vector<ElementDraw>& out_;
    std::string suffix_;
    float fade_;
};

void HalfPainter::paint() {
    if (side_.step == 2 || side_.step == 4) {
        strip();
    }
    if (side_.step == 2) {
        const std::string& key = TwoPlayerSetup::two_player_classes()[side_.class_index];
        if (const Element* logo = find(key + "_logo")) {
            centred(*logo, kLogoX[player_], 287.5f, 0.75f, fade_);
        }
        return;
    }
    // The picture stays through the later steps, while the strip, details and colours belong to
    // step 4 alone.
    if (side_.step >= 4 && !side_.cars.empty()) {
        if (const Element* picture = find(carousel_.entry_image(chosen_car(), hidden_))) {
            centred(*picture, kCarX[player_], 378, 0.75f, 1);
        }
    }
    if (side_.step == 4) {
        car_details();
        colours();
    }
    choices();
    if (side_.step >= 4) {
        if (const Element* car = find("car")) {
            // The second player's box starts one canvas width to the right, and the extra 0.01
            // keeps the two draws at different depths.
            ElementDraw& draw = add(*car, 1, kCarDepth + (player_ == 0 ? 0 : 0.01f));
            draw.no_quad = true;
            draw.overlay = true;
            draw.set_box({player_ == 0 ? 0.0f : kCanvasWidth, 0, kCanvasWidth, kCanvasHeight});
        }
    }
}

/// The row of classes or of cars, kept in the strip with the chosen one in view.
void HalfPainter::strip() {
    const Element* strip = own("mini_cars");
    if (!strip) {
        return;
    }
    const std::vector<std::string> keys = strip_keys();
    if (keys.empty()) {
        return;
    }
    const int chosen = side_.step == 2 ? side_.class_index : side_.car;
    const Element* first = find(keys.front() + "_mini");
    // The first image sets the pitch of the whole row, with 44 as the fallback when it has no
    // icon. The length leaves out the gap after the last image.
    const float pitch = first ? first->w + 4 : 44;
    const float length = static_cast<float>(keys.size()) * pitch - 4;
    const float offset = strip_offset(strip->w, length, pitch * static_cast<float>(chosen), pitch);
    const auto& disabled = zv_mode_hooks().arcade_disabled;
    const Element* cross = find("class_x");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A missing icon leaves its place blank, so the images after it keep the places that
        // `chosen` counts by.
        const Element* icon = find(keys[i] + "_mini");
        if (!icon) {
            continue;
        }
        const float x = strip->x + offset + static_cast<float>(i) * pitch;
        if (x > kCanvasWidth || x + icon->w < 0) {
            continue;
        }
        const float y = strip->y + strip->h / 2 - icon->h / 2;
        ElementDraw& draw = add(*icon, 1, icon->z);
        draw.set_box({x, y, icon->w, icon->h});
        // A copy, because adding the glow may move the list's storage and leave `draw` dangling.
        // It is taken after `set_box` so that the glow covers the same box.
        const ElementDraw plain = draw;
        if (static_cast<int>(i) == chosen) {
            // Blink falls from 1 to about 0.27, and the glow shows only above 0.502: brightness is
            // 0.99 at a blink of 1, 0.195 at 0.6, and at 0.467 there is no glow.
            if (const float pulse = side_.blink / 0.502f - 1; pulse > 0) {
                ElementDraw glow = plain;
                glow.additive = true;
                glow.brightness = pulse;
                glow.depth = icon->z + 0.01f;
                out_.push_back(std::move(glow));
            }
        }
        // Refused classes stay in the row under a cross; `confirm_class` is what turns them away.
        if (side_.step == 2 && cross && disabled &&
            !disabled(page::kSelectClass, arcade_.choices().arcade_course, keys[i]).empty()) {
            centred(*cross, x + icon->w / 2, y + icon->h / 2, 1, 1).depth = icon->z + 0.5f;
        }
    }
}

std::vector<std::string> HalfPainter::strip_keys() const {
    std::vector<std::string> keys;
    if (side_.step == 2) {
        const auto& classes = TwoPlayerSetup::two_player_classes();
        // These counts must match `class_count`, or the chosen index could fall outside the row.
        keys.assign(classes.begin(), classes.begin() + (vexlin_ ? 5 : 7));
    } else {
        for (const std::string& car : side_.cars) {
            // One key per car in the same order, so `side_.car` indexes the keys as well.
            keys.push_back(carousel_.entry_image(car, hidden_));
        }
    }
    return keys;
}

void HalfPainter::car_details() {
    const std::string car = chosen_car();
    if (const auto& parts = zv_mode_hooks().arcade_parts) {
        for (const auto& [name, text] : parts(page::kSelectCar2p, car)) {
            if (const Element* element = own(name)) {
                ElementDraw& draw = add(*element, fade_, element->z);
                draw.set_text(text);
                if (name == "ps" || name == "kgm") {
                    draw.scale = 0.67f;
                }
            }
        }
    }
    for (const char* label : {"handling", "speed", "acceleration"}) {
        if (const Element* element = own(label)) {
            add(*element, fade_, element->z).scale = 0.75f;
        }
    }
    const auto& gauges = zv_mode_hooks().arcade_gauges;
    if (!gauges) {
        return;
    }
    // The ratings are matched to `names` by position, so both must keep the same order.
    const std::array<float, 3> ratings = gauges(car);
    const char* names[] = {"handling_gauge", "speed_gauge", "acceleration_gauge"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (const Element* gauge = own(names[i])) {
            const Vec2 centre = {gauge->x + gauge->w / 2, gauge->y + gauge->h / 2};
            add_gauge_rings(out_, centre, gauge->w, gauge->h, gauge_fill(side_.frames, ratings[i]),
                            fade_, gauge->z);
        }
    }
}

void HalfPainter::colours() {
    const auto& arcade_colors = zv_mode_hooks().arcade_colors;
    const Element* chip = own("color_chip");
    if (!arcade_colors || !chip || side_.cars.empty()) {
        return;
    }
    const Colours list = arcade_colors(chosen_car());
    const Vec2 centre = {chip->x + chip->w / 2, chip->y + chip->h / 2};
    add_colour_column(out_, centre, *chip, list, side_.colour_scroll, fade_);
    // An arrow shows only where `car_step` would accept the move: of 3 colours, the first has down
    // alone, the second both and the last up alone.
    if (const Element* up = find("arrow_up"); up && side_.colour > 0) {
        centred(*up, centre.x, centre.y + 18, 1, fade_);
    }
    if (const Element* down = find("arrow_down");
        down && side_.colour + 1 < static_cast<int>(list.size())) {
        centred(*down, centre.x, centre.y - 18, 1, fade_);
    }
}

void HalfPainter::choices() {
    // Each option has a chosen and an unchosen template, and one of them is drawn. Level 1 gives
    // `assist_0_no`, `assist_1_yes` and `assist_2_no`, with `_2p` at the end for the second
    // player.
    const auto choice = [&](std::string_view name, bool chosen) {
        if (const Element* element = own(std::string(name) + (chosen ? "_yes" : "_no"))) {
            add(*element, 1, kChoiceDepth);
        }
    };
    if (side_.step == 10) {
        for (int i = 0; i < 3; ++i) {
            choice("assist_" + std::to_string(i), i == side_.assist_level);
        }
        if (const Element* title = own("assist_title")) {
            add(*title, 1, kChoiceDepth);
        }
    }
    if (side_.step == 6 && vexlin_) {
        if (const Element* title = own("gear_title")) {
            add(*title, 1, kChoiceDepth);
        }
    }
    if (side_.step == 6) {
        choice("auto", side_.transmission == 0);
        choice("manu", side_.transmission == 1);
    } else if (side_.step == 8) {
        choice("racing", side_.tyres == 0);
        choice("dri", side_.tyres == 1);
    }
}

}  // namespace

void TwoPlayerSetup::two_player_draw(std::vector<ElementDraw>& out,
                                     const Carousel& carousel) const {
    const MenuController* controller = core_.controller();
    // The current page must have a layout. If that has no hidden layer, the lookups find nothing
    // and nothing is drawn.
    const MenuSet::PageRef page = controller->page();
    const Layer* hidden = find_layer(page.layout()->layers, kHiddenLayer);
    for (int player = 0; player < 2; ++player) {
        HalfPainter(sides_[player], player, core_.vexlin(), arcade_, carousel, page, hidden, out)
            .paint();
    }
}

}  // namespace trov::menu::flow
