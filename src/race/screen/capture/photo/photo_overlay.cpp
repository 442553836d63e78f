// Photo mode's overlay: the composition grid, the frame brackets and the crosshair, the camera
// menu, the progress of the samples and the legend. None of it goes into the saved picture.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL3/SDL_render.h>

#include "app/ui/ui.h"
#include "core/maths/numeric.h"
#include "race/screen/capture/photo/photo_overlay.h"

#include "race/screen/capture/photo/photo_mode.h"

namespace trov::race_screen {
namespace {

// Draws photo mode's guides, camera menu, progress bar and legend from the state of a PhotoMode,
// which it reads and never changes. PhotoOverlay::draw is the entry: it picks the frame, then
// calls the guide, menu and legend steps, whose order sets what lies on top. The helpers build
// every guide from thick_line quads sent straight to the SDL renderer, while boxes and text go
// through Ui. text_ and values_ are scratch buffers kept between frames, overwritten before each
// use.
constexpr float kGuideWidth = 1.2f;

Color with_alpha(Color color, float alpha) {
    // Clamped before the cast, since converting a float outside a byte's range is undefined.
    color.a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 255.0f));
    return color;
}

/// A segment drawn as a quad of `width` centred on it.
void thick_line(SDL_Renderer* renderer, float x0, float y0, float x1, float y1, float width,
                Color color) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float size = std::sqrt(dx * dx + dy * dy);
    // A segment with no length has no direction, and dividing by its size would give unusable
    // corners.
    if (size < 0.0001f || !renderer) {
        return;
    }
    // The normal at half the width: a line from (0, 0) to (10, 0) of width 1.2 gets (0, 0.6), so
    // its corners lie at y = 0.6 and -0.6.
    const float nx = -dy / size * width / 2;
    const float ny = dx / size * width / 2;
    const SDL_FColor tint{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    const SDL_Vertex corners[4] = {{{x0 + nx, y0 + ny}, tint, {0, 0}},
                                   {{x0 - nx, y0 - ny}, tint, {0, 0}},
                                   {{x1 + nx, y1 + ny}, tint, {0, 0}},
                                   {{x1 - nx, y1 - ny}, tint, {0, 0}}};
    // Two triangles sharing the edge between corners 1 and 2. Corners are listed in pairs per end,
    // so going round them in plain order would cross over.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer, nullptr, corners, 4, kOrder, 6);
}

/// A corner bracket at (x, y) whose arms run `length` along (dx, 0) and (0, dy), rounded by
/// `radius`.
void bracket(SDL_Renderer* renderer, Color color, float x, float y, float dx, float dy,
             float length, float radius) {
    // dx and dy are signs that point the arms away from the corner. Both arms start where the
    // rounding ends: with the corner at (100, 50), signs 1 and 1, length 40 and radius 14, the
    // horizontal one runs from (114, 50) to (140, 50).
    thick_line(renderer, x + dx * radius, y, x + dx * length, y, kGuideWidth, color);
    thick_line(renderer, x, y + dy * radius, x, y + dy * length, kGuideWidth, color);
    const float cx = x + dx * radius;
    const float cy = y + dy * radius;
    float px = x + dx * radius;
    float py = y;
    // Six chords of 15 degrees make the quarter circle, from the start of the horizontal arm at
    // angle 0 to the start of the vertical arm at 90. In the example above they end at (100, 64).
    for (int step = 1; step <= 6; ++step) {
        const float angle = static_cast<float>(step) * 15 * kPi / 180;
        const float qx = cx - dx * radius * std::sin(angle);
        const float qy = cy - dy * radius * std::cos(angle);
        thick_line(renderer, px, py, qx, qy, kGuideWidth, color);
        px = qx;
        py = qy;
    }
}

// A ring of 32 chords with a small cross inside; the arms reach 4.5 of the radius of 10, leaving a
// gap between them and the ring.
void crosshair(SDL_Renderer* renderer, float cx, float cy, Color color) {
    constexpr int kSegments = 32;
    constexpr float kRadius = 10;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / kSegments;
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
        thick_line(renderer, cx + kRadius * std::cos(a0), cy + kRadius * std::sin(a0),
                   cx + kRadius * std::cos(a1), cy + kRadius * std::sin(a1), kGuideWidth, color);
    }
    constexpr float kArm = 4.5f;
    thick_line(renderer, cx - kArm, cy, cx + kArm, cy, kGuideWidth, color);
    thick_line(renderer, cx, cy - kArm, cx, cy + kArm, kGuideWidth, color);
}

