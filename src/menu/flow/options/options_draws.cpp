/*
 * Adds the graphics that depend on option values to the draw list of the current option page.
 * option_draws() finds the layer of templates, then passes the draws already in the list, and
 * after them the widgets the page leaves undrawn, to OptionPainter::examine(). That method picks a
 * graphic by the widget's class, or by its name when it has none, and either changes the candidate
 * or queues extra draws. The extras collect in a vector of their own and are appended after both
 * passes, because the list must not grow while it is walked.
 */
#include <cmath>

#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/game_options.h"
#include "menu/flow/menu_set.h"
#include "menu/flow/modes/flow_core.h"
#include "menu/flow/options/music_flow.h"
#include "menu/flow/options/options_flow.h"

// The option pages' own value graphics: slider knobs and their texts, the handicap bars, the
// controller page's button and the music lists.

namespace trov::menu::flow {
namespace {

constexpr ColorF kKnob = {1, 0.8f, 0.2f, 1};
// Spans 190 to 450 across and 177 to 203 down. OptionsFlow::key_config_tap() accepts the same
// width and six units more above and below, so the two have to change together.
constexpr Box kKeyButton = {190, 177, 260, 26};

// Serves one call of option_draws(): laps and handicap are read once as it is built, and the
// music, the layer and the vector are borrowed, so it must not outlive them.
class OptionPainter {
public:
    OptionPainter(const FlowCore& core, const MusicFlow& music, const Layer* templates,
                  std::vector<ElementDraw>& added)
        : music_(music),
          templates_(templates),
          added_(added),
          laps_(option_laps(core.settings())),
          handicap_(option_handicap(core.settings())) {}

    /// True when the candidate itself changed.
    bool examine(ElementDraw& candidate);

private:
    // Takes only the offset from the candidate; a caller that wants the candidate's alpha puts it
    // into the colour first.
    void fill(const ElementDraw& candidate, const Box& box, ColorF colour, float depth) {
        ElementDraw draw{.effect = MenuEffect::fill, .effect_color = colour, .depth = depth};
        draw.offset = candidate.offset;
        draw.set_box(box);
        added_.push_back(std::move(draw));
    }

    // Places a template element in another box, with its text replaced if one is given. A name
    // that the templates lack draws nothing.
    void templated(const ElementDraw& candidate, std::string_view name, const Box& box,
                   const std::string& text = {}) {
        const Element* element = templates_ ? find_element(*templates_, name) : nullptr;
        if (!element) {
            return;
        }
        ElementDraw draw{.scene = candidate.scene,
                         .element = element,
                         .alpha = candidate.alpha,
                         .offset = candidate.offset,
                         .depth = candidate.depth + 0.01f};
        draw.set_box(box);
        if (!text.empty()) {
            draw.set_text(text);
        }
        added_.push_back(std::move(draw));
    }

    // The knob is 4 units wide and centred on x, hence the start 2 units to the left.
    void knob(const ElementDraw& candidate, float x) {
        const Element& e = *candidate.element;
        ColorF colour = kKnob;
        colour.a = candidate.alpha;
        fill(candidate, {x - 2, e.y, 4, e.h}, colour, candidate.depth + 0.02f);
    }

    void key_button(const ElementDraw& candidate, bool display) {
        ColorF colour = display ? ColorF{0.29f, 0.29f, 0.29f, 1} : ColorF{0.82f, 0.16f, 0, 1};
        colour.a = candidate.alpha;
        // The fill's depth lies between the widget's and the label's: 0.005 against the 0.01 that
        // templated() adds.
        fill(candidate, kKeyButton, colour, candidate.depth + 0.005f);
        templated(candidate, "default_item", kKeyButton, "Controller Settings");
    }

