// Photo mode's life and its frame: entering over the drawn race, the player's buttons, sticks and
// touches, and leaving.

#include "race/screen/capture/photo/photo_mode.h"

#include <algorithm>
#include <cmath>

#include "app/ui/input/menu_input.h"
#include "core/log/log.h"
#include "input/touch/touch_controls.h"
#include "pad/pad_state.h"
#include "race/camera/camera_rig.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {
namespace {

// Flies a free camera over a frozen race, from begin through one update per frame to close. begin
// fills the optional camera_, which doubles as the open flag, so the code here dereferences it
// only between those two calls. update looks for a way out first, then applies the switches, menu
// rows, camera movement, focus and save press in that order, collecting what the screen must do in
// a PhotoStep. The race's camera rig is shared with the caller: apply_view lays the photo view
// over it and close takes it off again.
constexpr float kOpeningFov = 0.8f;
constexpr std::int32_t kOpeningShutter = 4;  // 1/60 s
constexpr double kSteadySeconds = 1;
constexpr double kMenuHideSeconds = 5;
// step_rows unpacks one step per row into six named variables, so this count and that list have to
// change together.
constexpr int kMenuRows = 6;
constexpr float kStickDeadZone = 0.15f;

/// A stick byte as -1..1 with its dead zone taken out.
float stick(std::uint8_t byte) {
    // Byte 128 is the centre. What is left beyond the dead zone is stretched back to full range,
    // so motion starts from 0 rather than jumping to 0.15: byte 140 gives 0.094 and reads as 0,
    // byte 192 gives 0.504 and becomes 0.416, byte 255 stays 1.
    const float v = (static_cast<float>(byte) - 128) / 127;
    if (std::fabs(v) < kStickDeadZone) {
        return 0;
    }
    return (v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone);
}

bool newly(std::uint16_t fresh, PadButton button) {
    return (fresh & pad_bit(button)) != 0;
}

float held_value(const PadState& pad, PadButton button) {
    return pad.held(button) ? 1.0f : 0.0f;
}

/// The keyboard puts no key on the left stick's forward and back, so Up and Down move the camera
/// too, while the camera menu, which steps its rows with them, is closed.
float forward_keys(const PadState& pad, bool menu_open) {
    if (menu_open) {
        return 0;
    }
    return held_value(pad, PadButton::Up) - held_value(pad, PadButton::Down);
}

}  // namespace

// The first five facts refuse photo mode whatever else is set. A playing replay then outranks the
// demo, attract and backdrop facts, which refuse it only when no replay is playing.
bool photo_allowed(const CaptureFacts& f) {
    if (f.online_race || f.split_screen || f.logger_run || f.career_preview || f.camera_editor) {
        return false;
    }
    return f.replay_playing || !(f.demo_playing || f.attract_demo || f.menu_backdrop);
}

bool PhotoMode::steady() const {
    return camera_ && camera_->still_time >= kSteadySeconds;
}

// The settings in aperture_, aspect_, orientation_, grid_, legend_ and menu_open_ are left as the
// last use had them; the camera, focus, fast move and menu row start afresh. A missing scene, wet
// road or billboard set leaves its part of the snapshot empty.
void PhotoMode::begin(const CaptureRace& race, std::uint16_t buttons) {
    Animations snapshot;
    if (race.scene) {
        snapshot.course = race.scene->animation_state();
    }
    if (race.wet_road) {
        snapshot.wet_road = race.wet_road->state();
    }
    if (race.billboards) {
        snapshot.billboards = race.billboards->state();
    }
    animations_ = std::move(snapshot);
    camera_.emplace();
    camera_->zoom = kOpeningFov;
    camera_->shutter = kOpeningShutter;
    camera_->follow = static_cast<std::int32_t>(race::PhotoFollow::roadside);
    photo_alpha_ = race.fraction;
    frozen_player_state_ = race.drawn_state;
    focus_.clear();
    fast_ = false;
    // A Triangle held while opening must not close photo mode when it is let go.
    roll_latch_ = true;
    legend_idle_ = 0;
    menu_row_ = 0;
    // Buttons already down on entry count as seen, so the first update does not take them for new
    // presses.
    prev_buttons_ = buttons;
    const race::CameraRig& rig = race.camera;
    // Read before apply_view below, which puts a free view on this same rig, while the test needs
    // to know whether the race itself was using one.
    keeps_haze_ = rig.mode == race::CameraMode::replay_tv && !rig.free_view() && rig.shot_flag;
    place_start(race);
    if (race.ground) {
        camera_->ground = *race.ground;
    }
    apply_view(race);
    follow_mode_ = race::PhotoMode::still;
    followed_car_ = followed(race);
    resolve_follow(race);
    log_message(LogLevel::info, "Photo mode: on");
}

