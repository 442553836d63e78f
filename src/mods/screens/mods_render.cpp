// Drawing the mods screen: header, list, status area and the overlays.

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/ui/text_fit.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "mods/screens/mods_colors.h"
#include "mods/screens/mods_screen.h"

namespace trov {
namespace {

constexpr const char* kFooter =
    "{Cross}: on/off  {Square}: remove  {Start}: install .zip  {Select}: open folder  "
    "{Circle}: save textures  {R1}: PCSX2 pack  {L1}: new livery  {Triangle}: back";

std::string with_version(const std::string& name, const std::string& version) {
    return version.empty() ? name : name + " v" + version;
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

// Only one kind is counted, cars before wheels before textures: a mod with 2 cars and 5 textures
// shows "2 cars". With none of them the text is empty and `draw_row` gives its space to the name.
std::string count_text(const ModInfo& mod) {
    if (!mod.cars.empty()) {
        return counted(mod.cars.size(), " car", " cars");
    }
    if (!mod.wheels.empty()) {
        return counted(mod.wheels.size(), " wheel", " wheels");
    }
    const std::size_t textures = mod.textures.size() + mod.pcsx2_pictures.size();
    return textures == 0 ? std::string() : counted(textures, " texture", " textures");
}

// The most useful fact wins: that the mod is for other discs, then its description, then its
// author, and last its id, so that the line has something to fall back on.
std::string second_line(const ModInfo& mod) {
    if (!mod.for_this_disc) {
        return "Made for other discs: " + ModsScreen::discs_text(mod.discs);
    }
    if (!mod.description.empty()) {
        return mod.description;
    }
    return mod.author.empty() ? mod.id : "by " + mod.author;
}

// SDL clips to whole units, so the corner is cut down and the size rounded up: a box at 10.5 that
// is 100.2 wide clips from 10 with a width of 101. The clip stays on the renderer until the caller
// removes it.
void clip_to(Ui& ui, const UiRect& box) {
    const SDL_Rect clip{static_cast<int>(box.x), static_cast<int>(box.y),
                        static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h))};
    SDL_SetRenderClipRect(ui.renderer, &clip);
}

float button_width(const Ui& ui, std::string_view label) {
    return std::ceil(Ui::text_width(label)) + (ui.touch ? 20.0f : 16.0f);
}

}  // namespace

void ModsScreen::render(App& app, Ui& ui) {
    ui.clear();
    // The layout comes first because the drawing below reads the boxes and heights it sets.
    lay_out(ui);
    draw_header(ui);
    if (mods_.empty()) {
        // Boxes left from a frame that still had mods would otherwise stay behind with nothing
        // drawn in them.
        row_boxes_.clear();
        toggle_boxes_.clear();
        remove_box_ = {};
        draw_empty(ui);
    } else {
        draw_list(ui);
        // `draw_list` has to run first: it brings `selected_` into the range of the list, which
        // makes it a valid index here.
        render_details(app, ui, mods_[static_cast<std::size_t>(selected_)]);
    }
    draw_status(app, ui);
    if (!ui.touch) {
        ui.footer(kFooter);
    }
    if (install_job_) {
        draw_install_panel(ui);
    }
    // The box is emptied each frame and set again only while `draw_texture_panel` offers the Stop
    // button.
    stop_box_ = {};
    if (texture_job_) {
        draw_texture_panel(ui);
    }
    // The question is drawn last to lie over the panels, as the install job still exists while its
    // replacement question is open.
    if (question_.is_open()) {
        question_.draw(ui);
    }
}

