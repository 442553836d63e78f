/*
 * Turns the current state of a SavePage into the draws of one frame. SavePage::draw builds a
 * painter that first adjusts what the list already holds for the two panels, then adds title,
 * focus text, icons, cursor and info, and last the menu, message or question the page's state
 * calls for. The page is read and never changed. Icons, cursor and menu share one path: an entry's
 * index becomes a slot, and the slot becomes a box through save_page_geometry, which the pointer
 * code uses too, so a change of placement belongs there.
 */
#include <cmath>

#include "menu/flow/panels/save_page.h"
#include "menu/flow/panels/save_page_geometry.h"

namespace trov::menu::flow {
namespace {

using save_page_geometry::kColumns;
using save_page_geometry::kSlots;
using save_page_geometry::menu_window;
using save_page_geometry::slot_box;
using File = SavePage::File;
using Mode = SavePage::Mode;
using Op = SavePage::Op;
using State = SavePage::State;

constexpr float kOtherPanel = 0.3f;
constexpr float kDisabled = 0.5f;
constexpr int kPulseFrames = 31;

// Widget classes, not element names; adjust_panels tells by them which panel a draw belongs to.
constexpr std::string_view kFirstPanelTags[] = {"title_bar_slot1", "icon_view_slot1",
                                                "pt_free_slot1"};
constexpr std::string_view kSecondPanelTags[] = {"title_bar_slot2", "icon_view_slot2",
                                                 "pt_free_slot2"};

template <std::size_t N>
bool tagged(const ElementDraw& draw, const std::string_view (&tags)[N]) {
    // A draw may have no element, and then it belongs to neither panel.
    if (!draw.element) {
        return false;
    }
    const std::string_view tag = draw.element->widget_class();
    return std::ranges::find(tags, tag) != std::end(tags);
}

// The order of the tests matters: a missing entry, an empty slot and an action are settled before
// the damage flag is read, so that flag counts for files alone.
std::string_view icon_of(const File* entry) {
    if (!entry) {
        return "icon_blank";
    }
    if (entry->kind == File::empty_slot) {
        return "icon_new";
    }
    if (entry->kind == File::action) {
        return "icon_unknown";
    }
    if (entry->damaged) {
        return "icon_damage";
    }
    return entry->kind == File::setting_file ? "icon_setting" : "icon_game";
}

bool is_setting_mode(Mode mode) {
    return mode == Mode::load_setting || mode == Mode::save_setting;
}

// The two setting modes have headings of their own; the other modes share one element, which
// paint_title can reword.
std::string_view title_element(Mode mode) {
    switch (mode) {
    case Mode::load_setting:
        return "title_load_setting";
    case Mode::save_setting:
        return "title_save_setting";
    default:
        return "title_file_operation";
    }
}

std::string_view default_title(Mode mode) {
    switch (mode) {
    case Mode::load_game:
        return "Load game";
    case Mode::save_game:
        return "Save game";
    case Mode::load_garage:
        return "Load Garage";
    default:
        return {};
    }
}

// Operations without a button of their own borrow the copy button; for export_menu row_text then
// supplies the wording.
std::string_view op_button(Op op) {
    switch (op) {
    case Op::load:
        return "op1_m_load";
    case Op::write:
        return "op1_m_write";
    case Op::erase:
        return "op1_m_delete";
    case Op::rename:
        return "op1_m_comment";
    default:
        return "op1_m_copy";
    }
}

// The suffix works the opposite way to how it reads: op1_m_load is the highlighted button and
// op1_m_load_sel the idle one.
std::string unselected(std::string_view name) {
    return std::string(name) + "_sel";
}

/// One frame's drawing of the page, in the order it is layered.
class SavePagePainter {
public:
    SavePagePainter(const SavePage& page, const MenuSet::PageRef& ref,
                    std::vector<ElementDraw>& list)
        : page_(page), list_(list), out_(ref, list, order_) {}

