#pragma once

#include <array>
#include <cstdint>

// What screens ask of the on-screen controls, and what the controls report beside the pad.

namespace trov {

enum class TouchLayout : std::uint8_t { none, menu, drive, photo };

/// The optional toggles of the drive layout.
struct TouchSwitches {
    bool ghost_button = false;
    bool line_button = false;
    /// The toggle is drawn dimmed.
    bool ghost_off = false;
    bool line_off = false;

    bool operator==(const TouchSwitches&) const = default;
};

/// Controls that press no pad button. The values are bit numbers in the action masks.
enum class TouchAction : std::uint8_t {
    none = 0,
    previous_song = 1,
    next_song = 2,
    focus = 3,
    photo_menu = 4,
    camera_down = 5,
    camera_up = 6,
    shutter_down = 7,
    shutter_up = 8,
    roll_left = 9,
    roll_right = 10,
    aspect_down = 11,
    aspect_up = 12,
    grid_down = 13,
    grid_up = 14,
    aperture_down = 15,
    aperture_up = 16,
    orientation_down = 17,
    orientation_up = 18,
    ghost = 19,
    racing_line = 20,
};

constexpr std::uint32_t touch_action_bit(TouchAction action) {
    return 1u << static_cast<unsigned>(action);
}

struct PhotoMenuRow {
    TouchAction decrease;
    TouchAction increase;
};

/// The rows of the photo menu, from the top.
constexpr std::array<PhotoMenuRow, 6> kPhotoMenuActions = {{
    {TouchAction::camera_down, TouchAction::camera_up},
    {TouchAction::shutter_down, TouchAction::shutter_up},
    {TouchAction::aperture_down, TouchAction::aperture_up},
    {TouchAction::aspect_down, TouchAction::aspect_up},
    {TouchAction::orientation_down, TouchAction::orientation_up},
    {TouchAction::grid_down, TouchAction::grid_up},
}};

}  // namespace trov
