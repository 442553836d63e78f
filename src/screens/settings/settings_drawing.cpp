/*
 * Draws the settings screen for one frame: header with tabs, row list, footer, and then the open
 * dialogs on top. render computes layout_ before anything else, because the parts below it read
 * their places from there, as does the pointer code. Drawing also settles the list, since
 * draw_list applies a wanted follow and limits the scroll before a row is placed. The footer takes
 * its text from the notice, the tab strip or the selected row, and its key prompts from that row's
 * kind.
 */
#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/ui/text_fit.h"
#include "app/ui/ui.h"
#include "input/input_manager.h"
#include "screens/settings/palette.h"
#include "screens/settings/row_drawing.h"
#include "screens/settings/settings_screen.h"

namespace trov::settings {
namespace {

constexpr const char* kStripHelp = "{Left/Right}: switch section    {Down}: options";

// The four leading spaces set this off from the hint before it. footer_hint cuts exactly four when
// there is no such hint, so the two must change together.
std::string back_hint(bool from_game) {
    return from_game ? "    {Triangle}: back to game" : "    {Triangle}: back";
}

// An empty result, as for a disabled binding row, leaves only the back prompt in the footer.
std::string kind_hint(const Row* row, bool tab_focus) {
    if (!row || tab_focus) {
        return "{Left/Right}: section";
    }
    switch (row->kind) {
    case Row::Kind::Toggle:
        return "{Left/Right}: switch";
    case Row::Kind::Choice:
        return "{Left/Right}: change";
    case Row::Kind::Slider:
        return "{Left/Right}: adjust (or drag)";
    case Row::Kind::Binding:
        return row->enabled ? "{Cross}: rebind  {Square}: add  {Select|Delete}: clear  "
                              "{Left/Right}: column"
                            : "";
    case Row::Kind::Action:
        if (row->rename) {
            return "{Cross}: rename";
        }
        return row->on_secondary ? "{Cross}: open    {Square}: remove" : "{Cross}: open";
    default:
        return "{Left/Right}: section";
    }
}

std::string footer_hint(const Row* row, bool tab_focus, bool from_game) {
    const std::string hint = kind_hint(row, tab_focus);
    const std::string back = back_hint(from_game);
    return hint.empty() ? back.substr(4) : hint + back;
}

// Shows live input for one binding row in a box of 44 by 6. An extra action is tested first,
// because such a row has no pad target to read. app.input must be set and row.player must be a
// valid index.
void draw_meter(App& app, Ui& ui, const Row& row, float x, float y) {
    const InputPlayer& player = app.input->players[static_cast<std::size_t>(row.player)];
    const PadState& pad = row.race ? player.race_pad : player.menu_pad;
    ui.fill(x, y, 44, 6, palette::kBar);
    if (row.action >= 0) {
        const bool on = (player.actions_held & pad_action_bit(static_cast<PadAction>(row.action)));
        ui.frame(x, y, 44, 6, on ? palette::kLive : palette::kMuted);
        if (on) {
            ui.fill(x, y, 44, 6, palette::kLive);
        }
        return;
    }
    if (row.target.kind == PadTarget::Kind::Axis) {
        ui.frame(x, y, 44, 6, palette::kSelect);
        // 128 is the centre, so 255 gives exactly 1, while 0 gives -128 / 127, a little beyond -1,
        // which the clamp cuts off.
        const float deflection =
            std::clamp((static_cast<float>(pad.axis(row.target.axis)) - 128) / 127, -1.0f, 1.0f);
        const float w = 22 * deflection;
        // The bar grows from the middle in both directions. A deflection of -0.5 makes w -11, so
        // the bar starts at x + 11 and ends at the middle, x + 22.
        ui.fill(w >= 0 ? x + 22 : x + 22 + w, y + 1, std::abs(w), 4, palette::kAccent);
        return;
    }
    const bool held = pad.held(row.target.button);
    const float pressure = static_cast<float>(pad.pressure_of(row.target.button)) / 255;
    ui.frame(x, y, 44, 6, held ? palette::kLive : palette::kMuted);
    // A held button shows at least one unit of bar, 44 * 1 / 44, even when its pressure reads 0.
    // Pressure on a button that doesn't count as held is drawn grey.
    ui.fill(x, y, 44 * (held ? std::max(pressure, 1.0f / 44) : pressure), 6,
            held ? palette::kLive : palette::kMuted);
}

}  // namespace

std::string SettingsScreen::back_label() const {
    // The open page may name its own way back, and the screen's label is used only when the page
    // gives an empty one.
    if (std::string own = pages_[static_cast<std::size_t>(tab_)]->back_label(); !own.empty()) {
        return own;
    }
    return tools_.from_game ? "< Back to game" : "< Back";
}

void SettingsScreen::render(App& app, Ui& ui) {
    const std::string back = back_label();
    // The layout is given the same label that draw_header then puts on the button.
    layout_ = Layout::compute(ui, back);
    draw_header(ui);
    draw_list(app, ui);
    draw_footer(ui);
    draw_dialogs(app, ui);
}

void SettingsScreen::draw_header(Ui& ui) {
    ui.fill(0, 0, ui.width, layout_.header_bottom, palette::kBar);
    ui.button(layout_.back, back_label(), tools_.rows.press.back);
    const float title_y = std::floor(layout_.back.y + (layout_.back.h - 8) / 2);
    ui.text(layout_.back.right() + 12, title_y, "SETTINGS", palette::kAccent);
    if (!layout_.touch) {
        const char* hint = Ui::prompts_keyboard() ? "{L1|Tab}: section" : "{L1}/{R1}: section";
        ui.text_right(ui.safe.x + ui.safe.w - 8, title_y, hint, palette::kMuted);
    }
    for (int tab = 0; tab < kTabCount; ++tab) {
        const UiRect& r = layout_.tabs[static_cast<std::size_t>(tab)];
        // The open tab is marked in both cases; the last argument adds whether the strip has the
        // focus.
        ui.tab(r.x, r.y, r.h, tab_label(tab, layout_.short_tabs), tab == tab_,
               tab == tab_ && tab_focus_);
    }
    ui.fill(0, layout_.separator, ui.width, 1, palette::kRule);
}

void SettingsScreen::draw_list(App& app, Ui& ui) {
    RowList& rows = tools_.rows;
    // `follow` stays set afterwards, so the selection is kept in view frame after frame until the
    // wheel or a drag clears it.
    if (rows.follow && !tab_focus_ && rows.selected >= 0) {
        rows.follow_selection(layout_);
    }
    // Has to come after the follow and before drawing. The wheel and drags change the scroll
    // without limits and rely on this to bring it back into range.
    rows.clamp_scroll(layout_, tab_focus_);
    RowPaint paint;
    paint.rows_focused = !tab_focus_;
    paint.column = page().column();
    // Captures by reference, which holds because `paint` doesn't outlive this call.
    paint.preview = [&app, &ui](UiRect rect, bool inside) {
        app.touch.draw_preview(ui, rect, inside);
    };
    // draw_meter reads app.input without a test, so without input the meter stays unset and
    // draw_binding leaves it out.
    if (app.input) {
        paint.meter = [&app, &ui](const Row& row, float x, float y) {
            draw_meter(app, ui, row, x, y);
        };
    }
    draw_rows(ui, layout_, rows, paint);
}

void SettingsScreen::draw_footer(Ui& ui) {
    const float top = layout_.footer_top;
    ui.fill(0, top, ui.width, ui.height - top, palette::kFooter);
    ui.fill(0, top, ui.width, 1, palette::kRule);
    // The list keeps its selection while the strip has the focus, but that row's help and prompts
    // must not show then.
    const Row* row = tab_focus_ ? nullptr : tools_.rows.selected_row();
    std::string help;
    // A notice goes before all other help for as long as it shows.
    if (tools_.notice.showing()) {
        help = tools_.notice.message;
    } else if (tab_focus_) {
        help = kStripHelp;
    } else if (row) {
        help = row->help;
    }
    const auto lines = wrap_lines(help, ui.safe.w - 16, 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ui.text(ui.safe.x + 8, top + 4 + 11.0f * static_cast<float>(i), lines[i]);
    }
    // The touch layout has no line of key prompts.
    if (!layout_.touch) {
        ui.footer(footer_hint(row, tab_focus_, tools_.from_game));
    }
}

void SettingsScreen::draw_dialogs(App& app, Ui& ui) {
    // These come last in render so that they lie over the screen. The name box is drawn on top of
    // the others and is also the first to receive events.
    if (tools_.capture.active()) {
        tools_.capture.draw(app, ui);
    }
    if (tools_.question.is_open()) {
        tools_.question.draw(ui);
    }
    if (tools_.naming.is_open()) {
        tools_.naming.draw(ui);
    }
}

}  // namespace trov::settings
