#pragma once

#include <optional>

#include "core/maths/vec.h"
#include "input/devices/tilt.h"
#include "input/feedback/rumble.h"

namespace trov {

/// The touch device that the game runs on, a phone or a tablet: its accelerometer, which tilts a
/// player whose own device has none, and its vibrator, which stands in for player 1's rumble where
/// the setting asks and no pad of theirs rumbles. Elsewhere there is neither, and it does nothing.
/// It reads the input's clock, the sum of its updates. Owned by the `InputManager`; main thread
/// only.
class TouchDevice {
public:
    explicit TouchDevice(const double& clock) : clock_(clock) {}

    /// In display coordinates; none without an accelerometer.
    std::optional<Vec3> acceleration() const { return accelerometer.read(); }

    bool phone_vibration_available() const { return phone_vibrator.available(); }
    void set_phone_vibration(bool on);
    /// Player 1's rumble on the phone, unless the setting is off or their device rumbles itself.
    void stand_in_for_rumble(PadRumble rumble, bool device_can_rumble);

    /// Change it through its setter.
    bool phone_vibration = false;

private:
    platform::Accelerometer accelerometer;
    PhoneVibrator phone_vibrator;
    const double& clock_;
};

}  // namespace trov
