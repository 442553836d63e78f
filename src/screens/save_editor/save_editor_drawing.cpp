/*
 * Draws the editor from the state that input handling left behind, after rebuilding the rows and
 * the layout. The layout stored here is also what pointer handling tests positions against until
 * the next frame, so a click is judged by what was last on screen. Painting runs from header to
 * footer, with the dialogs last so that they cover the page. The scroll is settled here too, just
 * before the rows are painted.
 */
#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/ui/text_fit.h"
#include "app/ui/ui.h"
#include "screens/save_editor/rows/palette.h"
#include "screens/save_editor/save_editor_screen.h"

namespace trov::save_editor {
namespace {

constexpr const char* kTabsHelp = "{Left/Right}: switch page    {Down}: rows";

// The row must not be null; draw_hints tests that first. Headings and info rows yield an empty
// hint.
std::string row_hint(const Row* row) {
    switch (row->kind) {
    case Row::Kind::number:
        return "{Left/Right}: change    {Cross}: type a number";
    case Row::Kind::slider:
        return "{Left/Right}: adjust (or drag)";
    case Row::Kind::choice:
        return "{Left/Right}: change";
    case Row::Kind::action:
        return "{Cross}: choose";
    default:
        return {};
    }
}

}  // namespace

void SaveEditorScreen::render(App& app, Ui& ui) {
    if (!initialised_) {
        init(app);
    }
    // The picker takes the whole screen, so neither the rows nor the layout are refreshed while it
    // shows.
    if (garage_.picking) {
        ui.clear();
        garage_.picker.render(app, ui);
        return;
    }
    build(app);
    layout_ = EditorLayout::compute(ui, save_.is_open());
    draw_header(ui);
    draw_list(ui);
    draw_status(ui);
    draw_hints(ui);
    if (question_.is_open()) {
        question_.draw(ui);
    }
    if (pad_.open) {
        pad_.draw(ui);
    }
}

void SaveEditorScreen::draw_header(Ui& ui) {
    const UiRect& back_rect = layout_.back_rect;
    ui.fill(0, 0, ui.width, layout_.header_bottom, palette::kPanel);
    ui.button(back_rect, "< Back", pressed_button_ == 1 && gesture_.active);
    const float title_y = std::floor(back_rect.y + (back_rect.h - 8) / 2);
    const float title_x = back_rect.right() + 12;
    ui.text(title_x, title_y, "SAVE EDITOR", palette::kAccent);
    // The list of saves has no Save button, name or tabs, so the rule goes straight under the
    // title bar.
    if (!save_.is_open()) {
        ui.fill(0, layout_.header_bottom, ui.width, 1, palette::kLine);
        return;
    }
    const UiRect& save_rect = layout_.save_rect;
    ui.button(save_rect, save_.dirty ? "Save" : "Saved", pressed_button_ == 2 && gesture_.active,
              false, save_.dirty);
    const float name_x = title_x + Ui::text_width("SAVE EDITOR") + 12;
    const std::string name = save_.name + (save_.dirty ? "  (unsaved changes)" : "");
    ui.text(name_x, title_y, Ui::elide(name, save_rect.x - 12 - name_x),
            save_.dirty ? palette::kText : palette::kDim);
    for (int page = 0; page < kPages; ++page) {
        const UiRect& r = layout_.tab_rects[static_cast<std::size_t>(page)];
        ui.tab(r.x, r.y, r.h, page_title(page), page == tab_, page == tab_ && tab_focus_);
    }
    ui.fill(0, layout_.tabs_bottom, ui.width, 1, palette::kLine);
}

void SaveEditorScreen::draw_list(Ui& ui) {
    // The wheel and list drags clear follow, so their scroll stands instead of snapping back to
    // the selection.
    if (rows_.follow && rows_.selected >= 0 && !tab_focus_) {
        rows_.follow_selection(layout_);
    }
    // The wheel and drags also write the scroll without limits, so it has to be clamped before the
    // rows are drawn.
    rows_.clamp_scroll(layout_, tab_focus_);
    rows_.draw(ui, layout_, !tab_focus_, gesture_.active);
}

void SaveEditorScreen::draw_status(Ui& ui) {
    const float top = layout_.status_top;
    ui.fill(0, top, ui.width, ui.height - top, palette::kStatus);
    ui.fill(0, top, ui.width, 1, palette::kLine);
    std::string text;
    // A notice outranks the tab help, which outranks the selected row's help; with none of them
    // the bar stays empty.
    if (notice_.showing()) {
        text = notice_.message;
    } else if (tab_focus_) {
        text = kTabsHelp;
    } else if (const Row* row = rows_.selected_row()) {
        text = row->help;
    }
    const Color color = notice_.showing() ? palette::kAccent : palette::kText;
    const std::vector<std::string> lines = wrap_lines(text, ui.safe.w - 16, 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ui.text(ui.safe.x + 8, top + 4 + 11.0f * static_cast<float>(i), lines[i], color);
    }
}

void SaveEditorScreen::draw_hints(Ui& ui) {
    if (layout_.touch_sized) {
        return;
    }
    const std::string back =
        save_.is_open() ? "    {Triangle}: back    {Start}: save" : "    {Triangle}: back";
    const Row* row = rows_.selected_row();
    if (tab_focus_) {
        ui.footer("{Left/Right}: page" + back);
    } else if (!row) {
        // Drops the four spaces that set the back hint apart from a hint before it.
        ui.footer(back.substr(4));
    } else {
        ui.footer(row_hint(row) + back);
    }
}

}  // namespace trov::save_editor