    void paint() {
        // Without a layout the list is left untouched. paint_info relies on this test when it
        // reads the layout's layers.
        if (!out_.layout()) {
            return;
        }
        // Comes first so that it scales just the draws the list held on entry; the later steps set
        // any dimming of their own draws themselves.
        adjust_panels();
        paint_title();
        paint_focus_text();
        paint_icons();
        paint_cursor();
        paint_info();
        paint_working();
        paint_menu();
        paint_error();
        paint_confirmation();
    }

private:
    float panel_brightness(int panel) const { return page_.panel() == panel ? 1 : kOtherPanel; }

    void adjust_panels() {
        for (ElementDraw& draw : list_) {
            if (tagged(draw, kFirstPanelTags)) {
                // Multiplying keeps whatever brightness the draw came with.
                draw.brightness *= panel_brightness(0);
            } else if (tagged(draw, kSecondPanelTags)) {
                draw.brightness *= panel_brightness(1);
                // With no extras the second panel is hidden through alpha rather than taken off
                // the list; paint_icons and cursor_slot test the same condition to leave it bare.
                if (page_.extras().empty()) {
                    draw.alpha = 0;
                }
            }
            // The texts go by element name, independently of the class test above.
            if (draw.element && draw.element->name == "title_bar_slot1") {
                draw.set_text(is_setting_mode(page_.mode()) ? "SETTING FILES" : "SAVED GAMES");
            } else if (draw.element && draw.element->name == "title_bar_slot2") {
                draw.set_text("FROM A FILE");
            }
        }
    }

    void paint_title() {
        const Element* base = out_.find("title_base");
        const Element* heading = out_.find(title_element(page_.mode()));
        if (!base || !heading) {
            return;
        }
        ElementDraw& draw = out_.add(*heading);
        // Carries the heading from its own place to that of title_base: a heading at (100, 40)
        // with the base at (20, 60) is shifted by (-80, 20).
        draw.offset = {base->x - heading->x, base->y - heading->y};
        const std::string text =
            page_.title().empty() ? std::string(default_title(page_.mode())) : page_.title();
        // Without a title of either kind the template keeps its own text.
        if (!text.empty()) {
            draw.set_text(text);
        }
    }

    std::string focus_text(const File& entry) const {
        // An empty slot is worded by the mode; its label is passed over here, though
        // SavePage::choose can take it as the starting name.
        if (entry.kind != File::empty_slot) {
            return entry.current ? entry.label + " (playing)" : entry.label;
        }
        if (page_.mode() == Mode::load_game) {
            return "New game";
        }
        return is_setting_mode(page_.mode()) ? "New file" : "New save";
    }

    void paint_focus_text() {
        if (const File* entry = page_.focused()) {
            const char* line = page_.panel() == 0 ? "pt_free_slot1" : "pt_free_slot2";
            if (ElementDraw* draw = out_.add(line)) {
                draw->set_boxed_text(focus_text(*entry));
            }
        }
    }

    const Element* view(int panel) const {
        return out_.find(panel == 0 ? "icon_view_slot1" : "icon_view_slot2");
    }

    // Panel 0 scrolls by whole rows and panel 1 does not, so extras past the twelfth have no slot.
    // With scroll 2, slot 5 of panel 0 is entry 2 * 4 + 5 = 13. An index past the end gives null,
    // which icon_of turns into a blank icon.
    const File* entry_in_slot(int panel, int slot) const {
        const std::vector<File>& list = panel == 0 ? page_.files() : page_.extras();
        const int index = panel == 0 ? page_.scroll() * kColumns + slot : slot;
        return index < std::ssize(list) ? &list[index] : nullptr;
    }

    /// The focused entry's slot, or -1 when it is not shown.
    int cursor_slot() const {
        // The inverse of entry_in_slot: with scroll 2, entry 13 gives 13 - 8 = 5, while entry 3
        // gives -5 and counts as not shown.
        const int slot =
            page_.panel() == 0 ? page_.cursor() - page_.scroll() * kColumns : page_.cursor();
        const bool shown = page_.panel() == 0 || !page_.extras().empty();
        // The view is part of the test because cursor_box and paint_menu dereference it once the
        // slot is known to be 0 or more.
        return shown && page_.focused() && slot >= 0 && slot < kSlots && view(page_.panel()) ? slot
                                                                                             : -1;
    }

