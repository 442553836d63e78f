/*
 * Turns the state of the music list page into element draws for one frame. A short-lived painter
 * works out the list's area, then adds the song and mode rows, the tab row if there is one, and
 * the picked-up song on top of its row. The draws gather in the painter's own vector and reach the
 * caller's only when it finishes, sorted by depth. They point at elements in the template layer
 * and in the page, so both must outlive the draws.
 */
#include "menu/flow/panels/music/music_list_page.h"

namespace trov::menu::flow {
namespace {

constexpr float kRowTextInset = 10;
constexpr std::uint16_t kCentred = 4;

/// The draws of one frame of the list, made from the page's templates.
class MusicListPainter {
public:
    // Heights grow upwards here, so a box's top is `y + h`. The tab row takes a strip of
    // `tab_height` off the top of the area, and the rows are clipped to what is left below it.
    MusicListPainter(const MusicListPage& page, const Layer& templates, const ElementDraw& list,
                     float tab_height)
        : page_(page), templates_(templates), list_(list) {
        area_ = list.has_box ? list.box : list.element->box();
        rows_clip_ = {area_.x, area_.y, area_.w, area_.h - tab_height};
        rows_top_ = area_.y + area_.h - tab_height;
    }

    /// Null when the layer lacks the template.
    ElementDraw* add(std::string_view name, const Box& box, const Box& clip, float brightness) {
        const Element* element = find_element(templates_, name);
        return element ? add(*element, box, clip, brightness) : nullptr;
    }

    // The returned pointer goes into `made_`, which may reallocate on the next `add`, so finish
    // with one draw before adding another.
    ElementDraw* add(const Element& element, const Box& box, const Box& clip, float brightness) {
        ElementDraw& draw = made_.emplace_back(ElementDraw{.scene = list_.scene,
                                                           .element = &element,
                                                           .alpha = list_.alpha,
                                                           .offset = list_.offset,
                                                           .brightness = brightness,
                                                           .depth = element.z});
        draw.set_box(box);
        draw.set_clip(clip);
        return &draw;
    }

    void paint_rows(bool show_focus, float pulse) {
        const auto& layout = page_.layout();
        const int n = static_cast<int>(page_.songs().size());
        // Runs one past the last song: index n is the mode row, so an empty playlist still shows
        // it.
        for (int i = 0; i <= n; ++i) {
            // A larger scroll lifts the rows. With `rows_top_` at 300, a scroll of 48 and rows 24
            // high, row 2 has its top at 300 and is the first in view.
            const float top = rows_top_ + page_.scroll() - i * layout.row_h;
            const float height = i == n ? layout.tabs_h : layout.row_h;
            // Skips rows wholly below or wholly above the view. Those partly inside are drawn and
            // cut by `rows_clip_`.
            if (top <= rows_clip_.y || top - height >= rows_top_) {
                continue;
            }
            const bool focused = show_focus && page_.focus() == i;
            if (i == n) {
                paint_mode_row(top, focused, pulse);
            } else {
                paint_song_row(i, top, focused, pulse);
            }
        }
    }

    // `top` is the row's upper edge, and the offsets are subtracted from it because the layout
    // measures them downwards. Column 0 lights the check box and column 1 the title, while the
    // row's background lights for either.
    void paint_song_row(int i, float top, bool focused, float pulse) {
        const auto& layout = page_.layout();
        const float x = area_.x;
        add(focused ? "label_check_focus" : "label_check_box",
            {x, top - layout.row_h, layout.row_w, layout.row_h}, rows_clip_, focused ? pulse : 1);
        const bool on = page_.songs()[i].enabled;
        const bool check_focus = focused && page_.columns()[i] == 0;
        std::string check = on ? "check_on" : "check_off";
        add(check_focus ? check + "_focus" : check,
            {x + layout.check_dx, top - layout.check_dy - layout.check_h, layout.check_w,
             layout.check_h},
            rows_clip_, check_focus ? pulse : 1);
        const bool label_focus = focused && page_.columns()[i] == 1;
        if (ElementDraw* label = add(label_focus ? "label_focus" : "label_box",
                                     {x + layout.label_dx, top - layout.label_dy - layout.label_h,
                                      layout.label_w, layout.label_h},
                                     rows_clip_, label_focus ? pulse : 1)) {
            label->set_text(page_.text(i));
            label->text_inset = kRowTextInset;
        }
    }

    // The focus template marks the mode in force, not the cursor, which shows through the
    // brightness alone. The mode row and the tab row share this.
    void paint_mode_buttons(const Box& straight, const Box& shuffle, const Box& clip,
                            float straight_brightness, float shuffle_brightness) {
        add(page_.shuffle() == 0 ? "button_straight_focus" : "button_straight", straight, clip,
            straight_brightness);
        add(page_.shuffle() == 1 ? "button_shuffle_focus" : "button_shuffle", shuffle, clip,
            shuffle_brightness);
    }

