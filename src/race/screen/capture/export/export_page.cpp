/*
 * Runs the settings page of the video export, from opening to drawing. Each update handles the
 * pointer first, then the song keys, then the menu buttons, and gathers what the screen must do in
 * one ExportPageStep; the page itself neither saves nor starts anything. Taps and buttons both
 * change settings through step_row, so they follow the same rules. Drawing and hit testing share
 * export_page_box and the row height, so the two must change together.
 */
#include "race/screen/capture/export/export_page.h"

#include <algorithm>
#include <cmath>

#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "pad/pad_state.h"

namespace trov::race_screen {
namespace {

constexpr float kBoxWidth = 300;
constexpr float kRowHeight = 17;
constexpr const char* kMp4Missing = "MP4 is only on Windows, Android and Mac for now: PNG frames";

bool pressed(const MenuInput& menu, PadButton button) {
    return menu.was_pressed(button);
}

}  // namespace

// The top is half the height of 251 above the middle, but at least 10 from the canvas edge: a
// canvas 360 high gives 180 - 125.5 = 54.5.
UiRect export_page_box(float canvas_width, float canvas_height) {
    return {canvas_width / 2 - kBoxWidth / 2, std::max(canvas_height / 2 - 125.5f, 10.0f),
            kBoxWidth, 251};
}

void ExportPage::open(const IniDocument& config) {
    // Only the first opening reads the configuration, so choices made on the page stay in memory
    // when it is closed and opened again.
    if (!loaded_) {
        loaded_ = true;
        settings = ExportSettings::read(config);
    }
    // Clears any hold left from the last visit, and the page then starts on RECORD.
    song_hold_ = {};
    row = static_cast<int>(ExportRow::record);
    open_ = true;
}

void ExportPage::step_row(int at, int delta, bool mp4_available, ExportPageStep& step) {
    const auto chosen = static_cast<ExportRow>(at);
    // Without MP4 the output row can't change, so the player is told why instead of seeing nothing
    // happen.
    if (chosen == ExportRow::output && !mp4_available) {
        step.toast = kMp4Missing;
        return;
    }
    // The step is marked for saving only when a value really changed; pressing on at the end of a
    // list saves nothing.
    if (settings.step(chosen, delta, mp4_available)) {
        step.save_settings = true;
    }
}

// Returns true when the page closed or the export starts, which makes update skip the buttons for
// this frame. Actions left in the list after that are dropped.
bool ExportPage::pointer(const ExportPageInput& input, ExportPageStep& step) {
    using Kind = PointerInput::Action::Kind;
    const UiRect box = export_page_box(input.canvas_width, input.canvas_height);
    for (const PointerInput::Action& action : input.pointer) {
        if (action.kind == Kind::back) {
            open_ = false;
            return true;
        }
        const bool tap = action.kind == Kind::tap;
        // The song box is tested before the rows, so a tap on it never reaches a row beneath. Its
        // left half goes back a song and its right half forward.
        if (tap && input.song_box && input.song_box->contains(action.x, action.y)) {
            const UiRect& song = *input.song_box;
            step.song_step += action.x < song.x + song.w / 2 ? -1 : 1;
            continue;
        }
        if (!tap && action.kind != Kind::hover) {
            continue;
        }
        // The rows start 27 below the top, matching the highlight that draw puts 3 above each text
        // line at 30. A point 50 below the top gives (50 - 27) / 17 = 1.35, so row 1. Rounding
        // down matters above the list, where a plain cast would turn -0.5 into row 0.
        const int at = static_cast<int>(std::floor((action.y - (box.y + 27)) / kRowHeight));
        if (action.x < box.x || action.x >= box.x + kBoxWidth || at < 0 || at >= kExportRows) {
            continue;
        }
        // Hovering moves the selection too, so the buttons carry on from the row under the
        // pointer.
        row = at;
        if (!tap) {
            continue;
        }
        if (at == static_cast<int>(ExportRow::back)) {
            open_ = false;
            return true;
        }
        if (at == static_cast<int>(ExportRow::record)) {
            step.start = true;
            return true;
        }
        // The values begin 110 from the left edge, and 205 splits that column: a tap left of it
        // steps back, a tap right of it steps forward.
        step_row(at, action.x < box.x + 205 ? -1 : 1, input.mp4_available, step);
    }
    return false;
}

ExportPageStep ExportPage::update(const ExportPageInput& input) {
    ExportPageStep step;
    if (pointer(input, step) || !open_) {
        return step;
    }
    const MenuInput& menu = input.menu;
    // R1 wins when both shoulder buttons go down in one frame. A fresh press also counts as held,
    // ahead of the pad's own state.
    const int skip_now = pressed(menu, PadButton::R1) ? 1 : pressed(menu, PadButton::L1) ? -1 : 0;
    const int skip_held = skip_now != 0                   ? skip_now
                          : input.pad.held(PadButton::R1) ? 1
                          : input.pad.held(PadButton::L1) ? -1
                                                          : 0;
    step.song_step += song_hold_.update(skip_now, skip_held, input.dt);
    if (pressed(menu, PadButton::Circle) || pressed(menu, PadButton::Triangle) ||
        pressed(menu, PadButton::Select)) {
        open_ = false;
        return step;
    }
    if (const int down = menu.vertical(); down != 0) {
        // Moving up adds 10 rather than subtracting 1, which keeps the remainder from going
        // negative: from row 0 it gives 10 % 11 = 10, the last row.
        row = (row + (down < 0 ? kExportRows - 1 : 1)) % kExportRows;
    }
    if (const int across = menu.horizontal(); across != 0) {
        step_row(row, across, input.mp4_available, step);
    }
    if (pressed(menu, PadButton::Cross) || pressed(menu, PadButton::Start)) {
        if (row == static_cast<int>(ExportRow::record)) {
            step.start = true;
        } else if (row == static_cast<int>(ExportRow::back)) {
            open_ = false;
        } else {
            // Confirming on a setting steps it forward, as pressing right does.
            step_row(row, 1, input.mp4_available, step);
        }
    }
    return step;
}

void ExportPage::draw(Ui& ui, const std::string& summary, bool mp4_available) const {
    const UiRect box = export_page_box(ui.width, ui.height);
    const float left = box.x;
    const float top = box.y;
    ui.fill(left, top, box.w, box.h, {0, 0, 0, 190});
    ui.text(left + 10, top + 8, "VIDEO EXPORT", colors::kAccent);
    const int selected = open_ ? row : 0;
    for (int i = 0; i < kExportRows; ++i) {
        const float y = top + 30 + kRowHeight * static_cast<float>(i);
        if (i == selected) {
            ui.fill(left + 4, y - 3, 292, 15, colors::kHover);
        }
        const auto shown = static_cast<ExportRow>(i);
        if (shown == ExportRow::record || shown == ExportRow::back) {
            const char* name = export_row_name(shown);
            ui.text(left + 150 - Ui::text_width(name) / 2, y, name,
                    shown == ExportRow::record ? colors::kAccent : colors::kText);
            continue;
        }
        ui.text(left + 10, y, export_row_name(shown), colors::kText);
        ui.text(left + 110, y, "< " + settings.value(shown, mp4_available) + " >", colors::kText);
    }
    ui.text(left + 10, top + 221, summary, colors::kText);
    ui.text(left + 10, top + 235, "{Cross} choose   {Circle} back", colors::kText);
}

}  // namespace trov::race_screen