void ModsScreen::lay_out(Ui& ui) {
    const UiRect& safe = ui.safe;
    const bool t = ui.touch;
    back_box_ = {safe.x + 6, safe.y + (t ? 3.0f : 2.0f), t ? 72.0f : 64.0f, t ? 24.0f : 16.0f};
    header_bottom_ = safe.y + (t ? 30.0f : 20.0f);
    // The status area takes 26 units and the button hints 16 more without touch: in a safe area
    // from 0 to 448 it starts at 448 - 16 - 26 = 406.
    footer_top_ = safe.y + safe.h - (t ? 0.0f : 16.0f) - 26;
    row_height_ = t ? 42.0f : 30.0f;
    const float middle = std::floor(safe.x + safe.w / 2);
    const float top = header_bottom_ + 5;
    const float height = footer_top_ - top - 5;
    // The list ends 3 units left of the middle and the details start 3 right of it, which leaves a
    // gap of 6 between them and a margin of 6 at either side.
    list_box_ = {safe.x + 6, top, middle - safe.x - 9, height};
    details_box_ = {middle + 3, top, safe.x + safe.w - 6 - (middle + 3), height};
    float right = safe.x + safe.w - 6;
    // Buttons are placed from the right edge leftwards, each as wide as its label needs, with 6
    // units between them. The order of the calls is therefore the order on screen from right to
    // left.
    const auto place = [&](UiRect& box, std::string_view label) {
        const float w = button_width(ui, label);
        box = {right - w, back_box_.y, w, back_box_.h};
        right -= w + 6;
    };
    place(folder_box_, "Open folder");
    place(install_box_, "Install from .zip");
    place(pack_box_, "PCSX2 pack");
    place(textures_box_, "Save textures");
    place(livery_box_, "New livery");
}

void ModsScreen::draw_header(Ui& ui) {
    ui.fill(0, 0, ui.width, header_bottom_, colors::kPanel);
    ui.fill(0, header_bottom_, ui.width, 1, colors::kOutline);
    ui.button(back_box_, "< Back", held(kBack));
    ui.text(back_box_.right() + 12, std::floor(back_box_.y + (back_box_.h - 8) / 2), "MODS",
            colors::kAccent);
    ui.button(folder_box_, "Open folder", held(kOpenFolder));
    ui.button(install_box_, "Install from .zip", held(kInstall), false, true);
    ui.button(pack_box_, "PCSX2 pack", held(kPcsx2Pack));
    ui.button(textures_box_, "Save textures", held(kSaveTextures));
    ui.button(livery_box_, "New livery", held(kNewLivery));
}

void ModsScreen::draw_list(Ui& ui) {
    const int count = static_cast<int>(mods_.size());
    // The list may have become shorter since the last frame, so the selection is pulled back to
    // the last row, or to 0.
    selected_ = std::clamp(selected_, 0, std::max(count - 1, 0));
    const float content = row_height_ * static_cast<float>(count);
    const float row_top = static_cast<float>(selected_) * row_height_;
    // The list scrolls just far enough to show the whole selected row. With rows of 30 in a box of
    // 100, row 5 spans 150 to 180, so a scroll of 0 becomes 180 - 100 = 80.
    if (follow_selection_) {
        if (scroll_ > row_top) {
            scroll_ = row_top;
        }
        if (row_top + row_height_ > scroll_ + list_box_.h) {
            scroll_ = row_top + row_height_ - list_box_.h;
        }
    }
    // This comes after following the selection, so that neither step leaves the list past its end.
    // A list shorter than its box always gets 0.
    scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, content - list_box_.h));
    // There is one box for each mod, so an index into them is also an index into `mods_`. Rows
    // that are not drawn keep an empty box.
    row_boxes_.assign(mods_.size(), {});
    toggle_boxes_.assign(mods_.size(), {});
    clip_to(ui, list_box_);
    for (int i = 0; i < count; ++i) {
        const float top = list_box_.y + static_cast<float>(i) * row_height_ - scroll_;
        // Rows that show only in part are drawn too, and the clip cuts them at the edges. The 4 is
        // the gap below each row, which `draw_row` leaves out of its height.
        if (top + row_height_ - 4 >= list_box_.y && top <= list_box_.bottom()) {
            draw_row(ui, i, top);
        }
    }
    // Null lifts the clip; otherwise the scrollbar and all that is drawn later would be cut to the
    // list as well.
    SDL_SetRenderClipRect(ui.renderer, nullptr);
    ui.scrollbar(list_box_, content, scroll_);
}

