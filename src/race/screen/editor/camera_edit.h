#pragma once

#include <functional>
#include <utility>

#include "race/camera/custom_camera.h"

namespace trov::race_screen {

/// The custom camera that the editor changes, the camera as editing began, and the changes that
/// the rows ask for: another anchor, the anchor's preset, undoing. Remembers the last pose of a
/// camera that follows or is fixed to the car, so that leaving a seat gives it back. Owned by the
/// camera editor; main thread only.
class CameraEdit {
public:
    using Mount = race::CustomCamera::Mount;
    /// The race's camera that an anchor starts from; may be empty.
    using MountPreset = std::function<race::CustomCamera(Mount)>;

    CameraEdit(race::CustomCamera edited, bool is_new, MountPreset mount_preset);

    /// A new camera starts from the preset that follows the car, keeping its id, name and
    /// enabled flag.
    void begin();
    /// Another anchor: a seat starts from its preset, a free anchor from the last free pose.
    void change_mount(Mount mount);
    /// The anchor's preset position, angles, body roll and field of view.
    void apply_preset();
    /// Back to the camera as editing began, keeping the mirror as it is now.
    void undo_changes();
    /// Whether leaving would lose something: a change, or a camera never saved.
    bool changed() const;
    bool is_new() const { return is_new_; }
    /// Dragging turns the camera around the car, not in place.
    bool orbit() const { return orbit_; }
    void set_orbit(bool orbit) { orbit_ = orbit; }

    /// The camera being edited, changed in place by the rows and the view's moves.
    race::CustomCamera camera;

private:
    /// The last pose of a camera that follows or is fixed to the car.
    struct Pose {
        float x = 0;
        float y = 0.7f;
        float z = 6;
        float yaw = 0;
        float pitch = 0;
        float roll = 0;
    };

    void keep_free_pose();

    race::CustomCamera original_;
    Pose free_pose_;
    bool is_new_ = false;
    bool orbit_ = true;
    MountPreset mount_preset_;
};

/// Hood, roof and driver's seat: the camera sits on the car and its offsets are limited.
bool is_seated(race::CustomCamera::Mount mount);

}  // namespace trov::race_screen
