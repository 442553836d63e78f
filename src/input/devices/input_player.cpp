/*
 * Derives a player's working state from the settings: the profiles in force, the mouse bindings
 * and the tilt value. refresh must run again whenever the bindings, the kind or the mouse settings
 * change, because the results are stored.
 */
#include "input/devices/input_player.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr float kFullLockRoll = radians(45.0f);

Profile make_mouse_profile(MouseSteering mode, float width) {
    Profile profile{"mouse"};
    if (mode != MouseSteering::Off) {
        profile.add("LX", strprintf("mouse.x saturation=%.2f", width));
    }
    if (mode == MouseSteering::Pedals) {
        profile.add("Cross", "mouse.left ramp=0.12");
        profile.add("Square", "mouse.right ramp=0.08");
    }
    return profile;
}

}  // namespace

bool InputPlayer::chord_takes(const InputSource& source) const {
    return std::ranges::any_of(
        chord_inputs, [&](const InputSource& input) { return same_physical_input(input, source); });
}

void InputPlayer::refresh() {
    menu_combined = bindings.combined(kind, false);
    race_reads_menu = bindings.race_reads_menu(kind);
    // When races read the menu bindings this stays empty, and race_profile returns menu_combined
    // instead.
    race_combined = race_reads_menu ? Profile() : bindings.combined(kind, true);
    // Ramp values match bindings by position, so old ones would apply to the wrong bindings after
    // a rebuild.
    menu_ramp.clear();
    race_ramp.clear();
    mouse_profile = make_mouse_profile(mouse_steering, mouse_steering_width);
}

void InputPlayer::update_tilt(Vec3 acceleration, double dt) {
    // A filtered roll of 22.5 degrees gives a tilt of 0.5. Only tilt is clamped; roll keeps the
    // full angle.
    roll = roll_filter.filter(platform::steering_roll(acceleration), dt);
    tilt = std::clamp(roll / kFullLockRoll, -1.0f, 1.0f);
}

}  // namespace trov
