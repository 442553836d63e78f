#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "input/touch/touch_layout.h"
#include "input/touch/touch_placement.h"

namespace trov {

struct IniDocument;

/// `automatic` shows the controls from a touch until another device is used.
enum class TouchMode : std::uint8_t { automatic, on, off };
enum class TouchSteering : std::uint8_t { drag, tilt, buttons };
/// What sets a pedal's depth: how high it is touched, how hard, or nothing.
enum class TouchPedals : std::uint8_t { position, area, full };

/// The section "touch" of the configuration.
struct TouchConfig {
    TouchMode mode = TouchMode::automatic;
    TouchSteering steering = TouchSteering::buttons;
    TouchPedals pedals = TouchPedals::position;
    float pedal_min = 0.35f;
    /// The drag that gives full lock, as a share of 640 units.
    float steer_range = 0.14f;
    /// Dragging over the scene turns the view.
    bool look = true;
    /// Degrees of roll that give full lock.
    float tilt_range = 45.0f;
    float tilt_deadzone = 0.04f;
    float opacity = 0.5f;
    float size = 1.0f;
    bool left_handed = false;
    /// By group name, such as "drive.gas". Default placements are not saved.
    std::map<std::string, TouchPlacement, std::less<>> placements;

    static TouchConfig load(const IniDocument& doc);
    void save(IniDocument& doc) const;

    /// `steer_range` in canvas units.
    float steer_distance() const { return steer_range * 640.0f; }
    TouchPlacement placement(std::string_view group) const;
    void set_placement(std::string_view group, const TouchPlacement& placement);
    bool default_hidden(std::string_view group) const;
    bool hidden(std::string_view group) const;
    void reset_placements(TouchLayout layout);
    bool customized(TouchLayout layout) const;

    bool operator==(const TouchConfig&) const = default;
};

/// What the editor calls a group: "Gas pedal". An unknown name comes back as it is.
std::string_view control_name(std::string_view group);

}  // namespace trov