void PhotoMode::place_start(const CaptureRace& race) {
    const race::CameraRig& rig = race.camera;
    Vec3 eye = rig.eye;
    render::Mat4 view = rig.view;
    const Vec3 car = followed_state(race).position;
    if (race.camera_hides_car) {
        // From inside a car the photo would show its dashboard: start behind the car instead.
        const Vec3 back = render::inverse(rig.view).column(2);
        // Only the horizontal part of the camera's backward axis counts, scaled to 7 units and
        // raised by 2.2. A back of (0.3, y, 0.4) has flat length 0.5, so the eye sits at the car
        // plus (4.2, 2.2, 5.6). A camera looking almost straight up or down has no usable heading,
        // and dividing by its length would blow up, so a fixed offset along z is used.
        const Vec3 flat{back.x, 0, back.z};
        const float size = length(flat);
        eye = size > 0.001f ? car + flat * (7 / size) + Vec3{0, 2.2f, 0} : car + Vec3{0, 2.2f, -7};
        view = render::look_at(eye, car + Vec3{0, 0.6f, 0}, {0, 1, 0});
    }
    camera_->begin(eye, view, rig.fov, car);
}

void PhotoMode::apply_view(const CaptureRace& race) const {
    race.camera.set_free_view(camera_->position, camera_->view(), camera_->zoom,
                              focus_distance(race));
}

// Harmless when photo mode is not open: step.closed stays false and the rig is left alone. The
// resolution hold is released only if settle_menu had taken it, so otherwise step.hold_resolution
// stays empty, meaning no change.
void PhotoMode::close(const CaptureRace& race, PhotoStep& step) {
    step.save_dropped = save_requested_;
    save_requested_ = false;
    if (!camera_) {
        return;
    }
    // Every sample put the animations back already; they are not rewound here.
    animations_.reset();
    race.camera.clear_free_view();
    camera_.reset();
    if (resolution_held_) {
        resolution_held_ = false;
        step.hold_resolution = false;
    }
    step.closed = true;
    log_message(LogLevel::info, "Photo mode: off");
}

PhotoStep PhotoMode::update(const CaptureRace& race, const PhotoControls& controls, int samples) {
    PhotoStep step;
    if (!camera_) {
        return step;
    }
    // Remembered before anything can cancel the request, so the comparison near the end can tell a
    // dropped save from one never asked for. The early exits skip that comparison because close
    // fills in save_dropped itself.
    const bool save_was_requested = save_requested_;
    if (controls.menu.was_pressed(PadButton::Circle)) {
        close(race, step);
        return step;
    }
    const std::uint16_t held = controls.pad.buttons;
    const std::uint16_t before = prev_buttons_;
    // Bits down now that were up last frame: held 0110 after 0010 gives 0100.
    const std::uint16_t fresh = held & ~before;
    prev_buttons_ = held;
    const bool triangle = controls.pad.held(PadButton::Triangle);
    if (triangle_leaves(controls, fresh, before)) {
        close(race, step);
        return step;
    }
    // The switches go before the rows so that a menu opened in this frame already takes its
    // presses, and the touch controls below are handed the values after this frame's steps.
    take_switches(controls, fresh, step);
    step_rows(race, controls, step);
    if (controls.touch) {
        fill_menu_values(values_room_);
        controls.touch->set_photo_menu(menu_open_, values_room_);
    }
    const Gesture gesture = take_gesture(controls);
    const bool moved = move_camera(race, controls, gesture, triangle);
    if (moved) {
        apply_view(race);
        save_requested_ = false;
    }
    hold_focus(race, controls, step);
    focus_.fade(controls.dt);
    // Comes after the camera has moved, so a press in the same frame as a movement survives and
    // asks for the new picture. In that case an earlier request counts as replaced, not dropped.
    if (controls.menu.was_pressed(PadButton::Cross)) {
        save_requested_ = true;
        if (samples < kSamples) {
            step.toasts.emplace_back(kPhotoSavedWhenFinished);
        }
    }
    step.save_dropped = save_was_requested && !save_requested_;
    // A drag or pinch is the player at work even where it leaves the camera as it was.
    const bool idle = fresh == 0 && !gesture.any() && !moved;
    legend_idle_ = idle ? legend_idle_ + controls.dt : 0;
    settle_menu(controls, samples, step);
    return step;
}

