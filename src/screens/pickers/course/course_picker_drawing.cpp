/*
 * Draws the course chooser from back to front: the course's still, darkening gradients, header,
 * course details, icon strip and footer. Every render also clears and rebuilds the list of click
 * targets that the input code searches on the next update. The fade and pulse follow counters that
 * update advances, whereas the strip's glide advances here, once per drawing. Where a picture
 * isn't available, a gradient, text or a plain tile takes its place.
 */
#include <SDL3/SDL_render.h>

#include <algorithm>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "screens/pickers/course/course_picker.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_gradient.h"

namespace trov {
namespace {

constexpr Color kAmber = colors::kAccent;
constexpr Color kWhite = colors::kText;
constexpr Color kGrey = colors::kDim;
constexpr Color kWarning = colors::kBad;
constexpr Color kHover = colors::kOutline;
constexpr Color kEmptyIcon = colors::kSubdued;

constexpr int kBands = 24;
constexpr int kFadeFrames = 12;
constexpr float kSlide = 24;
constexpr float kCellStep = 59;
constexpr float kCellWidth = 55;
constexpr float kStripLeft = 20;
constexpr float kStripRight = 620;
// The share of the remaining distance the strip covers per drawing: 59 units off becomes 41.3,
// then 28.9.
constexpr float kStripFollow = 0.3f;

// Clamped before the cast, since converting a float outside the range of uint8_t is undefined
// behaviour.
Color black(float alpha) {
    return {0, 0, 0, static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 255.0f))};
}

Color with_alpha(Color colour, float alpha) {
    return colour.with_alpha(static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
}

}  // namespace

void CoursePicker::render(App& app, Ui& ui, PickerArt& art) {
    hits_.clear();
    ui.clear();
    // This return protects the methods below, which read the current course without checking that
    // there is one. The back button is still registered, so the pointer can leave an empty list.
    if (count() == 0) {
        draw_empty(ui);
        return;
    }
    // Runs from 0 to 1 over the twelve updates after a selection: a counter of 6 gives 0.5. The
    // 100 set by open is clamped to 1, so the first course appears complete.
    const float t = std::clamp(static_cast<float>(fade_) / kFadeFrames, 0.0f, 1.0f);
    draw_stills(app, ui, art, t);
    fill_gradient(ui, 0, 20, 640, 90, black(150), black(0), kBands);
    fill_gradient(ui, 0, 200, 640, 70, black(0), black(170), kBands);
    ui.header("COURSE SELECT", title);
    draw_course(app, ui, art, t);
    draw_strip(app, ui, art);
    footer_actions(ui, "{Left/Right}: course ({L1}/{R1}: x10)",
                   {{"{Cross}: choose", choose_action}, {back_label, back_action}}, hits_,
                   footer_button, pointer);
}

void CoursePicker::draw_empty(Ui& ui) {
    ui.header("COURSE SELECT", "");
    ui.text_center(150, "No courses", kWarning);
    footer_actions(ui, "", {{"{Triangle}: back", back_action}}, hits_, footer_button, pointer);
}

void CoursePicker::draw_stills(App& app, Ui& ui, PickerArt& art, float t) {
    const SDL_FRect canvas{0, 0, 640, 360};
    // The previous still stays at full opacity beneath while the new one fades in over it; fading
    // both would let the background show through halfway. After open there is no previous course,
    // which -1 marks.
    if (previous_ >= 0 && previous_ < count() && t < 1) {
        art.course_still(app, (*courses_)[previous_].id, canvas, true, 1);
    }
    if (!art.course_still(app, (*courses_)[index].id, canvas, true, t)) {
        fill_gradient(ui, 0, 0, 640, 360, with_alpha(colors::kBackdropTop, t * 255),
                      with_alpha(colors::kBackdropBottom, t * 255), kBands);
    }
}