void ModsScreen::draw_row(Ui& ui, int index, float top) {
    const ModInfo& mod = mods_[static_cast<std::size_t>(index)];
    const bool t = ui.touch;
    const bool selected = index == selected_;
    // The row is 6 units narrower than the list, which leaves the right edge to the scrollbar.
    const UiRect row{list_box_.x, top, list_box_.w - 6, row_height_ - 4};
    row_boxes_[static_cast<std::size_t>(index)] = row;
    Color fill = selected ? mods_colors::kSelectedRow : mods_colors::kRow;
    // A held row takes its colour even when it is also the selected one, so the press stays
    // visible.
    if (held(kRow, index)) {
        fill = mods_colors::kHeldRow;
    }
    ui.fill_round(row.x, row.y, row.w, row.h, t ? 5.0f : 3.0f, fill);
    if (selected) {
        ui.fill_round(row.x, top + 3, 3, row_height_ - 10, 1.5f, colors::kAccent);
    }
    // The box for the toggle begins 4 units left of the pill and takes the full height of the row,
    // so it is easier to hit than the pill itself.
    toggle_boxes_[static_cast<std::size_t>(index)] = {row.x + 6, row.y, t ? 60.0f : 54.0f, row.h};
    const float centre = row.y + row.h / 2;
    // An enabled mod made for other discs still shows as off, since it has no effect on this one.
    const bool on = mod.enabled && mod.for_this_disc;
    ui.toggle_pill(row.x + 10, centre, on);
    const std::string count = count_text(mod);
    const float count_right = row.x + row.w - 8;
    if (!count.empty()) {
        ui.text_right(count_right, std::floor(centre - 10), count, colors::kDim);
    }
    // Without touch the text starts 10 + 46 + 10 = 66 units from the row's left edge, clear of the
    // pill.
    const float x = row.x + 10 + (t ? 52.0f : 46.0f) + 10;
    float room = row.right() - 8 - x;
    // Only the name shares its line with the count, so only the name gives up that width and a gap
    // of 10. The second line below uses the full width.
    if (!count.empty()) {
        room -= Ui::text_width(count) + 10;
    }
    const Color name_colour = selected ? colors::kAccent : on ? colors::kText : colors::kDim;
    ui.text(x, std::floor(centre - 10), Ui::clip(with_version(mod.name, mod.version), room),
            name_colour);
    ui.text(x, std::floor(centre + 2), Ui::clip(second_line(mod), row.right() - 8 - x),
            colors::kDim);
}

void ModsScreen::draw_empty(Ui& ui) {
    // With no mod to describe, one panel spans the space of both the list and the details.
    const float x = list_box_.x;
    const float w = details_box_.right() - x;
    ui.fill_round(x, list_box_.y, w, list_box_.h, 5, mods_colors::kPane);
    float y = std::floor(list_box_.y + list_box_.h / 2 - 30);
    ui.text_center_in(x, w, y, "No mods installed yet.", colors::kText);
    y += 18;
    for (const std::string& line : Ui::wrap(
             "Install one from a .zip file, or copy mod folders into the mods folder.", w - 24)) {
        ui.text_center_in(x, w, y, line, colors::kDim);
        y += 11;
    }
    ui.text_center_in(x, w, y + 6, "A mod is a folder with a mod.ini; see the modding guide.",
                      colors::kDim);
}