    void paint_icons() {
        for (int panel = 0; panel < 2; ++panel) {
            const Element* panel_view = view(panel);
            if (!panel_view || (panel == 1 && page_.extras().empty())) {
                continue;
            }
            for (int slot = 0; slot < kSlots; ++slot) {
                const File* entry = entry_in_slot(panel, slot);
                // A slot without an entry counts as enabled, so its blank icon is dimmed by the
                // panel's factor alone.
                const float own = !entry || entry->enabled ? 1 : kDisabled;
                if (ElementDraw* draw = out_.add(icon_of(entry), slot_box(*panel_view, slot))) {
                    draw->brightness = own * panel_brightness(panel);
                }
            }
        }
    }

    // Call it only after cursor_slot() has given 0 or more, since it dereferences the view without
    // a test of its own.
    Box cursor_box() const { return slot_box(*view(page_.panel()), cursor_slot()); }

    void paint_cursor() {
        if (cursor_slot() < 0) {
            return;
        }
        if (ElementDraw* draw = out_.add("icon_cursor", cursor_box())) {
            draw->additive = true;
            // Fades out over 31 frames and then jumps back: frame 0 gives 0.25, frame 15 gives
            // 0.125 and frame 30 gives 0.
            draw->alpha = (1 - static_cast<float>(page_.frames() % kPulseFrames) / 30) * 0.25f;
        }
    }

    void paint_info() {
        const File* entry = page_.focused();
        // Empty slots, actions and damaged files get no info panel.
        if (!entry || entry->damaged ||
            (entry->kind != File::game_save && entry->kind != File::setting_file)) {
            return;
        }
        const Layer* layer = find_layer(
            out_.layout()->layers, entry->kind == File::game_save ? "info_game" : "info_setting");
        if (!layer) {
            return;
        }
        for (const Element& element : layer->elements) {
            out_.add(element);
        }
        // A widget appears just when the entry's info holds a non-empty text under the widget's
        // name, so a value the entry lacks leaves no empty field. A key listed twice would add the
        // widget twice.
        for (const Element& widget : layer->widgets) {
            for (const auto& [key, text] : entry->info) {
                if (key == widget.name && !text.empty()) {
                    out_.add(widget).set_boxed_text(text);
                }
            }
        }
    }

    void add_focused_icon(std::string_view face) {
        const Element* frame = out_.find(face);
        if (frame) {
            // The icon is 64 by 64 and centred on the frame element, whatever the frame's own
            // size; with nothing focused it is the blank one.
            out_.add(icon_of(page_.focused()), frame->box().centred(64, 64));
        }
    }

    void paint_working() {
        if (page_.state() != State::waiting && page_.state() != State::complete) {
            return;
        }
        const bool waiting = page_.state() == State::waiting;
        // One layer serves both states. While waiting its button reads CANCEL, which is why a tap
        // on it is passed on as cancel; on completion it reads OK under the page's message.
        out_.add_layer("working", true,
                       {{"working_text_complete",
                         waiting ? std::string("Waiting for the file window...") : page_.message()},
                        {"working_m_ok", waiting ? "CANCEL" : "OK"}});
        add_focused_icon("working_icon_face");
    }

