/*
 * Appends the picker's draws to the page's list, using elements of the page's hidden layer as
 * templates for art, font and depth. A painter is built for one call and only reads the carousel's
 * state, so the motion comes from the slide, frame and alpha values it finds there. Mode hooks
 * supply texts, colours and specification lines, and each is tested before use because it may be
 * unset. The parts are added in any convenient order, as the whole list is sorted by depth at the
 * end. The expert line is added separately, above all that is in the list by then.
 */
#include <algorithm>
#include <cmath>

#include "menu/files/page_names.h"
#include "menu/flow/arcade/arcade_flow.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/controller/text_effects.h"
#include "menu/flow/draws/draw_list.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/modes/flow_draws.h"

// A picker page's carousel: the current entry and those sliding out, the cross bar, the strip of
// icons, and on the car page the car, its settings, gauges, colours and specification lines.

namespace trov::menu::flow {
namespace {

constexpr float kEntryFadeFrames = 24;
constexpr std::string_view kLevels[] = {"easy", "normal", "hard", "pro"};

// fmod keeps the sign of its first argument, so a negative rest is lifted by one modulus: -8 with
// modulus 680 gives 672.
float wrap(float value, float modulus) {
    const float rest = std::fmod(value, modulus);
    return rest < 0 ? rest + modulus : rest;
}

/// The carousel's drawing, over the current page's hidden layer and scene.
class CarouselPainter {
public:
    CarouselPainter(bool vexlin, const MenuSet* set, const ArcadeFlow& arcade,
                    const MenuSet::PageRef& page, const Layer* hidden,
                    std::vector<ElementDraw>& list)
        : vexlin_(vexlin),
          set_(set),
          arcade_(arcade),
          carousel_(arcade.carousel()),
          page_(page),
          hidden_(hidden),
          list_(list) {}

    void paint();

private:
    void place(std::string_view name, float dx, float alpha, const std::string& text, bool follow);
    void entry(const std::string& name, float dx, float alpha);
    void cross_bar();
    void strip();
    void car();
    void colour_chips();
    void specifications();
    void history_badges();
    void arrows();

