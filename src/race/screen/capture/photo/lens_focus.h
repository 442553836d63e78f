#pragma once

#include <optional>

namespace trov::race_screen {

/// Where photo mode's lens is focused. Until it is set, the focus follows the car the camera looks
/// at; holding the focus button half a second sets it on what lies under the crosshair, and a flash
/// of the guides shows it was set. Owned by `PhotoMode`; main thread only.
class LensFocus {
public:
    /// Back to following the car, with no hold or flash under way.
    void clear();
    /// Focuses `distance` metres away, on a car (-1 the course), and starts the flash.
    void set(float distance, int car);
    /// The focus button held or not for a frame of `dt` seconds; true in the one frame in which a
    /// hold grows long enough to focus.
    bool hold(bool holding, double dt);
    /// The flash runs down by a frame.
    void fade(double dt);

    /// The distance that was set; none while the focus follows the car.
    std::optional<float> distance() const;
    /// The car focused on, -1 for the course or none.
    int car() const { return car_; }
    /// Seconds left of the flash, 0 once it is over.
    double flash() const { return flash_; }

private:
    float distance_ = 0;
    bool set_ = false;
    double hold_time_ = 0;
    double flash_ = 0;
    int car_ = -1;
};

}  // namespace trov::race_screen
