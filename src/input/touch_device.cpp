/*
 * Drives the phone's vibrator from the pad's rumble, sending strength 0 to stop it when the
 * setting or the device rules it out.
 */
#include "input/touch_device.h"

namespace trov {

void TouchDevice::set_phone_vibration(bool on) {
    phone_vibration = on;
    if (!on) {
        phone_vibrator.vibrate(0.0f, clock_);
    }
}

void TouchDevice::stand_in_for_rumble(PadRumble rumble, bool device_can_rumble) {
    const bool by_phone = use_phone_vibrator(phone_vibration, 0, device_can_rumble);
    phone_vibrator.vibrate(by_phone ? phone_vibration_strength(rumble) : 0.0f, clock_);
}

}  // namespace trov