void ModsScreen::draw_status(App& app, Ui& ui) {
    const UiRect& safe = ui.safe;
    ui.fill(0, footer_top_, ui.width, ui.height - footer_top_, mods_colors::kStatus);
    ui.fill(0, footer_top_, ui.width, 1, colors::kOutline);
    const float width = safe.w - 16;
    std::string text = status_;
    if (text.empty()) {
        const std::string lead = "Mods folder: ";
        // The folder's path is shortened to what the lead leaves of one line, so the lead itself
        // stays readable.
        text = lead + Ui::elide(app.mods_dir(), width - Ui::text_width(lead));
    }
    // Two lines are what the area holds: they start at 5 and 16, and the second, 8 high, ends at
    // 24 of the 26 units.
    const std::vector<std::string>& lines = status_lines_.fit(text, width, 2);
    // The colour goes by `status_` and not by `text`, which has been filled with the folder line
    // by now if there was no status.
    const Color colour = status_.empty() ? colors::kDim
                         : status_error_ ? colors::kBad
                                         : colors::kGood;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ui.text(safe.x + 8, footer_top_ + 5 + 11 * static_cast<float>(i), lines[i], colour);
    }
}

void ModsScreen::draw_install_panel(Ui& ui) {
    const UiRect& safe = ui.safe;
    const float w = std::min(safe.w - 40, 380.0f);
    const float x = std::floor(safe.x + (safe.w - w) / 2);
    const float y = std::floor(safe.y + (safe.h - 62) / 2);
    ui.fill_round(x, y, w, 62, 6, colors::kPanel);
    ui.frame_round(x, y, w, 62, 6, 1, colors::kOutline);
    const InstallJob::State state = install_job_->current();
    // `planned` still counts as reading, because nothing is unpacked until `follow_install` or the
    // player's answer starts the install.
    const bool reading = state == InstallJob::reading || state == InstallJob::planned;
    const std::string title = (reading ? "Reading " : "Installing ") + archive_name_ + "...";
    ui.text(x + 14, y + 12, Ui::clip(title, w - 28), colors::kText);
    if (reading) {
        ui.text(x + 14, y + 32, "Looking for mods in the archive", colors::kDim);
        return;
    }
    // The worker keeps counting while this is drawn, so the value is taken once and the bar and
    // the percentage agree.
    const double fraction = install_job_->fraction();
    ui.bar(x + 14, y + 32, w - 70, 8, static_cast<float>(fraction), colors::kAccent);
    // The cast cuts the decimals off, so 0.996 shows as 99% and 100% does not appear early.
    ui.text_right(x + w - 14, y + 31, strprintf("%d%%", static_cast<int>(fraction * 100)),
                  colors::kDim);
}

void ModsScreen::draw_texture_panel(Ui& ui) {
    const UiRect& safe = ui.safe;
    const bool t = ui.touch;
    const float w = std::min(safe.w - 40, 380.0f);
    const float h = t ? 86.0f : 72.0f;
    const float x = std::floor(safe.x + (safe.w - w) / 2);
    const float y = std::floor(safe.y + (safe.h - h) / 2);
    ui.fill_round(x, y, w, h, 6, colors::kPanel);
    ui.frame_round(x, y, w, h, 6, 1, colors::kOutline);
    ui.text(x + 14, y + 12, "Saving the disc's textures...", colors::kText);
    const float progress = texture_job_->progress();
    ui.bar(x + 14, y + 32, w - 70, 8, progress, colors::kAccent);
    ui.text_right(x + w - 14, y + 31, strprintf("%d%%", static_cast<int>(progress * 100)),
                  colors::kDim);
    const float bw = t ? 80.0f : 64.0f;
    const float bh = t ? 24.0f : 16.0f;
    const UiRect stop{x + w - 14 - bw, y + h - bh - 8, bw, bh};
    const float text_y = stop.y + std::floor((bh - 8) / 2);
    // Once stopping, the panel returns before `stop_box_` is set, so the box stays empty as
    // `render` left it and no second stop is offered.
    if (texture_job_->stopping()) {
        ui.text(x + 14, text_y, "Stopping...", colors::kDim);
        return;
    }
    if (!t) {
        ui.text(x + 14, text_y, "{Triangle}: stop", colors::kDim);
    }
    // The box is stored only here, in the same frame that draws the button.
    stop_box_ = stop;
    ui.button(stop_box_, "Stop", held(kStop));
}

}  // namespace trov