    bool handicap_bar(ElementDraw& candidate, bool second) {
        const Element& e = *candidate.element;
        // A negative handicap fills the handicap_1p bar and a positive one handicap_2p; at 0 both
        // have no length. A handicap of 60 fills 60 / 150 = 0.4 of the width of handicap_2p.
        const bool empty = second ? handicap_ < 0 : handicap_ >= 0;
        const float length =
            empty ? 0 : std::min(std::abs(static_cast<float>(handicap_)) / 150, 1.0f) * e.w;
        const Element* marker =
            templates_ ? find_element(*templates_, second ? "handi_2p" : "handi_1p") : nullptr;
        if (marker) {
            const float shift = second ? -4.0f : 4.0f;
            // The marker is queued before the alpha is cleared below, since templated() copies
            // that alpha. It therefore still stands at the start of an empty bar.
            templated(candidate, marker->name,
                      {e.x + length, e.y + e.h / 2 - marker->h / 2 + shift, marker->w, marker->h});
        }
        candidate.set_box({e.x, e.y, length, e.h});
        if (length <= 0) {
            candidate.alpha = 0;
        }
        return true;
    }

    const MusicFlow& music_;
    const Layer* templates_;
    std::vector<ElementDraw>& added_;
    int laps_;
    int handicap_;
};

// True tells option_draws() that an undrawn widget has to join the list itself. Knobs, buttons and
// music lists go to added_ instead and return false.
bool OptionPainter::examine(ElementDraw& candidate) {
    const Element& e = *candidate.element;
    const std::string_view key = e.class_name ? std::string_view(*e.class_name) : e.name;
    if (key == "key_config_1" || key == "key_config_1_display") {
        key_button(candidate, key == "key_config_1_display");
    } else if (key == "song_edit") {
        const MusicListPage& list = music_.editor().is_open() ? music_.editor() : music_.view();
        list.draw(templates_, candidate, added_);
    } else if (key == "song_list") {
        music_.view().draw(templates_, candidate, added_);
    } else if (key == "slider_split_race_laps") {
        // The lowest count, 1, sits at the left edge, 50 at 49 / 98 = half the width and 99 at the
        // right edge.
        knob(candidate, e.x + static_cast<float>(laps_ - 1) / 98 * e.w);
    } else if (key == "slider_split_handicap") {
        // Zero sits in the middle, -150 at the left edge and 150 at the right; 75 lands at three
        // quarters of the width.
        knob(candidate, e.x + e.w / 2 + static_cast<float>(handicap_) / 150 * e.w / 2);
    } else if (key == "split_race_laps") {
        candidate.set_text(std::to_string(laps_) + " laps");
        return true;
    } else if (key == "split_handicap") {
        candidate.set_text(std::to_string(handicap_) + " m");
        return true;
    } else if (key == "handicap_1p" || key == "handicap_2p") {
        return handicap_bar(candidate, key == "handicap_2p");
    }
    return false;
}

}  // namespace

void OptionsFlow::option_draws(std::vector<ElementDraw>& list) const {
    const MenuController* controller = core_.controller();
    const Page* page =
        controller && !controller->levels().empty() ? controller->page().layout() : nullptr;
    if (!page) {
        return;
    }
    const Layer* templates = find_layer(page->layers, kHiddenLayer);
    // A page without a hidden layer borrows that of the top option page. With neither, nothing is
    // added, not even the knobs, which need no template.
    if (!templates && core_.set()) {
        const Page* top = core_.set()->page(page::kOptionsTop).layout();
        templates = top ? find_layer(top->layers, kHiddenLayer) : nullptr;
    }
    if (!templates) {
        return;
    }
    std::vector<ElementDraw> added;
    OptionPainter painter(core_, music_, templates, added);
    for (ElementDraw& draw : list) {
        if (draw.element && draw.effect == MenuEffect::element) {
            // The result is not needed here, as the draw is changed in place and already in the
            // list.
            painter.examine(draw);
        }
    }
    // The widgets that the page does not draw itself.
    for (int i = 0; i < static_cast<int>(page->layers.size()); ++i) {
        if (!controller->layer_visible(i)) {
            continue;
        }
        for (const Element& widget : page->layers[i].widgets) {
            if (!widget.class_name || (widget.type & Element::kDrawnWidget) != 0) {
                continue;
            }
            ElementDraw candidate{
                .scene = controller->page().scene, .element = &widget, .depth = widget.z};
            if (painter.examine(candidate)) {
                added.push_back(std::move(candidate));
            }
        }
    }
    for (ElementDraw& draw : added) {
        list.push_back(std::move(draw));
    }
}

}  // namespace trov::menu::flow
