#pragma once

#include "menu/flow/controller/level_layers.h"
#include "menu/flow/menu_set.h"

namespace trov::menu::flow {

/// An item that a page shows, joined with the elements that draw it.
struct ItemState {
    const MblItem* item = nullptr;
    const Element* element = nullptr;
    std::vector<const Element*> choices;  ///< One for each sub-item; null where there is none.
    bool choice = false;                  ///< A choice item, which has at least one sub-item.
    bool sideways = false;
    bool wrap = false;

    /// Nothing when the layout has no element for the item.
    static std::optional<ItemState> of(const MblItem& item, const Page& layout);

    /// Neighbouring "free" items form a grid that the cursor roams.
    bool is_free() const { return choice && item->name.starts_with("free"); }
};

/// Where a row page's items lie within its window.
struct RowLayout {
    const Element* window = nullptr;
    std::vector<float> offsets;
    float total = 0;
    float shift = 0;  ///< That brings the focused item into view.
};

struct ItemBox {
    Box box;
    Box window = kWholeCanvas;  ///< What the item is clipped to.
};

/// One open page: its items, its focus, and how far its lists and layers have moved.
struct Level {
    static constexpr float kBlinkStart = 0.25f;

    std::string name;
    MenuSet::PageRef page;
    MenuSet::PageRef backdrop;
    std::uint16_t flags = 0;  ///< MblPage's.
    std::vector<ItemState> items;
    int focus = 0;
    int opened = 0;             ///< The tick.
    float blink = kBlinkStart;  ///< The cursor's phase; it runs down from 0.5 seconds.
    float scroll = 0;           ///< Glides after `focus`.
    bool scroll_frozen = false;
    float row_scroll = 0;  ///< Glides after the row's shift.
    bool row_scroll_set = false;
    LevelLayers layers;
    std::map<std::string, int, std::less<>> forced;  ///< By layer: 1 on, 0 off, negative free.

    bool is_row() const { return flags & MblPage::kRow; }

    /// Null on a page without items.
    const ItemState* focused() const;

    /// An index into `items`, or -1.
    int find_item(std::string_view item_name) const;

    /// Null when the items do not scroll.
    const Element* window() const;

    /// Nothing unless this is a row page with a window.
    std::optional<RowLayout> horizontal_row() const;

    /// The shift that a row is drawn with.
    float row_shift(const RowLayout& row) const { return row_scroll_set ? row_scroll : row.shift; }

    /// Nothing for an index outside the items.
    std::optional<ItemBox> item_box(int index) const;

    /// The last item under a point of the canvas, or -1.
    int hit_test(float x, float y) const;

    bool layer_visible(int index) const;

    /// Moves the focus and brings the layers and the cursor along; the list glides after it.
    void focus_on(int index, Direction direction, int now);

    /// The same, with the list in place at once.
    void jump_to(int index, int now);

    /// Whether the list has yet to come to rest.
    bool is_scrolling() const;

    /// One tick of the layers' and lists' movement.
    void animate(int now);
    void step_blink();
};

/// The open page at `index`, bottom first; a blank page without items where there is none.
const Level& level_at(const std::vector<Level>& levels, int index);

}  // namespace trov::menu::flow