void hint_box(Ui& ui, float width, float height, const std::string& text) {
    // The 16 is 8 of padding on either side. On a canvas 640 wide, text 100 wide gives u = 116:
    // the box spans 516 to 632 and the text starts at 524.
    const float u = std::ceil(Ui::text_width(text)) + 16;
    ui.fill(width - u - 8, height - 26, u, 18, colors::kVeil);
    ui.text(width - u, height - 21, text, colors::kText);
}

}  // namespace

void PhotoOverlay::draw(Ui& ui, const PhotoOverlayFacts& facts, const PhotoMode& photo) {
    if (!photo.open()) {
        return;
    }
    // Without a frame of its own width the guides fill the whole canvas.
    const UiRect frame = facts.frame.w > 0 ? facts.frame : UiRect{0, 0, facts.width, facts.height};
    draw_guides(ui, facts, photo, frame);
    // With the touch legend in use this panel stays away; PhotoMode::update hands the same values
    // to the touch controls.
    if (photo.menu_open() && !facts.touch_legend) {
        draw_menu(ui, facts, photo);
    }
    constexpr int kSamples = PhotoMode::kSamples;
    const bool accumulating = photo.steady() && facts.samples < kSamples;
    if (accumulating) {
        // The bar grows with the samples: 16 of 64 on a canvas 640 wide fills 160. It goes once
        // all are in or the camera moves.
        ui.fill(0, facts.height - 3, facts.width * static_cast<float>(facts.samples) / kSamples, 3,
                colors::kAccent);
    }
    draw_legend(ui, facts, photo, accumulating);
}

void PhotoOverlay::draw_guides(Ui& ui, const PhotoOverlayFacts& facts, const PhotoMode& photo,
                               const UiRect& frame) const {
    const bool finished = photo.steady() && facts.samples > PhotoMode::kSamples - 1;
    const double flash = photo.lens_focus().flash();
    float k = 1;
    if (facts.touch_legend) {
        // On touch the guides follow the controls' fade, but a focus flash brings them to full
        // strength so that its blinks are seen even after the controls have faded out.
        k = std::max(facts.touch_fade, flash > 0 ? 1.0f : 0.0f);
        if (k <= 0) {
            return;
        }
    } else if (finished && flash <= 0) {
        // A finished photo is shown clean.
        return;
    }
    SDL_Renderer* renderer = ui.renderer;
    const auto [x, y, w, h] = frame;
    if (photo.grid() != race::PhotoGrid::off) {
        const Color line = with_alpha({240, 241, 246, 255}, std::floor(k * 150));
        // Grid lines come as fractions of the frame, x and y for each end, and are scaled to it
        // below. The bound on the height avoids dividing by zero.
        for (const race::GridLine& g :
             race::photo_grid_lines(photo.grid(), w / std::max(h, 1.0f))) {
            thick_line(renderer, x + g[0] * w, y + g[1] * h, x + g[2] * w, y + g[3] * h, 0.6f,
                       line);
        }
    }
    // Three red blinks after focusing.
    const bool blink = flash > 0 && std::fmod(0.6 - flash, 0.2) < 0.1;
    const Color guide = blink ? with_alpha({235, 40, 40, 255}, std::floor(k * 255))
                              : with_alpha({240, 242, 246, 255}, std::floor(k * 230));
    const float length = std::min(w, h) * 0.22f;
    const float radius = length * 0.35f;
    // The corners sit at the quarter points and the signs turn the arms towards the middle. In a
    // 640 by 360 frame the length is 79.2, so the top left bracket reaches down from 90 to 169.2
    // and the lower one up from 270 to 190.8, without meeting.
    bracket(renderer, guide, x + w / 4, y + h / 4, 1, 1, length, radius);
    bracket(renderer, guide, x + 3 * w / 4, y + h / 4, -1, 1, length, radius);
    bracket(renderer, guide, x + w / 4, y + 3 * h / 4, 1, -1, length, radius);
    bracket(renderer, guide, x + 3 * w / 4, y + 3 * h / 4, -1, -1, length, radius);
    crosshair(renderer, x + w / 2, y + h / 2, guide);
}

