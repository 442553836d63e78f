/*
 * Turns the theater page's state into entries of the caller's draw list, without changing the
 * page. Each call to `TheaterPage::draw` builds a painter, which adds the title, the grid with its
 * cursor, the details and the question in that order. Two `PageDraws` write to the same list
 * through one shared draw order, one for the theater's own page and one for the dialog. Templates
 * are looked up by name, and a part whose main template is missing is left out while the rest is
 * still drawn.
 */
#include "menu/flow/panels/theater_page.h"

namespace trov::menu::flow {
namespace {

constexpr float kIcon = 64;
constexpr float kPitch = 70;
constexpr float kMargin = 7;
constexpr int kPulseFrames = 31;

std::string_view title_of(TheaterPage::Mode mode) {
    switch (mode) {
    case TheaterPage::Mode::replays:
        return "Load replay";
    case TheaterPage::Mode::tracks:
        return "Load track";
    default:
        return {};
    }
}

std::string_view icon_of(const TheaterEntry* entry) {
    if (!entry) {
        return "icon_blank";
    }
    switch (entry->kind) {
    case TheaterEntry::licence_replay:
        return "icon_license";
    case TheaterEntry::best_replay:
        return "icon_best_replay";
    default:
        return "icon_replay";
    }
}

// The menus' y points up, so rows count down from the view's top edge. Slot 9 is column 1 of row
// 1: its left edge is 7 + 70 = 77 right of the view's, its lower edge 7 + 64 + 70 = 141 below the
// view's top.
Box slot_box(const Element& view, int i) {
    const int column = i % TheaterPage::kColumns;
    const int row = i / TheaterPage::kColumns;
    return {view.x + kMargin + kPitch * column, view.y + view.h - kMargin - kIcon - kPitch * row,
            kIcon, kIcon};
}

/// One frame's drawing of the theater, in the order it is layered.
class TheaterPainter {
public:
    TheaterPainter(const TheaterPage& page, const MenuSet::PageRef& ref,
                   const MenuSet::PageRef& dialog, std::vector<ElementDraw>& list)
        : page_(page), list_(list), out_(ref, list, order_), dialog_(dialog, list, order_) {}

    void paint() {
        // `paint_info` reads the layout without a check of its own, so a page without one must
        // stop here.
        if (!out_.layout()) {
            return;
        }
        paint_title();
        paint_bar_text();
        paint_grid();
        paint_info();
        paint_empty();
        paint_confirmation();
    }

private:
    void paint_title() {
        const Element* base = out_.find("title_base");
        const Element* heading = out_.find("title_load_replay");
        if (!base || !heading) {
            return;
        }
        ElementDraw& draw = out_.add(*heading);
        // Moves the heading from its own place to that of the title's base.
        draw.offset = {base->x - heading->x, base->y - heading->y};
        // A mode without a title leaves the template its own text.
        if (const std::string_view title = title_of(page_.mode()); !title.empty()) {
            draw.set_text(std::string(title));
        }
    }

    void paint_bar_text() {
        if (page_.mode() == TheaterPage::Mode::demonstrations) {
            return;
        }
        // Rewrites a bar that is already in the list and adds nothing. An entry may have no
        // element, hence the null check.
        for (ElementDraw& draw : list_) {
            if (draw.element && draw.element->name == "title_bar") {
                draw.set_text("REPLAY");
            }
        }
    }

    void paint_grid() {
        const Element* view = out_.find("icon_view_slot1");
        if (!view) {
            return;
        }
        // The scroll counts rows: at scroll 2 the first slot shows entry 16, and a cursor on 19
        // falls in slot 3.
        const int first = page_.scroll() * TheaterPage::kColumns;
        for (int slot = 0; slot < TheaterPage::kSlots; ++slot) {
            const int index = first + slot;
            // Slots past the last entry get the blank icon, so the grid is full even for an empty
            // list.
            const TheaterEntry* entry =
                index < std::ssize(page_.entries()) ? &page_.entries()[index] : nullptr;
            if (ElementDraw* draw = out_.add(icon_of(entry), slot_box(*view, slot))) {
                draw->set_clip(view->box());
            }
        }
        const int cursor_slot = page_.cursor() - first;
        if (!page_.focused() || cursor_slot < 0 || cursor_slot >= TheaterPage::kSlots) {
            return;
        }
        if (ElementDraw* draw = out_.add("icon_cursor", slot_box(*view, cursor_slot))) {
            draw->additive = true;
            // The remainder runs from 0 to 30, so alpha falls evenly from 0.55 to 0.3 and jumps
            // back on frame 31.
            const float pulse = 1 - static_cast<float>(page_.frames() % kPulseFrames) / 30;
            draw->alpha = 0.3f + 0.25f * pulse;
        }
    }

    void paint_info() {
        const TheaterEntry* entry = page_.focused();
        if (!entry) {
            return;
        }
        const bool plain = entry->kind == TheaterEntry::replay;
        const Layer* layer =
            find_layer(out_.layout()->layers, plain ? "info_replay" : "info_best_replay");
        if (!layer) {
            return;
        }
        const std::string_view prefix = plain ? "r_pt_" : "b_pt_";
        for (const Element& element : layer->elements) {
            out_.add(element);
        }
        // A widget is only a template: its name after the prefix is the key of the detail it
        // shows, and it is drawn only when the entry has text under that key.
        for (const Element& widget : layer->widgets) {
            if (!widget.name.starts_with(prefix)) {
                continue;
            }
            const std::string_view key = std::string_view(widget.name).substr(prefix.size());
            for (const auto& [name, text] : entry->info) {
                if (name == key && !text.empty()) {
                    out_.add(widget).set_boxed_text(text);
                }
            }
        }
    }

    /// An empty grid says, where the details of an entry would stand, that there is nothing to
    /// choose, so that a player does not wait on a page with no focus.
    void paint_empty() {
        if (!page_.entries().empty()) {
            return;
        }
        const bool demonstrations = page_.mode() == TheaterPage::Mode::demonstrations;
        out_.add(demonstrations ? "info_no_demonstrations" : "info_no_replays");
    }

    void paint_confirmation() {
        if (!page_.confirming() || !dialog_.layout()) {
            return;
        }
        for (const Layer& layer : dialog_.layout()->layers) {
            if (layer.name != "confirm") {
                continue;
            }
            for (const Element& element : layer.elements) {
                dialog_.add(element);
            }
        }
        dialog_.add("confirm_text_delete");
        dialog_.add(page_.confirm_cancel() ? "confirm_m_ok_sel" : "confirm_m_ok");
        dialog_.add(page_.confirm_cancel() ? "confirm_m_cancel" : "confirm_m_cancel_sel");
        // The picture comes from the theater's page and its place from the dialog's, so both
        // drawers are needed here.
        const Element* face = dialog_.find("confirm_icon_face");
        if (page_.focused() && face) {
            out_.add("icon_replay", face->box().centred(kIcon, kIcon));
        }
    }

    const TheaterPage& page_;
    std::vector<ElementDraw>& list_;
    // Must stay ahead of the two drawers: members are built in declaration order, and both are
    // given it.
    DrawOrder order_;
    PageDraws out_;
    PageDraws dialog_;
};

}  // namespace

void TheaterPage::draw(const MenuSet::PageRef& page, const MenuSet::PageRef& dialog,
                       std::vector<ElementDraw>& list) const {
    TheaterPainter(*this, page, dialog, list).paint();
}

}  // namespace trov::menu::flow