// A new press clears the latch, a shoulder button held with Triangle sets it, and the release
// leaves only if it is still clear. Clearing comes first: with R1 already down, pressing Triangle
// clears the latch and sets it again in the same frame, so letting go does not close.
bool PhotoMode::triangle_leaves(const PhotoControls& controls, std::uint16_t fresh,
                                std::uint16_t before) {
    // A Triangle tap leaves; Triangle held as the roll modifier does not.
    const bool triangle = controls.pad.held(PadButton::Triangle);
    if (newly(fresh, PadButton::Triangle)) {
        roll_latch_ = false;
    }
    if (triangle && (controls.pad.held(PadButton::L1) || controls.pad.held(PadButton::R1))) {
        roll_latch_ = true;
    }
    const bool released = (before & pad_bit(PadButton::Triangle)) != 0 && !triangle;
    return released && !roll_latch_;
}

void PhotoMode::take_switches(const PhotoControls& controls, std::uint16_t fresh, PhotoStep& step) {
    if (newly(fresh, PadButton::Start)) {
        legend_ = !legend_;
        legend_idle_ = 0;
    }
    if (newly(fresh, PadButton::L3)) {
        fast_ = !fast_;
        step.toasts.emplace_back(fast_ ? "Fast move on" : "Fast move off");
    }
    const TouchControls* touch = controls.touch;
    // Select and the touch button in the same frame count as one toggle, not two that cancel out.
    if (newly(fresh, PadButton::Select) || (touch && touch->pressed(TouchAction::photo_menu))) {
        menu_open_ = !menu_open_;
    }
}

void PhotoMode::settle_menu(const PhotoControls& controls, int samples, PhotoStep& step) {
    const TouchControls* touch = controls.touch;
    const bool touch_up = touch && touch->active && touch->visible();
    // Runs last in update, so the idle time and the camera's stillness already include this frame.
    // Visible touch controls keep the menu open however long the player waits.
    if (steady() && samples >= kSamples && menu_open_ && legend_idle_ >= kMenuHideSeconds &&
        !touch_up) {
        menu_open_ = false;
    }
    // Only a change is reported; resolution_held_ remembers what the screen was last told, and
    // close relies on it to give the hold back.
    if (steady() != resolution_held_) {
        resolution_held_ = steady();
        step.hold_resolution = resolution_held_;
    }
}

void PhotoMode::step_rows(const CaptureRace& race, const PhotoControls& controls, PhotoStep& step) {
    std::array<int, kMenuRows> steps{};
    // Touch buttons step their rows even with the menu closed, while the pad needs it open.
    // Increase and decrease pressed together cancel out.
    if (const TouchControls* touch = controls.touch) {
        for (std::size_t row = 0; row < steps.size(); ++row) {
            const PhotoMenuRow& actions = kPhotoMenuActions[row];
            steps[row] += touch->pressed(actions.increase) ? 1 : 0;
            steps[row] -= touch->pressed(actions.decrease) ? 1 : 0;
        }
    }
    const MenuInput& menu = controls.menu;
    if (menu_open_) {
        // Down and Up in one frame step on and back again.
        if (menu.was_pressed(PadButton::Down)) {
            menu_row_ = (menu_row_ + 1) % kMenuRows;
        }
        if (menu.was_pressed(PadButton::Up)) {
            // Adding the row count before the remainder keeps the result from going negative: row
            // 0 goes to (0 + 6 - 1) % 6 = 5.
            menu_row_ = (menu_row_ + kMenuRows - 1) % kMenuRows;
        }
        if (menu.was_pressed(PadButton::Right)) {
            steps[static_cast<std::size_t>(menu_row_)] += 1;
        } else if (menu.was_pressed(PadButton::Left)) {
            steps[static_cast<std::size_t>(menu_row_)] -= 1;
        }
    }
    // The order is that of the rows drawn by PhotoOverlay::draw_menu: camera, shutter, aperture,
    // aspect, orientation, grid.
    const auto [follow, shutter, stop, frame, turn, guides] = steps;
    if (follow != 0) {
        camera_->step_follow(follow);
        resolve_follow(race);
    }
    if (shutter != 0) {
        camera_->step_shutter(shutter);
    }
    if (stop != 0) {
        // The aperture stops at either end of the list, unlike the rows below, which wrap. Zeroing
        // still_time makes steady() false until the camera has stood for its full second again.
        aperture_ = std::clamp(aperture_ + stop, 0, static_cast<int>(race::kFStops.size()) - 1);
        camera_->still_time = 0;
    }
    if (frame != 0) {
        // The remainder of a negative number is negative in C++, hence the second one: value 0
        // stepped by -1 gives -1, then 1 after adding 2. The same form with 4 takes the grid from
        // 0 to 3.
        aspect_ = static_cast<race::PhotoAspect>(((static_cast<int>(aspect_) + frame) % 2 + 2) % 2);
        camera_->still_time = 0;
    }
    if (turn != 0) {
        orientation_ = static_cast<race::PhotoOrientation>(
            ((static_cast<int>(orientation_) + turn) % 2 + 2) % 2);
        camera_->still_time = 0;
    }
    if (guides != 0) {
        // The guides are drawn over the picture, which stays as it is.
        grid_ = static_cast<race::PhotoGrid>(((static_cast<int>(grid_) + guides) % 4 + 4) % 4);
    }
    // Each of these alters the picture, so a pending save no longer applies; update notices the
    // cleared flag and reports the drop.
    if (follow != 0 || shutter != 0 || stop != 0 || frame != 0 || turn != 0) {
        save_requested_ = false;
        apply_view(race);
    }
    (void)step;
}