void CoursePicker::draw_course(App& app, Ui& ui, PickerArt& art, float t) {
    const LobbyCourse& course = (*courses_)[index];
    // The logo slides in from the left and the map from the right. At t = 0.5 the offset is 12,
    // which puts the logo at x 2 and the map's panel at 468.
    const float s = (1 - t) * kSlide;
    if (!art.course_logo(app, course.id, {14 - s, 26, 240, 80}, t)) {
        ui.text_big(20 - s, 44, Ui::clip(course.name, 400), 3, kWhite);
    }
    ui.fill_round(456 + s, 28, 168, 126, 6, black(t * 140));
    if (!art.course_map(app, course.id, {462 + s, 34, 156, 114}, t)) {
        ui.text_center_in(456 + s, 168, 87, "no map", kGrey);
    }
    ui.fill_round(14, 214, 380, 40, 6, black(t * 150));
    ui.text(24, 222, Ui::clip(course.name, 360), with_alpha(kWhite, t * 255));
    // The host may open the picker without a length function, and calling an empty std::function
    // throws.
    const unsigned metres = length_ ? length_(course.id) : 0;
    ui.text(24, 238, course_length_line(course.id, metres), kGrey);
}

void CoursePicker::draw_strip(App& app, Ui& ui, PickerArt& art) {
    strip_x_ += (strip_target() - strip_x_) * kStripFollow;
    ui.fill(0, 261, 640, 52, black(150));
    const SDL_Rect clip{20, 262, 600, 50};
    // Cells that are partly outside the strip are cut at 20 and 620. The clip has to be lifted
    // before the arrows are drawn, because they stand outside it.
    SDL_SetRenderClipRect(ui.renderer, &clip);
    for (int i = 0; i < count(); ++i) {
        const float x = strip_x_ + kCellStep * static_cast<float>(i);
        // Cells wholly outside the strip are skipped, so they neither ask for an icon nor register
        // a target.
        if (x <= kStripRight && x + kCellWidth >= kStripLeft) {
            draw_cell(app, ui, art, i, x);
        }
    }
    SDL_SetRenderClipRect(ui.renderer, nullptr);
    // An arrow is drawn and clickable only if there is a course on its side. Its value is the step
    // that tap adds to the index.
    if (index > 0) {
        ui.text(6, 283, "<", kAmber);
        hits_.add({0, 262, 20, 50}, strip_arrow, -1);
    }
    if (index + 1 < count()) {
        ui.text_right(634, 283, ">", kAmber);
        hits_.add({620, 262, 20, 50}, strip_arrow, 1);
    }
}

void CoursePicker::draw_cell(App& app, Ui& ui, PickerArt& art, int course, float x) {
    const LobbyCourse& entry = (*courses_)[course];
    const bool current = course == index;
    if (!art.course_icon(app, entry.id, {x, 266, kCellWidth, 42}, current ? 1.0f : 0.7f)) {
        ui.fill_round(x, 266, kCellWidth, 42, 3, kEmptyIcon);
        const std::vector<std::string> lines = Ui::wrap(entry.name, 51);
        // Three lines at 12 units apart are what the 42-unit tile has room for; the rest of a long
        // name is dropped.
        for (std::size_t k = 0; k < lines.size() && k < 3; ++k) {
            ui.text_center_in(x, kCellWidth, 270 + 12 * static_cast<float>(k), lines[k],
                              current ? kAmber : kGrey);
        }
    }
    // The click target is cut to the visible strip, as the clip affects only the drawing. A cell
    // at x -10 ends at 45, so its target runs from 20 to 45 and doesn't reach under the left
    // arrow.
    const float left = std::max(x, kStripLeft);
    const UiRect cell{left, 264, std::min(x + kCellWidth, kStripRight) - left, 46};
    if (current) {
        ui.frame_round(x - 2, 264, 59, 46, 3, 1, kAmber);
        // The white flash fades from alpha 70 at frame 0 through 35 at frame 6 to 5 at frame 11,
        // then starts again. Selecting a course resets the counter, so the new cell begins at its
        // brightest.
        const float flash = (0.5f - static_cast<float>(frames_ % 12) / 24) * 140;
        ui.fill(x, 266, kCellWidth, 42, with_alpha(colors::kWhite, std::trunc(flash)));
    } else if (hovering(pointer, cell)) {
        ui.frame_round(x - 2, 264, 59, 46, 3, 1, kHover);
    }
    hits_.add(cell, course_cell, course);
}

}  // namespace trov