void PhotoOverlay::draw_menu(Ui& ui, const PhotoOverlayFacts& facts, const PhotoMode& photo) {
    // These names must keep the order of the values from fill_menu_values and of the steps in
    // PhotoMode::step_rows, as a row is matched by its index alone.
    static constexpr const char* kNames[6] = {"Camera", "Shutter",     "Aperture",
                                              "Aspect", "Orientation", "Grid"};
    const float p = facts.width / 2 - 120;
    ui.fill(p, 14, 240, 134, colors::kDarkVeil);
    ui.text(p + 8, 20, "CAMERA MENU   ({Select} hides)", colors::kAccent);
    photo.fill_menu_values(values_);
    const std::vector<std::string>& values = values_;
    for (int j = 0; j < 6; ++j) {
        // Rows are 18 apart, so the last one is at 128 and its highlight ends at 140, inside the
        // panel that ends at 148.
        const float y = 38 + 18 * static_cast<float>(j);
        if (j == photo.menu_row()) {
            ui.fill(p + 4, y - 3, 232, 15, colors::kHover);
        }
        ui.text(p + 8, y, kNames[j], colors::kText);
        ui.text(p + 72, y, "< " + values[static_cast<std::size_t>(j)] + " >", colors::kText);
    }
}

// Shows one of three things: the full legend, else the progress line while samples come in, else a
// short hint. Each of the first two returns, so they never overlap at the bottom edge.
void PhotoOverlay::draw_legend(Ui& ui, const PhotoOverlayFacts& facts, const PhotoMode& photo,
                               bool accumulating) {
    const float width = facts.width;
    const float height = facts.height;
    if (photo.legend_shown(facts.samples)) {
        const UiRect& frame = facts.frame;
        // A ratio of 0 stands for no frame, which also keeps an empty height out of the division.
        const float ratio = frame.w > 0 && frame.h > 0 ? frame.w / frame.h : 0;
        std::string& title = text_;
        title = "PHOTO MODE   ";
        photo.append_status(ratio, title);
        const char* first = facts.touch_legend
                                ? "Stick move   Drag aim   Pinch zoom   Hold crosshair focus"
                                : "{LStick} move ({L3} fast)   {RStick} turn   {L2}/{R2} height   "
                                  "{L1}/{R1} zoom   {Triangle}+{L1}/{R1} roll";
        const char* second =
            facts.touch_legend
                ? "UP/DOWN height   ROLL   MENU camera, shutter   SAVE   BACK"
                : "Hold {Square} focus   {Select} camera menu   {Cross} save   {Circle} back   "
                  "{Start} hide this";
        // The box is as wide as the longest of its three lines, because the status in the title
        // changes length with the settings.
        const float widest =
            std::max({Ui::text_width(title), Ui::text_width(first), Ui::text_width(second)});
        const float v = std::ceil(widest) + 16;
        const float x = width / 2 - v / 2;
        const float y = height - 60;
        ui.fill(x, y, v, 54, colors::kDarkVeil);
        ui.text(x + 8, y + 5, title, colors::kAccent);
        ui.text(x + 8, y + 23, first, colors::kText);
        ui.text(x + 8, y + 41, second, colors::kText);
        return;
    }
    if (accumulating) {
        std::string& text = text_;
        const race::PhotoMode follow = photo.follow_mode();
        text = follow == race::PhotoMode::panning        ? "Panning with the car"
               : follow == race::PhotoMode::fixed_to_car ? "Fixed to the car"
                                                         : "Still camera";
        // The distance is named only when a focus has been set; snprintf cuts the text at the
        // buffer's size rather than running past it.
        if (const std::optional<float> focus = photo.lens_focus().distance()) {
            char number[32];
            std::snprintf(number, sizeof number, ", focus %.1f m", double{*focus});
            text += number;
        }
        const float r = std::ceil(Ui::text_width(text)) + 12;
        // Centred with the touch legend; otherwise kept at the left edge, since the hint box takes
        // the right.
        const float x = facts.touch_legend ? width / 2 - r / 2 : 8;
        ui.fill(x, height - 22, r, 16, colors::kVeil);
        ui.text(x + 6, height - 18, text, colors::kText);
        if (!facts.touch_legend) {
            hint_box(ui, width, height, "{Start} controls");
        }
        return;
    }
    if (!facts.touch_legend) {
        const bool finished = photo.steady() && facts.samples > PhotoMode::kSamples - 1;
        hint_box(ui, width, height,
                 finished && !photo.save_requested() ? "{Cross} save photo   {Start} controls"
                                                     : "{Start} controls");
    }
}

}  // namespace trov::race_screen