PhotoMode::Gesture PhotoMode::take_gesture(const PhotoControls& controls) {
    TouchControls* touch = controls.touch;
    if (!touch) {
        return {};
    }
    // Pan rests at 0 but pinch at 1, because it is a factor; the reset values are the ones
    // Gesture::any() treats as no gesture.
    const Gesture gesture{.pan = touch->pan, .pinch = touch->zoom};
    touch->pan = {};
    touch->zoom = 1;
    return gesture;
}

bool PhotoMode::move_camera(const CaptureRace& race, const PhotoControls& controls,
                            const Gesture& gesture, bool triangle) {
    (void)race;
    bool changed = false;
    if (gesture.any()) {
        // Scales a drag by the field of view, so aiming gets finer as the view narrows: at zoom
        // 0.8 on a canvas 360 high, a drag of 90 turns by 0.2. The lower bound of 1 avoids
        // dividing by a zero height.
        const float k = camera_->zoom / std::max(controls.canvas_height, 1.0f);
        changed = camera_->aim(gesture.pan.x * k, gesture.pan.y * k, gesture.pinch);
    }
    const PadState& pad = controls.pad;
    // The shoulder buttons zoom on their own and roll while Triangle is held, never both; pressed
    // together they cancel out.
    const float sides = held_value(pad, PadButton::R1) - held_value(pad, PadButton::L1);
    float roll = triangle ? sides : 0;
    if (const TouchControls* touch = controls.touch) {
        roll += touch->held(TouchAction::roll_right) ? 1.0f : 0.0f;
        roll -= touch->held(TouchAction::roll_left) ? 1.0f : 0.0f;
    }
    race::PhotoInput input;
    input.move_x = stick(pad.axis(PadAxis::LX));
    const float forward = -stick(pad.axis(PadAxis::LY)) + forward_keys(pad, menu_open_);
    // Stick and keys add up, so both pushed forward would reach 2 without the clamp.
    input.move_y = std::clamp(forward, -1.0f, 1.0f);
    input.look_x = stick(pad.axis(PadAxis::RX));
    input.look_y = -stick(pad.axis(PadAxis::RY));
    input.rise = held_value(pad, PadButton::R2) - held_value(pad, PadButton::L2);
    input.zoom = triangle ? 0 : sides;
    input.roll = std::clamp(roll, -1.0f, 1.0f);
    input.fast = fast_;
    // The camera's update stands to the left of the || so that it runs every frame; the other way
    // round, a gesture would skip it and the sticks with it.
    changed = camera_->update(input, controls.dt) || changed;
    return changed;
}

void PhotoMode::hold_focus(const CaptureRace& race, const PhotoControls& controls,
                           PhotoStep& step) {
    const bool holding = controls.pad.held(PadButton::Square) ||
                         (controls.touch && controls.touch->held(TouchAction::focus));
    // The crosshair is cast only in the frame where the hold reports true, so holding on does not
    // add a toast per frame by itself.
    if (focus_.hold(holding, controls.dt)) {
        step.toasts.push_back(focus_on_hit(race));
    }
}

}  // namespace trov::race_screen