    void paint_menu() {
        const State state = page_.state();
        // The list of operations stays up behind a confirmation or an error.
        if (state != State::operations && state != State::formats && state != State::confirming &&
            state != State::error) {
            return;
        }
        // op_cursor() is an index into this list, as it is in tick_operations and pointer_on_menu,
        // so the three depend on ops() giving the same order.
        const std::vector<Op> offered = page_.ops();
        const bool formats = state == State::formats;
        const int rows = formats ? std::ssize(SavePage::kExportFormats) : std::ssize(offered);
        if (cursor_slot() < 0 || rows == 0) {
            return;
        }
        const auto window = menu_window(*view(page_.panel()), cursor_box(), rows);
        out_.add("op1_window", window.box);
        out_.add(icon_of(page_.focused()), window.icon());
        // -1 matches no row, so outside the two menu states the rows all take their idle look.
        const int selected = state == State::operations ? page_.op_cursor()
                             : formats                  ? page_.format_cursor()
                                                        : -1;
        for (int i = 0; i < rows; ++i) {
            const std::string_view name = formats ? "op1_m_copy" : op_button(offered[i]);
            paint_row(
                i == selected ? std::string(name) : unselected(name), window.row(i),
                formats ? std::string(SavePage::kExportFormats[i].label) : row_text(offered[i]));
        }
    }

    // An empty result leaves the button its own text. Writing to the current entry reads "Save"
    // because choose_op runs it without the question it asks before overwriting another entry.
    std::string row_text(Op op) const {
        if (op == Op::export_menu) {
            return "Export to PS2";
        }
        const File* entry = page_.focused();
        return op == Op::write && entry && entry->current ? "Save" : std::string();
    }

    void paint_row(const std::string& name, const Box& place, const std::string& text) {
        const Element* button = out_.find(name);
        if (!button) {
            return;
        }
        ElementDraw& draw = out_.add(*button);
        // Just the position comes from the geometry. The size is the button's own and may differ
        // from the 128 by 26 area the pointer tests.
        draw.set_box({place.x, place.y, button->w, button->h});
        if (!text.empty()) {
            draw.set_text(text);
        }
    }

    void paint_error() {
        if (page_.state() != State::error) {
            return;
        }
        // A failed write has a layer to itself. The other results share readerror, where
        // kNewerVersion selects the version text and the rest are reported as damage.
        if (page_.result() == SavePage::kCannotWrite) {
            out_.add_layer("writeerror", false);
            out_.add("writeerror_m_ok");
            return;
        }
        out_.add_layer("readerror", false);
        out_.add(page_.result() == SavePage::kNewerVersion ? "readerror_text_version_error"
                                                           : "readerror_text_file_damage");
        out_.add("readerror_m_ok");
    }

    void paint_confirmation() {
        if (page_.state() != State::confirming) {
            return;
        }
        // Overwriting asks through the confirm2 elements, the other operations through confirm.
        // pointer_on_confirmation makes the same choice to find the buttons, so the two must
        // change together.
        const std::string prefix = page_.pending_op() == Op::write ? "confirm2" : "confirm";
        out_.add_layer(prefix, false);
        if (page_.pending_op() == Op::transfer) {
            // A transfer takes the place of the delete question but brings its own wording.
            out_.add_text("confirm_text_delete", page_.transfer().confirm_default);
        } else {
            out_.add(page_.pending_op() == Op::write ? "confirm2_text_overwrite"
                                                     : "confirm_text_delete");
        }
        const std::string ok = prefix + "_m_ok";
        const std::string cancel = prefix + "_m_cancel";
        // One button is highlighted at a time: when confirm_cancel() is true, cancel keeps its
        // plain name and ok gets the suffix.
        out_.add(page_.confirm_cancel() ? unselected(ok) : ok);
        out_.add(page_.confirm_cancel() ? cancel : unselected(cancel));
        add_focused_icon("confirm_icon_face");
    }

    const SavePage& page_;
    std::vector<ElementDraw>& list_;
    // Must stay declared above out_: members are built in order of declaration, and out_ is handed
    // order_ in the constructor.
    DrawOrder order_;
    PageDraws out_;
};

}  // namespace

// The painter holds references to the page and the list, so it lives for this one call.
void SavePage::draw(const MenuSet::PageRef& page, std::vector<ElementDraw>& list) const {
    SavePagePainter(*this, page, list).paint();
}

}  // namespace trov::menu::flow
