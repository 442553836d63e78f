/*
 * Joins a page's items to the elements that draw them, and works out where each item lies as the
 * focus moves. focus_on and jump_to set the target; animate then eases `scroll` and `row_scroll`
 * towards it tick by tick. item_box turns those values into boxes, which hit_test also uses, so
 * the pointer meets items where the geometry places them. Items exist only on a page with a
 * layout, and the code relies on that when it dereferences the layout for a focused item.
 */
#include "menu/flow/controller/level.h"
#include "core/time/tick.h"

#include "menu/files/by_name.h"
#include "menu/flow/controller/page_layout.h"

namespace trov::menu::flow {
namespace {

bool is_choice_item(const MblItem& item) {
    const std::string& name = item.name;
    // The name decides as well as the kind: a choice with another prefix is treated as a plain
    // item.
    return item.kind() == ItemKind::choice && !item.items.empty() &&
           (name.starts_with("multi") || name.starts_with("free") ||
            name.starts_with("concurrent"));
}

/// The distance between the rows of a vertical list.
float list_pitch(const std::vector<ItemState>& items) {
    if (items.size() < 2) {
        return 32;
    }
    // The first two rows stand for the whole list. If they share a y, the pitch falls back to the
    // height plus 8, so a 24 high item gives 32.
    const float distance = std::abs(items[0].element->y - items[1].element->y);
    return distance != 0 ? distance : items[0].element->h + 8;
}

int layer_index(const Page& layout, const std::string& name) {
    return name.empty() ? -1 : index_of_name(layout.layers, name);
}

}  // namespace

std::optional<ItemState> ItemState::of(const MblItem& item, const Page& layout) {
    // The state points into the item and the layout and copies neither, so both must outlive it.
    ItemState state{.item = &item,
                    .element = find_by_name(layout.items, item.name),
                    .choice = is_choice_item(item),
                    .sideways = (item.flags & MblItem::kSideways) != 0,
                    .wrap = (item.flags & MblItem::kWrap) != 0};
    for (const MblItem& sub_item : item.items) {
        // A missing element stays as null, so that an index into `choices` is still the index of
        // the sub-item.
        state.choices.push_back(find_by_name(layout.items, sub_item.name));
    }
    return state.element ? std::optional(std::move(state)) : std::nullopt;
}

const ItemState* Level::focused() const {
    return focus >= 0 && focus < std::ssize(items) ? &items[focus] : nullptr;
}

int Level::find_item(std::string_view item_name) const {
    for (int i = 0; i < std::ssize(items); ++i) {
        if (items[i].item->name == item_name) {
            return i;
        }
    }
    return -1;
}

const Element* Level::window() const {
    return page.layout() ? scroller_window(*page.layout()) : nullptr;
}

std::optional<RowLayout> Level::horizontal_row() const {
    // The window stays null for an empty page too, so row_layout is never given an empty list of
    // widths.
    RowLayout row{.window = is_row() && !items.empty() ? window() : nullptr};
    if (!row.window) {
        return std::nullopt;
    }
    std::vector<float> widths;
    for (const ItemState& item : items) {
        widths.push_back(item.element->w);
    }
    row.shift = row_layout(widths, focus, row.window->w, row.offsets, row.total);
    return row;
}

std::optional<ItemBox> Level::item_box(int index) const {
    if (index < 0 || index >= std::ssize(items)) {
        return std::nullopt;
    }
    const Element& element = *items[index].element;
    const Element* frame = window();
    if (!frame) {
        return ItemBox{element.box()};
    }
    // In a window the element's own position is ignored and just its size counts. The box starts
    // centred in the window and is then moved.
    Box box = frame->box().centred(element.w, element.h);
    if (const std::optional<RowLayout> row = horizontal_row()) {
        box.x = frame->x + row_shift(*row) + row->offsets[index];
    } else {
        // `scroll` counts in items, not canvas units. With a pitch of 40 and a scroll of 2, item 2
        // sits in the middle and item 3 has a y that is 40 less.
        box.y -= (index - scroll) * list_pitch(items);
    }
    // Items of a "menu_difficulty" window may show and be hit outside it, since they are clipped
    // to the canvas alone.
    return ItemBox{box, frame->name == "menu_difficulty" ? kWholeCanvas : frame->box()};
}

int Level::hit_test(float x, float y) const {
    // Going backwards lets the later item win where two overlap. The window test leaves out the
    // part of an item that is clipped away.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const ItemBox place = *item_box(i);
        if (place.box.contains(x, y) && place.window.contains(x, y)) {
            return i;
        }
    }
    return -1;
}

bool Level::layer_visible(int index) const {
    const Page* layout = page.layout();
    if (!layout || index < 0 || index >= std::ssize(layout->layers)) {
        return false;
    }
    const std::string& layer_name = layout->layers[index].name;
    // A forced state of 0 or more decides at once, even for the default layer; a negative one
    // falls through to the normal rule.
    if (const auto entry = forced.find(layer_name); entry != forced.end() && entry->second >= 0) {
        return entry->second != 0;
    }
    return layer_name == kDefaultLayer || layers.live(index);
}

void Level::focus_on(int index, Direction direction, int now) {
    // The focus has to change before focused() is asked, because the layers come from the newly
    // focused item.
    focus = index;
    // MenuController::hover sets this again after the call, so its freeze must follow focus_on.
    scroll_frozen = false;
    blink = kBlinkStart;
    if (const ItemState* state = focused()) {
        layers.refresh(layer_index(*page.layout(), state->item->focus_layer),
                       layer_index(*page.layout(), state->item->slide_layer), direction, now);
    }
}

void Level::jump_to(int index, int now) {
    focus_on(index, Direction::none, now);
    scroll = index;
    // The next animate then takes the row's shift as it is, where it would otherwise glide there.
    row_scroll_set = false;
}

bool Level::is_scrolling() const {
    // A gap of 1/32 of an item or less counts as rest, since easing need not land exactly on the
    // focus.
    return !scroll_frozen && std::abs(scroll - focus) > 1.0f / 32;
}

void Level::animate(int now) {
    layers.step(now);
    if (!scroll_frozen) {
        scroll = ease_scroll(scroll, focus);
    }
    if (const std::optional<RowLayout> row = horizontal_row()) {
        // The first shift is taken over even while frozen, so the row does not glide in from 0.
        if (!row_scroll_set) {
            row_scroll = row->shift;
            row_scroll_set = true;
        } else if (!scroll_frozen) {
            row_scroll = ease_scroll(row_scroll, row->shift);
        }
    }
}

void Level::step_blink() {
    blink -= kTickSecondsF;
    if (blink < 0) {
        blink = 0.5f;
    }
}

const Level& level_at(const std::vector<Level>& levels, int index) {
    // The blank level is static so that the reference returned for a bad index stays valid.
    static const Level kNoLevel;
    return index >= 0 && index < std::ssize(levels) ? levels[index] : kNoLevel;
}

}  // namespace trov::menu::flow