    void paint_mode_row(float top, bool focused, float pulse) {
        const auto& layout = page_.layout();
        if (focused) {
            add("label_check_focus", {area_.x, top - layout.tabs_h, layout.row_w, layout.tabs_h},
                rows_clip_, pulse);
        }
        const float y = top - layout.button_dy - layout.button_h;
        paint_mode_buttons({area_.x + layout.straight_dx, y, layout.button_w, layout.button_h},
                           {area_.x + layout.shuffle_dx, y, layout.button_w, layout.button_h},
                           rows_clip_, 1, 1);
    }

    // The labels are copied into elements that the page owns, because their alignment is changed
    // and the draws keep pointing at them after the painter is gone. The next frame's refresh
    // overwrites the same copies.
    void paint_tabs(Element& label, Element& label_focus, bool show_focus, float pulse) {
        refresh(label, "label_box");
        refresh(label_focus, "label_focus");
        const int k = static_cast<int>(page_.tabs().size());
        const bool on_tabs = show_focus && page_.focus() < 0;
        const auto brightness = [&](int index) {
            // Indices 0 to k - 1 are tabs, k is the in-order button and k + 1 the shuffle button,
            // the same numbering as `bar_cursor`.
            return on_tabs && page_.bar_cursor() == index ? pulse : 1.0f;
        };
        if (on_tabs) {
            const Box box = page_.tab_box(area_, page_.bar_cursor());
            // The highlight sticks out 4 units on each side of the tab or button under the cursor.
            add("label_check_focus", {box.x - 4, box.y - 4, box.w + 8, box.h + 8}, area_, pulse);
        }
        for (int i = 0; i < k; ++i) {
            const Element& shown = i == page_.tab() ? label_focus : label;
            // A template that the layer lacks was refreshed to a blank element, which has no name.
            if (shown.name.empty()) {
                continue;
            }
            ElementDraw* draw = add(shown, page_.tab_box(area_, i), area_, brightness(i));
            draw->set_text(page_.tabs()[i]);
        }
        paint_mode_buttons(page_.tab_box(area_, k), page_.tab_box(area_, k + 1), area_,
                           brightness(k), brightness(k + 1));
    }

    // Needs the focus to be on a song, since it indexes `songs()` with it; `draw` checks that
    // first.
    void paint_moving(float pulse_scale) {
        const auto& layout = page_.layout();
        const int i = page_.focus();
        const float row_top = rows_top_ + page_.scroll() - i * layout.row_h;
        // Centres the popped row on the ordinary one. With heights of 32 and 24 its top lies 4
        // above the row's top, and its bottom 4 below the row's bottom.
        const float top = row_top - layout.row_h / 2 + layout.pop_row_h / 2;
        const float x = area_.x;
        add("pop_label_check_box",
            {x + layout.pop_row_dx, top - layout.pop_row_h, layout.pop_row_w, layout.pop_row_h},
            rows_clip_, pulse_scale);
        add(page_.songs()[i].enabled ? "check_on" : "check_off",
            {x + layout.pop_check_dx, top - layout.pop_check_h, layout.pop_check_w,
             layout.pop_check_h},
            rows_clip_, 1);
        if (ElementDraw* label = add("pop_label_box",
                                     {x + layout.pop_label_dx, top - layout.pop_label_h,
                                      layout.pop_label_w, layout.pop_label_h},
                                     rows_clip_, 1)) {
            label->set_text(page_.text(i));
            label->text_inset = kRowTextInset;
        }
    }

    void finish(std::vector<ElementDraw>& out) {
        sort_by_depth(made_);
        out.insert(out.end(), made_.begin(), made_.end());
    }

private:
    /// A copy of the template, its text centred; none when the layer lacks it.
    void refresh(Element& copy, std::string_view name) {
        const Element* element = find_element(templates_, name);
        copy = element ? *element : Element{};
        if (copy.text) {
            // Replaces just the alignment bits and leaves the other flags in the field as the
            // template has them.
            copy.text->align = (copy.text->align & ~ElementText::kAlignMask) | kCentred;
        }
    }

    const MusicListPage& page_;
    const Layer& templates_;
    const ElementDraw& list_;
    Box area_;
    Box rows_clip_;
    float rows_top_ = 0;
    std::vector<ElementDraw> made_;
};

}  // namespace

void MusicListPage::draw(const Layer* templates, const ElementDraw& list_draw,
                         std::vector<ElementDraw>& out) const {
    if (!open_ || !list_draw.element || !templates) {
        return;
    }
    MusicListPainter painter(*this, *templates, list_draw, tab_row_height());
    // While a song is being moved the ordinary focus is hidden, and the popped row stands in for
    // it.
    const bool show_focus = editable_ && !moving_;
    // The timer runs between 0.5 and 0, so the brightness runs between 1.5 and 1.
    const float pulse = focus_pulse_ + 1;
    painter.paint_rows(show_focus, pulse);
    if (has_tab_row()) {
        painter.paint_tabs(tab_label_, tab_label_focus_, show_focus, pulse);
    }
    if (editable_ && moving_ && is_song(focus_)) {
        // Maps the same timer range to 1.5 down to 0.5, a deeper pulse than the focus has.
        painter.paint_moving(move_pulse_ * 2 + 0.5f);
    }
    painter.finish(out);
}

}  // namespace trov::menu::flow