    bool vexlin_;
    const MenuSet* set_;
    const ArcadeFlow& arcade_;
    const Carousel& carousel_;
    MenuSet::PageRef page_;
    const Layer* hidden_;
    std::vector<ElementDraw>& list_;
};

// Needs a current entry, which DrawList::carousel ensures by leaving early when there are no
// entries. The current entry fades in over 24 frames, so frame 12 gives an alpha of 0.5; leaving
// entries bring their own position and alpha.
void CarouselPainter::paint() {
    const std::string& current = *carousel_.current();
    entry(current, carousel_.entry_x,
          std::min(static_cast<float>(carousel_.frames) / kEntryFadeFrames, 1.0f));
    for (const Carousel::LeavingEntry& leaving : carousel_.leaving) {
        entry(leaving.name, leaving.x, leaving.alpha);
    }
    // The background gets neither the sideways nor the vertical slide, so it stays put while the
    // entry moves over it.
    place(current + "_bg", 0, 1, {}, false);
    cross_bar();
    strip();
    if (carousel_.page == page::kSelectCar) {
        arcade_.car_step_draws(list_, page_, hidden_);
    }
    car();
    if (is_car_page(carousel_.page)) {
        arcade_.car_gauge_draws(list_, page_, hidden_, current);
        colour_chips();
    }
    specifications();
    history_badges();
    arrows();
}

// Adds one hidden-layer element by name, and does nothing when the layer lacks it, so callers may
// ask for parts that only some pages have. An empty `text` leaves the element's own text in place
// rather than blanking it. `follow` makes the part move vertically with the carousel's step slide.
void CarouselPainter::place(std::string_view name, float dx, float alpha, const std::string& text,
                            bool follow) {
    const Element* element = element_in(hidden_, name);
    if (!element || alpha <= 0) {
        return;
    }
    ElementDraw draw{.scene = page_.scene,
                     .element = element,
                     .alpha = alpha,
                     .offset = {dx, follow ? carousel_.step_slide : 0},
                     .depth = element->z};
    if (!text.empty()) {
        draw.set_text(text);
    }
    if (element->text && (element->text->align & ElementText::kScrolling)) {
        // The text's age is the carousel's frame count, so scrolling starts over whenever that
        // count does.
        text_effects(draw, *element, static_cast<unsigned>(carousel_.frames));
    }
    if (is_car_page(carousel_.page)) {
        if (name == "ps" || name == "kgm") {
            draw.scale = 0.67f;
        } else if (name == "speed" || name == "handling" || name == "acceleration") {
            draw.scale = 0.75f;
        }
    }
    list_.push_back(std::move(draw));
}

void CarouselPainter::entry(const std::string& name, float dx, float alpha) {
    const float x = dx + carousel_.slide;
    for (const std::string& part : carousel_.carousel_parts(name, hidden_, arcade_.choices())) {
        place(part, x, alpha, {}, true);
    }
    const auto& parts = zv_mode_hooks().arcade_parts;
    if (!parts) {
        return;
    }
    for (const auto& [element, text] : parts(carousel_.page, name)) {
        // The course's area is shown only in a single race.
        if (element.starts_with("area_") && arcade_.choices().arcade_mode != "single_race") {
            continue;
        }
        float shift = 0;
        // The length tests demand something before the suffix: "lap_time" moves by 22, a bare
        // "_time" does not.
        if ((element.size() > 5 && element.ends_with("_time")) ||
            (element.size() > 6 && element.ends_with("_value"))) {
            shift = 22;
        }
        if (vexlin_ && element == "total_length") {
            shift = -8;
        } else if (vexlin_ && element == "length") {
            shift = 8;
        }
        place(element, x + shift, alpha, text, true);
    }
}

/// A full-width band and a full-height band that cross where the current entry stands.
void CarouselPainter::cross_bar() {
    const Element* bar = element_in(hidden_, "cross_bar");
    if (!bar) {
        return;
    }
    // Puts the band's centre at the slide, wrapped so that it leaves on one side and returns on
    // the other. With a width of 40, a slide of 320 gives x = 300, and a slide of 670 wraps 690 to
    // 10 and gives x = -30, partly in view at the left.
    const float x = wrap(carousel_.slide + bar->w / 2, 680) - bar->w;
    const float y = bar->y + wrap(carousel_.step_slide, 488);
    // The upright band is split into a piece above the level band and one below it, so the
    // crossing is not drawn twice.
    for (const Box& box :
         {Box{0, y, kCanvasWidth, bar->h}, Box{x, y + bar->h, bar->w, kCanvasHeight - (y + bar->h)},
          Box{x, 0, bar->w, y}}) {
        ElementDraw draw{.scene = page_.scene, .element = bar, .depth = bar->z};
        draw.set_box(box);
        list_.push_back(std::move(draw));
    }
}

// Draws the row of entry icons, with the chosen one pulsing and disabled ones crossed out. An
// icon's slot comes from its index in the entries, so an entry without an icon leaves a gap and
// the others keep their places.
void CarouselPainter::strip() {
    const Element* strip = element_in(hidden_, strip_name(carousel_.page));
    if (!strip) {
        return;
    }
    const Element* cross = element_in(hidden_, "x");
    Box window;
    const bool clipped = carousel_.strip_window(hidden_, window);
    const float centre = strip->y + strip->h / 2;
    const auto& disabled = zv_mode_hooks().arcade_disabled;
    for (std::size_t i = 0; i < carousel_.entries.size(); ++i) {
        const std::string& name = carousel_.entries[i];
        const Element* icon = element_in(hidden_, carousel_.strip_icon(name, hidden_));
        if (!icon) {
            continue;
        }
        // With a scroll of 100 and icons 60 wide, the third icon starts at 100 + 2 * 64 = 228. The
        // step uses the icon's own width, so even spacing relies on icons of equal width.
        const float left = carousel_.strip_scroll + static_cast<float>(i) * (icon->w + 4);
        if (left > kCanvasWidth || left + icon->w < 0) {
            continue;
        }
        ElementDraw draw{.scene = page_.scene,
                         .element = icon,
                         .alpha = carousel_.strip_alpha,
                         .depth = icon->z};
        draw.set_box({left, centre - icon->h / 2, icon->w, icon->h});
        if (clipped) {
            draw.set_clip(window);
        }
        const bool chosen = static_cast<int>(i) == carousel_.index();
        // A pulse of 0.502 is normal brightness. Below it the icon is dimmed, so 0.251 gives 0.5;
        // above it the icon keeps its brightness and the excess becomes the alpha of an additive
        // copy, so 0.753 gives a glow of 0.5.
        const float pulse = carousel_.pulse / 0.502f;
        if (chosen && pulse <= 1) {
            draw.brightness = pulse;
        }
        // Pushed as a copy, because the glow and the cross mark below are made from the same draw
        // and take over its clip.
        list_.push_back(draw);
        if (chosen && pulse > 1) {
            ElementDraw glow = draw;
            glow.additive = true;
            glow.alpha = pulse - 1;
            glow.depth = icon->z + 0.01f;
            list_.push_back(std::move(glow));
        }
        // The hook's answer counts as a reason: any text that is not empty marks the entry as
        // disabled.
        if (cross && disabled &&
            !disabled(carousel_.page, arcade_.choices().arcade_course, name).empty()) {
            ElementDraw mark = draw;
            mark.element = cross;
            // The copied draw may carry the pulse's dimming, which must not reach the mark.
            mark.brightness = 1;
            mark.set_box(
                {left + (icon->w - cross->w) / 2, centre - cross->h / 2, cross->w, cross->h});
            // Lies above the glow, which is only 0.01 over the icon.
            mark.depth = icon->z + 0.5f;
            list_.push_back(std::move(mark));
        }
    }
}

/// The 3D car, which the host's widget drawer puts into the rectangle, blurred under its settings.
void CarouselPainter::car() {
    const Element* car = element_in(hidden_, "car");
    if (!car || !(is_car_page(carousel_.page) || carousel_.page == page::kSelectCompulsory)) {
        return;
    }
    ElementDraw draw{
        .scene = page_.scene, .element = car, .depth = car->z, .no_quad = true, .overlay = true};
    draw.set_box(carousel_.page == page::kSelectCar2p ? Box{-45, 72, 440, 308} : kWholeCanvas);
    list_.push_back(std::move(draw));
    // The blur's depth is half a unit above the car's, so the sort places it after the car and
    // before whatever lies higher. Very small amounts are left out.
    if (carousel_.blur > 0.01f) {
        list_.push_back(
            {.effect = MenuEffect::blur, .params = {carousel_.blur, 0, 0}, .depth = car->z + 0.5f});
    }
}

// Draws the current car's colours as a column around the chip element, with an arrow on a side
// only when there are more colours that way. Everything here shares the entry's fade and slide, so
// the chips move in with the car.
void CarouselPainter::colour_chips() {
    const auto& arcade_colors = zv_mode_hooks().arcade_colors;
    if (!arcade_colors) {
        return;
    }
    const auto colours = arcade_colors(*carousel_.current());
    const float fade = std::min(static_cast<float>(carousel_.frames) / kEntryFadeFrames, 1.0f);
    const float dx = carousel_.slide + carousel_.entry_x;
    const int count = static_cast<int>(colours.size());
    // The inner max keeps the upper bound at 0 when there are no colours, since clamp needs bounds
    // in order. `chosen` may index the list only where count is above 0.
    const int chosen = std::clamp(arcade_.choices().arcade_colour, 0, std::max(count - 1, 0));
    const Element* chip = element_in(hidden_, "color_chip");
    if (chip && count > 0) {
        const Vec2 c = {chip->x + chip->w / 2 + dx, chip->y + chip->h / 2 + carousel_.step_slide};
        add_colour_column(list_, c, *chip, colours, carousel_.colour_scroll, fade);
        const auto arrow = [&](std::string_view name, float y) {
            if (const Element* element = element_in(hidden_, name)) {
                ElementDraw draw{
                    .scene = page_.scene, .element = element, .alpha = fade, .depth = element->z};
                draw.set_box({c.x - element->w / 2, y - element->h / 2, element->w, element->h});
                list_.push_back(std::move(draw));
            }
        };
        if (chosen > 0) {
            arrow("arrow_up", c.y + 18);
        }
        if (chosen + 1 < count) {
            arrow("arrow_down", c.y - 18);
        }
    }
    if (count > 0) {
        const std::string& name = colours[chosen].first;
        // A name that is empty or starts with a dash is not shown.
        if (!name.empty() && !name.starts_with('-')) {
            place("color_name", dx, fade, name, true);
        }
    }
    // Placed even when the car has no colours.
    place("color_selection", dx, fade, {}, true);
}

/// Lines that rise 40 units a second, up to four at once.
void CarouselPainter::specifications() {
    const auto& specs = zv_mode_hooks().arcade_specs;
    const Element* spec = element_in(hidden_, "flow_spec");
    if (!specs || !spec ||
        (carousel_.page != page::kSelectCar && carousel_.page != page::kSelectCompulsory)) {
        return;
    }
    const auto lines = specs(*carousel_.current());
    if (lines.empty()) {
        return;
    }
    const int t = carousel_.frames;
    const int k = t / 60;
    // A new entry starts every 60 frames and lives for 240. At frame 250, k is 4 and i runs from 1
    // to 4, giving ages of 190, 130, 70 and 10. Before frame 180 the lower bound stays at 0, so
    // fewer entries are up.
    for (int i = std::max(k, 3) - 3; i <= k; ++i) {
        const int age = t - 60 * i;
        if (age > 239) {
            continue;
        }
        // Fades in over the first 30 frames and out over the last 30: age 10 gives a third, age
        // 225 gives a half.
        const float fade = age <= 29    ? static_cast<float>(age) / 30
                           : age <= 210 ? 1.0f
                                        : static_cast<float>(240 - age) / 30;
        // The entries repeat once all have been shown: with three of them, i = 4 shows the second
        // again.
        const auto& [first, second] = lines[static_cast<std::size_t>(i) % lines.size()];
        const float y = spec->y + static_cast<float>(age) * 40 / 60;
        // Entries are 40 units apart, so the second line, 14 below the first, stays clear of the
        // entry that follows.
        for (const auto& [text, line_y] : {std::pair{&first, y}, std::pair{&second, y - 14}}) {
            ElementDraw draw{.scene = page_.scene,
                             .element = spec,
                             .alpha = fade,
                             .scale = 0.6f,
                             .depth = spec->z};
            draw.set_box({spec->x, line_y, spec->w, spec->h});
            draw.set_text(*text);
            list_.push_back(std::move(draw));
        }
    }
}

/// What this single race has chosen so far, as badges from the top page, the newest sliding in.
void CarouselPainter::history_badges() {
    const MenuSet::PageRef top = set_ ? set_->page(page::kArcadeTop) : MenuSet::PageRef{};
    const Layer* top_hidden =
        top.layout() ? find_layer(top.layout()->layers, kHiddenLayer) : nullptr;
    if (arcade_.choices().arcade_mode != "single_race" || !top_hidden) {
        return;
    }
    // The level is clamped because it indexes an array of four names.
    std::vector<std::string> names = {
        "history_level_" + std::string(kLevels[std::clamp(arcade_.choices().arcade_level, 0, 3)])};
    const auto& parts = zv_mode_hooks().arcade_parts;
    // On the course page itself the course is still being picked, so its area badge is added only
    // on the other pages.
    if (carousel_.page != page::kSelectCourse && parts) {
        for (const auto& [element, text] :
             parts(page::kSelectCourse, arcade_.choices().arcade_course)) {
            if (element.starts_with("area_")) {
                names.push_back("history_" + element);
            }
        }
    }
    if (carousel_.page == page::kSelectCar) {
        const std::string& car_class = arcade_.choices().arcade_class;
        // The class may come with or without its prefix; both forms end up as "history_class_" and
        // the rest.
        names.push_back(car_class.starts_with("class_") ? "history_" + car_class
                                                        : "history_class_" + car_class);
    }
    // The found badges are collected first, so a name without art leaves no gap and the sliding
    // one is the last that exists.
    std::vector<const Element*> badges;
    for (const std::string& name : names) {
        if (const Element* badge = find_element(*top_hidden, name)) {
            badges.push_back(badge);
        }
    }
    for (std::size_t i = 0; i < badges.size(); ++i) {
        // An offset, not a position: taking off the badge's own x puts the badges at 20, 86, 152
        // and so on, wherever the top page has them.
        float x = 20 + 66 * static_cast<float>(i) - badges[i]->x;
        if (i + 1 == badges.size()) {
            // Starts a whole canvas width to the right and arrives after 15 ticks; at age 5 two
            // thirds of the way remain.
            x += std::max(1 - static_cast<float>(carousel_.age) / 15, 0.0f) * kCanvasWidth;
        }
        list_.push_back(
            {.scene = top.scene, .element = badges[i], .offset = {x, 0}, .depth = badges[i]->z});
    }
}

void CarouselPainter::arrows() {
    // From car step 2 on both arrows show, even at the ends of a list that does not wrap.
    const bool settings = carousel_.car_step() >= 2;
    if (carousel_.wraps || carousel_.index() > 0 || settings) {
        place("arrow_l", 0, 1, {}, false);
    }
    if (carousel_.wraps || carousel_.index() + 1 < std::ssize(carousel_.entries) || settings) {
        place("arrow_r", 0, 1, {}, false);
    }
}

}  // namespace

void DrawList::carousel(std::vector<ElementDraw>& list) const {
    const MenuController& controller = *sources_.controller;
    const Carousel& carousel = sources_.arcade.carousel();
    const MenuSet::PageRef page = controller.page();
    // The carousel's state can belong to a page other than the one on top, and then it must not be
    // drawn.
    if (carousel.entries.empty() || !page.layout() || controller.page_name() != carousel.page) {
        return;
    }
    const Layer* hidden = find_layer(page.layout()->layers, kHiddenLayer);
    CarouselPainter(sources_.vexlin, sources_.set, sources_.arcade, page, hidden, list).paint();
    sort_by_depth(list);
}

// Needs the finished list, since it takes its depth from the highest draw there. The "class_c_doc"
// element only lends its text style; without it the line is left out.
void DrawList::expert_line(std::vector<ElementDraw>& list) const {
    const std::string line = sources_.arcade.arcade_expert_line();
    const MenuController* controller = sources_.controller;
    const Page* layout =
        controller && !controller->levels().empty() ? controller->page().layout() : nullptr;
    const Element* doc =
        layout ? element_in(find_layer(layout->layers, kHiddenLayer), "class_c_doc") : nullptr;
    if (line.empty() || list.empty() || !doc) {
        return;
    }
    float top = 0;
    for (const ElementDraw& draw : list) {
        top = std::max(top, draw.depth);
    }
    constexpr Box kLine = {40, 30, 560, 22};
    list.push_back(fill_draw(kLine, {0, 0, 0, 0.8f}, 1, top + 0.01f));
    // A line of up to 62 bytes keeps full size, and a longer one shrinks in proportion, so 124
    // bytes give a scale of 0.5. The check for an empty line above also keeps this division valid.
    ElementDraw text{.scene = controller->page().scene,
                     .element = doc,
                     .scale = std::min(62.0f / static_cast<float>(line.size()), 1.0f),
                     .depth = top + 0.02f};
    text.set_box(kLine);
    text.set_text(line);
    list.push_back(std::move(text));
}

}  // namespace trov::menu::flow
