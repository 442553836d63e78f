/*
 * Turns one open level into draw requests appended to a list, without changing the level.
 * paint_level goes from the backdrop through the page's default, forced and focus layers to the
 * items and loose elements. Requests gives each draw its scene, opacity, depth and text effects,
 * and ItemPainter adds what depends on focus, choice, confirmation and being disabled. Depth is
 * the view's base plus the element's z, with tiny steps to order the extras of one element. Times
 * are ticks, counted from the level's opening or from a focus layer's birth.
 */
#include "menu/flow/controller/level_painter.h"

#include <algorithm>

#include "menu/flow/controller/fades.h"
#include "menu/flow/controller/page_layout.h"
#include "menu/flow/controller/text_effects.h"

namespace trov::menu::flow {
namespace {

// Steps of depth that keep the extras of one element in order.
constexpr float kOverlayStep = 0.0001f;
// Larger than kOverlayStep, so the disable marker also lies over an item's glow or blended form.
constexpr float kDisableStep = 0.0002f;
constexpr float kThumbStep = 0.001f;
// This replaces the depth instead of adding to it, so neither the view's base nor the element's z
// affects the sheen.
constexpr float kSheenDepth = 100000;

constexpr float kDisabledBrightness = 0.5f;
constexpr float kFallingFlash[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
constexpr float kRisingFlash[] = {0.4f, 0.6f, 0.8f, 1.0f};

float unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// The widgets "focus" and "disable" are drawn with the items they mark, never in place.
bool is_item_marker(const Element& widget) {
    return widget.name == "focus" || widget.name == "disable";
}

bool is_movie(const Element& widget) {
    return widget.widget_class().starts_with("mpeg");
}

float blink_alpha(int now) {
    // A cycle lasts 32 ticks: up from 1/6 to 1 over phases 0 to 5, then down to 0 at phase 30.
    // Phase 31 would fall below 0 and is clamped.
    const int phase = now % 32;
    return phase <= 5 ? (phase + 1) / 6.0f : unit(1 - (phase - 6) / 24.0f);
}

/// A wipe that opens between 2 and 3 seconds, and closes between 7 and 8, of every 10.
std::array<float, 4> diagonal_wipe(int now, bool inward) {
    const float seconds = now % 600 / 60.0f;
    const auto ramp = [seconds](float start) { return unit((seconds - start) * 2); };
    // The leading pair opens first and closes last: open from 2 to 2.5 seconds, closed from 7.5 to
    // 8. The trailing pair opens from 2.5 to 3 and closes from 7 to 7.5. At 2.25 seconds leading
    // is 0.5 and trailing still 0.
    const float leading = seconds < 7 ? ramp(2) : 1 - ramp(7.5f);
    const float trailing = seconds < 7 ? ramp(2.5f) : 1 - ramp(7);
    if (inward) {
        return {leading, trailing, leading, trailing};
    }
    return {1 - leading, 1 - trailing, 1 - leading, 1 - trailing};
}

/// The scroll bar's thumb: the last hidden layer that has one supplies it.
const Element* find_pinch(const Page& page) {
    const Element* pinch = nullptr;
    for (const Layer& layer : page.layers) {
        if (const Element* found = find_element(layer, "pinch");
            found && layer.name == kHiddenLayer) {
            pinch = found;
        }
    }
    return pinch;
}

/// Makes the requests of one level. A returned reference lasts until the next request is added.
class Requests {
public:
    Requests(std::vector<ElementDraw>& list, const Level& level, const LevelView& view)
        : level(level), view(view), list_(list) {}

    float fade_in(const Element& element) const {
        return fade_alpha(element, level.opened, view.now);
    }

    ElementDraw& add(const Element& element, float alpha, int born) {
        ElementDraw& draw = list_.emplace_back(ElementDraw{.scene = level.page.scene,
                                                           .element = &element,
                                                           .alpha = alpha,
                                                           .depth = view.base_depth + element.z});
        // Text effects get the age since `born`, so those of a focus layer start afresh when the
        // layer appears and not when the page opened.
        text_effects(draw, element, view.now - born);
        return draw;
    }

    ElementDraw& add(const Element& element, float alpha) {
        return add(element, alpha, level.opened);
    }
    ElementDraw& add(const Element& element) { return add(element, fade_in(element)); }

    const Level& level;
    const LevelView& view;

private:
    std::vector<ElementDraw>& list_;
};

/// Draws one item with its cursor, its choices and its answer to being confirmed.
class ItemPainter {
public:
    // The index must lie within the items and the page must have a layout, as both are
    // dereferenced here. The members are initialised in the order they are declared, and several
    // read earlier ones.
    ItemPainter(Requests& requests, int index)
        : out_(requests),
          level_(requests.level),
          state_(level_.items[index]),
          element_(*state_.element),
          window_(level_.window()),
          place_(*level_.item_box(index)),
          focused_(index == level_.focus),
          enabled_(requests.view.is_enabled(*state_.item)),
          flash_(requests.view.flash.item == index ? requests.view.flash : ConfirmFlash{}),
          focus_widget_(find_widget(*level_.page.layout(), "focus")),
          disable_widget_(find_widget(*level_.page.layout(), "disable")),
          alpha_(requests.fade_in(element_)) {}

    void paint() {
        // An item without an alternative form shows its focus on the plain form instead.
        if (focused_ && !element_.alts.empty()) {
            paint_focused_form();
        } else {
            paint_plain_form();
        }
        paint_focus_marker();
        if (!paint_choices()) {
            paint_sheen(element_, place_.box);
        }
        paint_disable_marker();
    }

private:
    // The cursor of a page beneath another stands still at 0.25, which shows a blinking item's
    // plain form at half strength.
    float blink() const { return out_.view.top ? level_.blink : Level::kBlinkStart; }

    float cursor_phase() const {
        switch (element_.cursor_style()) {
        case CursorStyle::blinking:
            return blink();
        case CursorStyle::steady:
            return 0.5f;
        default:
            return 0;
        }
    }

    /// In a "menu_top" list, items fade with their distance from the middle.
    float distance_factor() const {
        // The focused item keeps full strength even while the list is still gliding and it is off
        // the middle.
        if (focused_ || !window_ || window_->name != "menu_top") {
            return 1;
        }
        const float middle = place_.box.y + place_.box.h / 2;
        // An item 40 high fades out over 72 units: at 36 from the middle it has half its strength.
        // A row page measures no distance, so its items do not fade.
        const float distance = level_.is_row() ? 0 : std::abs(middle - window_->y - window_->h / 2);
        return std::max(0.0f, 1 - distance / (1.8f * element_.h));
    }

    float falling_flash() const {
        // The five steps repeat for as long as the flash lasts: age 7 takes entry 2, which is 0.6.
        return flash_.feedback == MblPage::kConfirmFeedback ? kFallingFlash[flash_.age % 5] : 1;
    }

    float rising_flash() const {
        return flash_.feedback == MblPage::kConfirmFlash ? kRisingFlash[flash_.age % 4] : 1;
    }

    /// A marker is placed and clipped like the item but keeps its brightness.
    ElementDraw& add_marker(const Element& element, float alpha) {
        ElementDraw& draw = out_.add(element, alpha);
        // Without a window the request keeps the element's own place and gets no clip.
        if (window_) {
            draw.set_box(place_.box);
            draw.set_clip(place_.window);
        }
        return draw;
    }

    ElementDraw& add(const Element& element, float alpha) {
        ElementDraw& draw = add_marker(element, alpha);
        // A page with a "disable" widget marks the item with that, so the item is dimmed to half
        // just where there is none.
        draw.brightness = enabled_ || disable_widget_ ? 1 : kDisabledBrightness;
        return draw;
    }

    /// Where an element's alternative form goes: it keeps its own size.
    Box alternative_box(const Element& plain) const {
        // The callers have checked that `alts` is not empty. In a window the form is centred on
        // the item's box, even when `plain` is one of its choices; elsewhere it keeps the x and y
        // of `plain`.
        const Element& alternative = plain.alts.front();
        return window_ ? place_.box.centred(alternative.w, alternative.h)
                       : Box{plain.x, plain.y, alternative.w, alternative.h};
    }

    /// How strongly the plain form shows over the focused one.
    float plain_form_weight() const {
        // While the item answers a confirmation, blinking stops. With kConfirmFlash the weight
        // runs 0.6, 0.4, 0.2, 0; with other feedback it is 0, and just the alternative form shows.
        if (flash_.feedback != 0) {
            return 1 - rising_flash();
        }
        // The blink phase runs from 0.5 down to 0, so the weight climbs from 0 to 1 and then drops
        // back.
        return element_.cursor_style() == CursorStyle::blinking ? (0.5f - blink()) * 2 : 0;
    }

    void paint_focused_form() {
        const Element& alternative = element_.alts.front();
        add(alternative, out_.fade_in(alternative) * falling_flash())
            .set_box(alternative_box(element_));
        if (const float weight = plain_form_weight(); weight > 0) {
            add(element_, alpha_ * weight).depth += kOverlayStep;
        }
    }

    void paint_plain_form() {
        add(element_, alpha_ * falling_flash() * rising_flash() * distance_factor());
        // The glow stands in for a "focus" widget: a page that has one marks the item with it in
        // paint_focus_marker.
        if (focused_ && !focus_widget_ && cursor_phase() > 0) {
            ElementDraw& glow = add(element_, alpha_);
            glow.effect = MenuEffect::glow;
            glow.params[0] = cursor_phase();
            glow.depth += kOverlayStep;
        }
    }

    void paint_focus_marker() {
        if (focused_ && focus_widget_ && element_.cursor_style() != CursorStyle::none) {
            // The marker never fades below half of the item's opacity. A steady cursor gives 0.5 +
            // 0.5, full strength; a blinking one at phase 0.25 gives 0.75.
            add_marker(*focus_widget_, std::min(cursor_phase() + 0.5f, 1.0f) * alpha_)
                .set_box(place_.box.centred(focus_widget_->w, focus_widget_->h));
        }
    }

    void paint_disable_marker() {
        if (!enabled_ && disable_widget_) {
            ElementDraw& draw = add_marker(*disable_widget_, alpha_);
            draw.set_box(place_.box);
            draw.depth += kDisableStep;
        }
    }

    /// The light swells in the middle first and lingers at the sides.
    void paint_sheen(const Element& element, const Box& box) {
        if (flash_.feedback != MblPage::kConfirmSheen) {
            return;
        }
        const float age = flash_.age;
        // The opacity leaves out the fade-in, so an item confirmed soon after the page opens still
        // gets its full sheen.
        ElementDraw& draw = add(element, distance_factor());
        draw.effect = MenuEffect::sheen;
        // The middle reaches 0.4 at age 3, holds until 11 and is gone at 17. The sides start at 4,
        // are full at 10, hold until 18 and are gone at 24.
        draw.params[0] = 0.4f * unit(age <= 11 ? age / 3 : 1 - (age - 11) / 6);
        draw.params[1] = 0.4f * unit(age <= 18 ? (age - 4) / 6 : 1 - (age - 18) / 6);
        draw.depth = kSheenDepth;
        draw.set_box(box);
    }

    /// Returns whether a choice is marked, which then takes the sheen in the item's place.
    bool paint_choices() {
        if (!state_.choice) {
            return false;
        }
        // A "free" item is one cell of a grid, so its choice is marked just while it has the focus
        // on the top page. Other choice items show their value at all times.
        const bool marks_one = !state_.is_free() || (focused_ && out_.view.top);
        const int chosen = marks_one ? out_.view.choice_of(*state_.item) : -1;
        bool marked = false;
        for (int i = 0; i < std::ssize(state_.choices); ++i) {
            const Element* choice = state_.choices[i];
            // A chosen element without an alternative form is drawn plain and does not count as
            // marked, so the sheen stays on the item.
            if (choice && i == chosen && !choice->alts.empty()) {
                paint_chosen(*choice);
                marked = true;
            } else if (choice) {
                add(*choice, out_.fade_in(*choice));
            }
        }
        return marked;
    }

    void paint_chosen(const Element& choice) {
        const Element& alternative = choice.alts.front();
        add(alternative, out_.fade_in(alternative)).set_box(alternative_box(choice));
        paint_sheen(alternative, alternative_box(choice));
        if (state_.is_free() && choice.cursor_style() == CursorStyle::blinking) {
            // The plain form is blended over the chosen one in step with the cursor, as for a
            // focused item.
            add(choice, (0.5f - blink()) * 2 * out_.fade_in(choice)).depth += kOverlayStep;
        }
    }

    Requests& out_;
    const Level& level_;
    const ItemState& state_;
    const Element& element_;
    const Element* window_;
    ItemBox place_;
    bool focused_;
    bool enabled_;
    ConfirmFlash flash_;
    const Element* focus_widget_;
    const Element* disable_widget_;
    float alpha_;
};

// The bar's request is taken by value because adding the thumb can move the list and leave a
// reference into it dangling.
void paint_thumb(Requests& out, const MenuSet::PageRef& page, ElementDraw bar_draw,
                 const RowLayout& row) {
    const Element* pinch = find_pinch(*page.layout());
    if (!pinch) {
        return;
    }
    const Element& bar = *bar_draw.element;
    ElementDraw& thumb = out.add(*pinch, bar_draw.alpha);
    thumb.scene = page.scene;
    thumb.depth = bar_draw.depth + kThumbStep;
    // The bar stands for the whole row and the thumb for the window. With a row of 800, a window
    // of 400 and a bar 200 wide, the thumb is 100 wide, and a shift of -200 puts it 50 to the
    // right.
    thumb.set_box({bar.x - out.level.row_shift(row) * bar.w / row.total, bar.y,
                   bar.w * row.window->w / row.total, bar.h});
}

void paint_default_widget(Requests& out, const MenuSet::PageRef& page, const Element& widget) {
    const std::optional<RowLayout> row =
        widget.name == "scroll_bar" ? out.level.horizontal_row() : std::nullopt;
    // A row that is no longer than the bar is drawn without bar and thumb. For a bar of some width
    // this also keeps a total of 0 from reaching the division in paint_thumb.
    if (row && row->total <= widget.w) {
        return;
    }
    ElementDraw& draw = out.add(widget);
    draw.scene = page.scene;
    draw.widget = true;
    draw.movie = is_movie(widget);
    const std::string_view widget_class = widget.widget_class();
    if (widget_class == "blink") {
        // Multiplying keeps the fade-in that the request already carries.
        draw.alpha *= blink_alpha(out.view.now);
    } else if (widget_class == "diagonal_in" || widget_class == "diagonal_out") {
        draw.corner_alpha = diagonal_wipe(out.view.now, widget_class == "diagonal_in");
    }
    if (row) {
        // This comes last because adding the thumb ends the life of `draw`.
        paint_thumb(out, page, draw, *row);
    }
}

void paint_default_layers(Requests& out, const MenuSet::PageRef& page) {
    if (!page.layout()) {
        return;
    }
    for (const Layer& layer : page.layout()->layers) {
        if (layer.name != kDefaultLayer) {
            continue;
        }
        for (const Element& element : layer.elements) {
            // add() sets the scene of the level's own page, so a backdrop's elements need theirs
            // put in afterwards.
            out.add(element).scene = page.scene;
        }
        for (const Element& widget : layer.widgets) {
            // A movie is drawn even without the kDrawnWidget bit.
            if ((widget.type & Element::kDrawnWidget || is_movie(widget)) &&
                !is_item_marker(widget)) {
                paint_default_widget(out, page, widget);
            }
        }
    }
}

void paint_forced_layer(Requests& out, const Layer& layer) {
    for (const Element& element : layer.elements) {
        out.add(element);
    }
    for (const Element& widget : layer.widgets) {
        if (widget.class_name && widget.text) {
            out.add(widget).widget = true;
        }
    }
}

void paint_forced_layers(Requests& out, const Page& layout) {
    for (const auto& [name, state] : out.level.forced) {
        for (const Layer& layer : layout.layers) {
            // The default layer is left out because paint_default_layers has already drawn it, and
            // it would appear twice.
            if (state == 1 && layer.name == name && name != kDefaultLayer) {
                paint_forced_layer(out, layer);
            }
        }
    }
}

void paint_focus_layer(Requests& out, const Layer& layer, const LayerInst& instance) {
    const auto add = [&](const Element& element, bool widget) {
        // Elements that have faded out, or that do not fade and belong to a dying layer, make no
        // request at all.
        if (const float alpha = dying_alpha(element, instance, out.view.now); alpha > 0) {
            ElementDraw& draw = out.add(element, alpha, instance.born);
            draw.widget = widget;
            draw.offset = instance.pos;
        }
    };
    for (const Element& element : layer.elements) {
        add(element, false);
    }
    for (const Element& widget : layer.widgets) {
        if (widget.type & Element::kDrawnWidget && !is_item_marker(widget)) {
            add(widget, true);
        }
    }
}

/// Page-level elements that belong to no item shown.
void paint_loose_elements(Requests& out, const Page& layout) {
    for (const Element& element : layout.items) {
        const auto draws_it = [&element](const ItemState& item) {
            // An element that serves as one of an item's choices counts as drawn too, since
            // ItemPainter paints it.
            return item.element == &element || std::ranges::count(item.choices, &element) > 0;
        };
        // Elements placed at or beyond the right edge of the canvas are skipped. One whose item
        // the filter kept out when the page opened belongs to no shown item, so it is painted
        // here.
        if (element.x < kCanvasWidth && std::ranges::none_of(out.level.items, draws_it)) {
            out.add(element);
        }
    }
}

}  // namespace

void paint_level(std::vector<ElementDraw>& list, const Level& level, const LevelView& view) {
    const Page* layout = level.page.layout();
    if (!layout) {
        return;
    }
    Requests out(list, level, view);
    paint_default_layers(out, level.backdrop);
    paint_default_layers(out, level.page);
    paint_forced_layers(out, *layout);
    for (const LayerInst& instance : level.layers.instances()) {
        // The index fits this layout, because Level::focus_on looks the layers up in the same page
        // and LevelLayers stores no negative one.
        paint_focus_layer(out, layout->layers[instance.layer], instance);
    }
    for (int i = 0; view.show_items && i < std::ssize(level.items); ++i) {
        ItemPainter(out, i).paint();
    }
    // In a page with a window, items are placed by the window and not by their own coordinates, so
    // elements without a shown item are left undrawn.
    if (!level.window()) {
        paint_loose_elements(out, *layout);
    }
}

}  // namespace trov::menu::flow
