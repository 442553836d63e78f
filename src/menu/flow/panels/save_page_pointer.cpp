/*
 * Lets a pointer work the save page through the same cursors and pad bits as the buttons. hover
 * and tap both go through pointer, which picks a handler by state. Pointing at an icon, row or
 * button that is not selected selects it; a tap on one already selected adds confirm to pad_out,
 * and a tap outside a menu or question adds cancel. The operations themselves are not run here, so
 * their rules stay in the tick handlers. Hit boxes come from the geometry used for drawing, or
 * from the layout's elements.
 */
#include "menu/flow/pad_bits.h"
#include "menu/flow/panels/save_page.h"
#include "menu/flow/panels/save_page_geometry.h"

namespace trov::menu::flow {
namespace {

using save_page_geometry::kColumns;
using save_page_geometry::kSlots;
using save_page_geometry::menu_window;
using save_page_geometry::slot_box;

/// Edges on the left and bottom belong to the box, those on the right and top do not.
bool inside(const Box& box, float x, float y) {
    // A box at x 6 and 64 wide takes 6 up to but not including 70, so boxes that touch never both
    // claim a point.
    return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

const Element* view_of(const Page& layout, int panel) {
    return find_any(layout, panel == 0 ? "icon_view_slot1" : "icon_view_slot2");
}

bool inside_element(const Page& layout, const std::string& name, float x, float y) {
    const Element* element = find_any(layout, name);
    return element && element->box().contains(x, y);
}

}  // namespace

bool SavePage::hover(const MenuSet::PageRef& page, float x, float y, Sounds& sounds) {
    std::uint16_t unused = 0;
    // The bits go to a throwaway because the handlers set them for taps alone.
    return pointer(page, x, y, false, unused, sounds);
}

bool SavePage::tap(const MenuSet::PageRef& page, float x, float y, std::uint16_t& pad_out,
                   Sounds& sounds) {
    return pointer(page, x, y, true, pad_out, sounds);
}

bool SavePage::pointer(const MenuSet::PageRef& page, float x, float y, bool is_tap,
                       std::uint16_t& pad_out, Sounds& sounds) {
    const Page* layout = page.layout();
    if (!layout) {
        return false;
    }
    switch (state_) {
    case State::browsing:
        return pointer_on_slots(page, x, y, is_tap, pad_out, sounds);
    case State::operations:
    case State::formats:
        return pointer_on_menu(page, x, y, is_tap, pad_out, sounds);
    case State::waiting:
        // While waiting this button reads CANCEL, hence the cancel bit despite the element's name.
        // Taps elsewhere are not taken.
        if (is_tap && inside_element(*layout, "working_m_ok", x, y)) {
            pad_out |= pad::kCancel;
            return true;
        }
        return false;
    case State::confirming:
        return pointer_on_confirmation(page, x, y, is_tap, pad_out, sounds);
    case State::error:
    case State::complete:
        // A message is dismissed by a tap at any position, not just on its button.
        if (is_tap) {
            pad_out |= pad::kConfirm;
        }
        return is_tap;
    case State::naming:
        return false;
    }
    return false;
}

bool SavePage::pointer_on_slots(const MenuSet::PageRef& page, float x, float y, bool is_tap,
                                std::uint16_t& pad_out, Sounds& sounds) {
    for (int which = 0; which < 2; ++which) {
        const Element* view = view_of(*page.layout(), which);
        if (!view || (which == 1 && extras_.empty())) {
            continue;
        }
        const int first = which == 0 ? scroll_ * kColumns : 0;
        const int count = static_cast<int>(panel_list(which).size());
        // Ends at the last entry, so blank slots after it cannot be pointed at. With scroll 1,
        // slot 2 of panel 0 is entry 4 + 2 = 6.
        for (int slot = 0; slot < kSlots && first + slot < count; ++slot) {
            if (!inside(slot_box(*view, slot), x, y)) {
                continue;
            }
            if (which != panel_) {
                panel_ = which;
                // No entry has index -1, so the test below sees a change even when both panels'
                // indices agree. Otherwise a first tap on the other panel could confirm instead of
                // just selecting.
                cursor_ = -1;
            }
            if (first + slot == cursor_) {
                if (is_tap) {
                    pad_out |= pad::kConfirm;
                }
            } else {
                cursor_ = first + slot;
                sounds.push_back("cursor");
            }
            return true;
        }
    }
    return false;
}

bool SavePage::pointer_on_menu(const MenuSet::PageRef& page, float x, float y, bool is_tap,
                               std::uint16_t& pad_out, Sounds& sounds) {
    const bool formats = state_ == State::formats;
    // The row count must match the one used for drawing, because the window's height and place,
    // and with them each row, depend on it.
    const int rows = formats ? std::ssize(kExportFormats) : std::ssize(ops());
    const Element* view = view_of(*page.layout(), panel_);
    const int slot = panel_ == 0 ? cursor_ - scroll_ * kColumns : cursor_;
    // With the focused entry scrolled out of view there is no window to hit, and a tap falls
    // through to cancel.
    if (view && rows > 0 && slot >= 0 && slot < kSlots) {
        const auto window = menu_window(*view, slot_box(*view, slot), rows);
        // A reference, so that selecting a row below changes the cursor of whichever menu is open.
        int& selected = formats ? format_cursor_ : op_cursor_;
        for (int i = 0; i < rows; ++i) {
            if (!inside(window.row(i), x, y)) {
                continue;
            }
            if (i == selected) {
                if (is_tap) {
                    pad_out |= pad::kConfirm;
                }
            } else {
                selected = i;
                sounds.push_back("cursor");
            }
            return true;
        }
        // Inside the window but between rows the pointer is taken without effect, so a near miss
        // does not close the menu.
        if (inside(window.box, x, y)) {
            return true;
        }
    }
    if (is_tap) {
        pad_out |= pad::kCancel;
    }
    return is_tap;
}

bool SavePage::pointer_on_confirmation(const MenuSet::PageRef& page, float x, float y, bool is_tap,
                                       std::uint16_t& pad_out, Sounds& sounds) {
    // Must follow the choice in paint_confirmation, or the pointer would test the buttons of a
    // question that is not on screen.
    const std::string prefix = pending_op_ == Op::write ? "confirm2" : "confirm";
    for (const bool cancel_button : {false, true}) {
        if (!inside_element(*page.layout(), prefix + (cancel_button ? "_m_cancel" : "_m_ok"), x,
                            y)) {
            continue;
        }
        // A tap on the other button just moves the selection; a second tap presses it. Confirm
        // serves for both buttons, as tick_confirming treats it as a refusal while cancel is
        // selected.
        if (confirm_cancel_ != cancel_button) {
            confirm_cancel_ = cancel_button;
            sounds.push_back("cursor");
        } else if (is_tap) {
            pad_out |= pad::kConfirm;
        }
        return true;
    }
    // The window's remaining area absorbs the pointer, leaving cancel to taps outside it.
    if (inside_element(*page.layout(), prefix + "_window", x, y)) {
        return true;
    }
    if (is_tap) {
        pad_out |= pad::kCancel;
    }
    return is_tap;
}

}  // namespace trov::menu::flow
