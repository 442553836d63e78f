/*
 * Adds the race music page and the named templates for its song list. The page itself holds a
 * single drawn widget that marks the list's area, while the templates for rows, mode buttons and
 * the lifted song go on the hidden layer. Their depths form one stack from kDepth upwards, which
 * the helpers must keep to: bars lowest, then check boxes and buttons, then titles.
 */
#include "sample/menu/music_list_page.h"

#include "menu/files/page_names.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

namespace trov::sample {
namespace {

constexpr float kDepth = 40;
constexpr float kRowHeight = 24;
constexpr float kButtonWidth = 102;
// The top, 48 + 312 = 360, meets the underside of the page's heading. The bottom lies below that
// of the usual page area and reaches into the hint line, which ends at 52, so this page has no
// room for hints.
constexpr Box kList = {48, 48, 544, 312};
constexpr Box kRow = {kList.x, 300, kList.w, kRowHeight};

Picture bar(float width, float height, std::uint32_t body, std::uint32_t edge) {
    // Starts as a picture filled with the edge colour; the body then covers all but one unit on
    // each side, which leaves the border.
    Picture picture(width, height, rgb(edge));
    picture.fill_rect(1, 1, width - 2, height - 2, rgb(body));
    return picture;
}

Picture check(float size, bool on, std::uint32_t edge) {
    Picture picture(size, size, 0);
    // For a size of 24 the margin is 4: the outer box runs from 4 to 20 and the inner one from 6
    // to 18.
    const float margin = size / 6;
    picture.draw_box({margin, margin}, {size - margin, size - margin}, 3, rgb(edge));
    picture.draw_box({margin + 2, margin + 2}, {size - margin - 2, size - margin - 2}, 2,
                     rgb(0x0B1324));
    if (on) {
        // The tick is two strokes that share the point (0.45, 0.68) of the size, so both must
        // change together to stay joined.
        picture.draw_line({size * 0.3f, size * 0.52f}, {size * 0.45f, size * 0.68f}, 3,
                          rgb(0xFFB020));
        picture.draw_line({size * 0.45f, size * 0.68f}, {size * 0.72f, size * 0.32f}, 3,
                          rgb(0xFFB020));
    }
    return picture;
}

// The caption is empty because this is only a template: it fixes the name, place, look and depth.
Element title_text(std::string name, const Box& box, menu::Rgba colour) {
    return label(std::move(name), box, "", {theme::kBodyFont, colour, Align::left}, kDepth + 2);
}

void add_rows(Layout& layout, menu::Layer& hidden) {
    const Box check_box = {kRow.x + 4, kRow.y, kRowHeight, kRowHeight};
    // The check box ends at 4 + 24 = 28 from the row's left, so a title starting at 32 clears it
    // by 4.
    const Box label_box = {kRow.x + 32, kRow.y, kRow.w - 32, kRowHeight};
    hidden.elements.push_back(
        layout.picture("label_check_box", kRow, bar(kRow.w, kRow.h, 0x111C31, 0x24365A), kDepth));
    hidden.elements.push_back(
        layout.picture("label_check_focus", kRow, bar(kRow.w, kRow.h, 0x2A3A5C, 0xFFB020), kDepth));
    hidden.elements.push_back(blank("check_box", check_box, kDepth + 1));
    hidden.elements.push_back(
        layout.picture("check_on", check_box, check(kRowHeight, true, 0x8EA0BA), kDepth + 1));
    hidden.elements.push_back(
        layout.picture("check_off", check_box, check(kRowHeight, false, 0x8EA0BA), kDepth + 1));
    hidden.elements.push_back(
        layout.picture("check_on_focus", check_box, check(kRowHeight, true, 0xFFB020), kDepth + 1));
    hidden.elements.push_back(layout.picture("check_off_focus", check_box,
                                             check(kRowHeight, false, 0xFFB020), kDepth + 1));
    hidden.elements.push_back(title_text("label_box", label_box, theme::kText));
    hidden.elements.push_back(title_text("label_focus", label_box, theme::kAccent));
}

void add_modes(Layout& layout, menu::Layer& hidden) {
    const Box modes = {kList.x, 150, kList.w, 32};
    // Worked out from the right edge: 48 + 544 - 4 - 102 = 486 for shuffle, then 486 - 8 - 102 =
    // 376 for the button to its left. Adding 5 to y centres a height of 22 in the 32 of the strip.
    const float shuffle_x = kList.x + kList.w - 4 - kButtonWidth;
    const Box straight = {shuffle_x - 8 - kButtonWidth, modes.y + 5, kButtonWidth, 22};
    const Box shuffle = {shuffle_x, modes.y + 5, kButtonWidth, 22};
    hidden.elements.push_back(blank("mode_select_box", modes, kDepth));
    for (const bool focused : {false, true}) {
        const std::string suffix = focused ? "_focus" : "";
        Element in_order =
            theme::plate(layout, "button_straight" + suffix, straight, "In order", focused);
        Element shuffled =
            theme::plate(layout, "button_shuffle" + suffix, shuffle, "Shuffle", focused);
        // Replaces the depth that the plate came with, so that both buttons lie above the strip's
        // kDepth.
        in_order.z = shuffled.z = kDepth + 1;
        hidden.elements.push_back(std::move(in_order));
        hidden.elements.push_back(std::move(shuffled));
    }
}

void add_pop_row(Layout& layout, menu::Layer& hidden) {
    constexpr float kPop = 32;
    // Reaches 4 units past the rows on either side and is 32 high against their 24, while its
    // title keeps the rows' left edge.
    const Box row = {kRow.x - 4, 100, kRow.w + 8, kPop};
    // The lifted song shares the rows' check boxes, so its bar lies between the rows' bars and
    // their check boxes, and its title above the rows' titles.
    hidden.elements.push_back(layout.picture("pop_label_check_box", row,
                                             bar(row.w, row.h, 0x3A4F78, 0xFFB020), kDepth + 0.5f));
    hidden.elements.push_back(blank("pop_check_box", {row.x, row.y, kPop, kPop}, kDepth + 1));
    hidden.elements.push_back(
        title_text("pop_label_box", {kRow.x + 32, row.y, kRow.w - 32, kPop}, theme::kText));
    // Raises the title just pushed from title_text's kDepth + 2, so nothing may be pushed between
    // the two statements.
    hidden.elements.back().z = kDepth + 3;
}

}  // namespace

void add_music_list_page(MenuSetWriter& set, PageWriter& from) {
    from.link("music", "Race playlist", menu::page::kMusicOptions);
    PageWriter page = set.page(menu::page::kMusicOptions, "Race music").cancel_to(from.flow.name);
    // Set on the flow record directly, as PageWriter has no method for it.
    page.flow.back_action = "stop_music";
    Element area = blank("song_edit", kList, kDepth);
    area.class_name = "song_edit";
    // Adds the flag to the type that blank() gave the element instead of replacing it.
    area.type |= Element::kDrawnWidget;
    layer_of(page.page).widgets.push_back(std::move(area));
    menu::Layer& hidden = layer_of(page.page, menu::kHiddenLayer);
    add_rows(page.layout, hidden);
    add_modes(page.layout, hidden);
    add_pop_row(page.layout, hidden);
}

}  // namespace trov::sample
