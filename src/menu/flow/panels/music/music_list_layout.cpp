/*
 * Reads the sizes and offsets of the music list's parts from a page's template layer. The ordinary
 * row's template comes first, since the other row parts are measured against it; the mode buttons
 * are measured against their own box. Each part that is absent leaves its fields at their
 * defaults.
 */
#include "menu/flow/panels/music/music_list_layout.h"

namespace trov::menu::flow {
namespace {

// An element's `y` is its lower edge, with heights growing upwards.
float top(const Element& element) {
    return element.y + element.h;
}

/// How far below the reference's top edge the element's top edge lies.
float drop(const Element& reference, const Element& element) {
    // A box at y 100 and 32 high has its top at 132; a button at y 106 and 22 high has its top at
    // 128, so the drop is 4.
    return top(reference) - top(element);
}

void measure_row(MusicListLayout& layout, const Layer& layer, const Element& row) {
    layout.row_w = row.w;
    layout.row_h = row.h;
    if (const Element* check = find_element(layer, "check_box")) {
        layout.check_dx = check->x - row.x;
        layout.check_dy = drop(row, *check);
        layout.check_w = check->w;
        layout.check_h = check->h;
    }
    if (const Element* label = find_element(layer, "label_box")) {
        layout.label_dx = label->x - row.x;
        layout.label_dy = drop(row, *label);
        layout.label_w = label->w;
        layout.label_h = label->h;
    }
}

void measure_modes(MusicListLayout& layout, const Layer& layer) {
    const Element* modes = find_element(layer, "mode_select_box");
    if (!modes) {
        return;
    }
    layout.tabs_h = modes->h;
    const Element* straight = find_element(layer, "button_straight");
    const Element* shuffle = find_element(layer, "button_shuffle");
    if (straight) {
        layout.straight_dx = straight->x - modes->x;
    }
    if (shuffle) {
        layout.shuffle_dx = shuffle->x - modes->x;
    }
    // Both buttons share one size and drop, taken from the shuffle button when it exists.
    if (const Element* button = shuffle ? shuffle : straight) {
        layout.button_dy = drop(*modes, *button);
        layout.button_w = button->w;
        layout.button_h = button->h;
    }
}

void measure_pop_row(MusicListLayout& layout, const Layer& layer, const Element& row) {
    const Element* pop = find_element(layer, "pop_label_check_box");
    if (!pop) {
        return;
    }
    // The popped parts are also measured from the ordinary row's left edge, so the painter can add
    // them to the same x.
    layout.pop_row_dx = pop->x - row.x;
    layout.pop_row_w = pop->w;
    layout.pop_row_h = pop->h;
    if (const Element* check = find_element(layer, "pop_check_box")) {
        layout.pop_check_dx = check->x - row.x;
        layout.pop_check_w = check->w;
        layout.pop_check_h = check->h;
    }
    if (const Element* label = find_element(layer, "pop_label_box")) {
        layout.pop_label_dx = label->x - row.x;
        layout.pop_label_w = label->w;
        layout.pop_label_h = label->h;
    }
}

}  // namespace

MusicListLayout MusicListLayout::from(const Layer* templates, float list_height) {
    MusicListLayout layout;
    layout.list_height = list_height;
    // Without the row template nothing else is measured, even if other templates exist; only the
    // list height is set.
    const Element* row = templates ? find_element(*templates, "label_check_box") : nullptr;
    if (!row) {
        return layout;
    }
    measure_row(layout, *templates, *row);
    measure_modes(layout, *templates);
    measure_pop_row(layout, *templates, *row);
    return layout;
}

}  // namespace trov::menu::flow
