/*
 * Draws the closing texts of a solo run: a rank and a flickering label when the run took a record
 * place, and below them a row with its lap time or top speed. draw depends on nothing but its
 * arguments, and record_label decides whether there is a place to show. Texts go through
 * `shadowed`, which hands them to the overlay text drawing on the 640 by 448 page.
 */
#include "race/menus/overlays/time_trial_overlay.h"

#include <string>

#include "game/results/menu_time.h"
#include "race/menus/overlays/machine_test.h"
#include "race/menus/overlays/overlay_text.h"

namespace trov::race {
namespace {

using overlay::TextSpec;

// One entry for each place that record_label accepts, 0 to 11; the two ranges must change
// together.
constexpr const char* kRank[] = {"1st", "2nd", "3rd", "4th",  "5th",  "6th",
                                 "7th", "8th", "9th", "10th", "11th", "12th"};
constexpr Color kOrange = {208, 128, 24, 255};
constexpr Color kLightGrey = {208, 208, 208, 255};
constexpr Color kDarkOrange = {204, 102, 0, 255};
constexpr double kShowsFrom = 5;

/// Each text goes over a black shadow two units right and down.
void shadowed(text::GameFonts& fonts, const SDL_FRect& canvas, const std::string& words,
              TextSpec spec) {
    TextSpec shadow = spec;
    shadow.x += 2;
    shadow.y += 2;
    shadow.colour = {0, 0, 0, 255};
    overlay::draw_text(fonts, canvas, words, shadow);
    overlay::draw_text(fonts, canvas, words, spec);
}

/// What the record is, and after it its value, larger and ending at `value_x`.
void record_row(text::GameFonts& fonts, const SDL_FRect& canvas, const char* name, float name_x,
                const std::string& value, float value_x) {
    shadowed(fonts, canvas, name, {.x = name_x, .y = 270, .font = "sw_16#1", .colour = kOrange});
    // Both texts hang by their tops, so the larger value starts 4 units higher than the name.
    shadowed(fonts, canvas, value,
             {.x = value_x,
              .y = 266,
              .font = "sw_20#1",
              .sx = 1.3f,
              .sy = 1.3f,
              .colour = kOrange,
              .align = text::HAlign::right});
}

}  // namespace

const char* TimeTrialOverlay::record_label(int place, bool speed) {
    if (place < 0 || place > 11) {
        return nullptr;
    }
    if (place == 0) {
        return "NEW RECORD";
    }
    return speed ? "RECORD SPEED" : "RECORD TIME";
}

void TimeTrialOverlay::draw(SDL_Renderer* renderer, text::GameFonts& fonts, double t,
                            const Data& data, const SDL_FRect& canvas) const {
    (void)renderer;
    if (t < kShowsFrom) {
        return;
    }
    // A null label means the place is out of range, so this test also guards the lookup in kRank.
    if (const char* label = record_label(data.place, data.speed)) {
        shadowed(
            fonts, canvas, kRank[data.place],
            {.x = 320, .y = 150, .font = "rank", .colour = kOrange, .align = text::HAlign::centre});
        // The parity of the sixtieth of a second picks the colour: t = 5.0 is number 300, light
        // grey, and t = 5.02 is number 301, dark orange.
        const bool even = static_cast<long long>(60 * t) % 2 == 0;
        shadowed(fonts, canvas, label,
                 {.x = 320,
                  .y = 200,
                  .font = "sw_20",
                  .colour = even ? kLightGrey : kDarkOrange,
                  .align = text::HAlign::centre});
    }
    // This row appears with or without a record place. The name starts and the value ends equally
    // far from the middle of the page: 160 and 480, or 200 and 440, around 320.
    if (data.speed) {
        record_row(fonts, canvas, "Max Speed", 160, record_speed_text(data.value, data.mph), 480);
    } else {
        record_row(fonts, canvas, "Lap", 200, menu_time_text(data.value), 440);
    }
}

}  // namespace trov::race
