/*
 * Looks up page elements by name and appends draws of them to a frame's list, and turns held pad
 * bits into presses with repeats. The name-based adds go through find, then through the add that
 * takes an element, which is where depth is assigned. Depths come from a shared DrawOrder, so
 * several PageDraws given the same one continue a single sequence.
 */
#include "menu/flow/panels/page_draws.h"

#include "menu/files/by_name.h"
#include "menu/flow/pad_bits.h"

namespace trov::menu::flow {
namespace {

constexpr int kFirstRepeat = 30;
constexpr int kRepeatEvery = 4;
// This must equal kFirstRepeat % kRepeatEvery (30 % 4 = 2), or the first repeat comes later than
// kFirstRepeat.
constexpr int kRepeatPhase = 2;

}  // namespace

const Element* find_any(const Page& page, std::string_view name) {
    for (const Layer& layer : page.layers) {
        if (const Element* element = find_by_name(layer.elements, name)) {
            return element;
        }
        if (const Element* widget = find_by_name(layer.widgets, name)) {
            return widget;
        }
    }
    return nullptr;
}

const Element* PageDraws::find(std::string_view name) const {
    return layout() ? find_any(*layout(), name) : nullptr;
}

ElementDraw& PageDraws::add(const Element& element) {
    order_.last += 1;
    // The draw keeps a pointer to the element, so the page's layout has to outlive the list.
    return list_.emplace_back(ElementDraw{.scene = page_.scene,
                                          .element = &element,
                                          .widget = !element.widget_class().empty(),
                                          .depth = order_.last});
}

ElementDraw* PageDraws::add(std::string_view name) {
    const Element* element = find(name);
    return element ? &add(*element) : nullptr;
}

ElementDraw* PageDraws::add(std::string_view name, const Box& box) {
    ElementDraw* draw = add(name);
    if (draw) {
        draw->set_box(box);
    }
    return draw;
}

ElementDraw* PageDraws::add_text(std::string_view name, std::string text) {
    ElementDraw* draw = add(name);
    if (draw) {
        draw->set_text(std::move(text));
    }
    return draw;
}

void PageDraws::add_layer(std::string_view name, bool with_widgets, const Texts& texts) {
    const Layer* layer = layout() ? find_layer(layout()->layers, name) : nullptr;
    std::vector<bool> shown(texts.size(), false);
    const auto add_with_text = [&](const Element& element) {
        ElementDraw& draw = add(element);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].first == element.name) {
                draw.set_text(texts[i].second);
                shown[i] = true;
            }
        }
    };
    if (layer) {
        for (const Element& element : layer->elements) {
            add_with_text(element);
        }
        for (const Element& widget : layer->widgets) {
            // A widget skipped here leaves its text unmarked, so the last loop still draws it if
            // `texts` names it.
            if (with_widgets) {
                add_with_text(widget);
            }
        }
    }
    // Without the named layer nothing is marked, and this loop draws all the texts from wherever
    // the page has their elements.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!shown[i]) {
            add_text(texts[i].first, texts[i].second);
        }
    }
}

std::uint16_t DirectionRepeat::step(std::uint16_t pad) {
    const std::uint16_t pressed = pad & ~held_;
    std::uint16_t acting = pressed;
    if (const std::uint16_t directions = pad & pad::kDirections) {
        // A new direction restarts the wait even if another is still held. Once repeating starts,
        // all the held directions act together.
        if (pressed & pad::kDirections) {
            count_ = 0;
        } else if (const int n = count_++; n >= kFirstRepeat && n % kRepeatEvery == kRepeatPhase) {
            acting |= directions;
        }
    }
    held_ = pad;
    return acting;
}

}  // namespace trov::menu::flow
