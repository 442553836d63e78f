/*
 * Changes a custom camera in place and can take it back to a copy kept from when editing began.
 * Seats take their pose from a preset, while a free camera's pose is remembered across a visit to
 * a seat.
 */
#include "race/screen/editor/camera_edit.h"

namespace trov::race_screen {
namespace {

using Mount = race::CustomCamera::Mount;

/// The position, angles, body roll and field of view of a mount's preset.
void take_preset_view(race::CustomCamera& camera, const race::CustomCamera& preset) {
    camera.x = preset.x;
    camera.y = preset.y;
    camera.z = preset.z;
    camera.yaw = preset.yaw;
    camera.pitch = preset.pitch;
    camera.roll = preset.roll;
    camera.body_roll = preset.body_roll;
    camera.fov = preset.fov;
}

}  // namespace

bool is_seated(Mount mount) {
    return mount == Mount::hood || mount == Mount::incar || mount == Mount::roof;
}

CameraEdit::CameraEdit(race::CustomCamera edited, bool is_new, MountPreset mount_preset)
    : camera(std::move(edited)), is_new_(is_new), mount_preset_(std::move(mount_preset)) {
    // Copied from `camera`, because `edited` has been moved from.
    original_ = camera;
    keep_free_pose();
    orbit_ = !camera.car_hidden;
}

void CameraEdit::begin() {
    if (!is_new_ || !mount_preset_) {
        return;
    }
    // The preset replaces everything but the id, name and enabled flag, the mirror included. It
    // also becomes the original, so undoing returns to it.
    race::CustomCamera preset = mount_preset_(Mount::follow);
    preset.id = camera.id;
    preset.name = camera.name;
    preset.enabled = camera.enabled;
    camera = preset;
    original_ = camera;
    orbit_ = !camera.car_hidden;
    keep_free_pose();
}

void CameraEdit::keep_free_pose() {
    if (!is_seated(camera.mount)) {
        free_pose_ = {camera.x, camera.y, camera.z, camera.yaw, camera.pitch, camera.roll};
    }
}

bool CameraEdit::changed() const {
    return camera != original_ || is_new_;
}

void CameraEdit::change_mount(Mount mount) {
    if (mount == camera.mount) {
        return;
    }
    // Must come before the mount changes, since keep_free_pose() skips seats. A follow camera at z
    // 6 that goes to the hood and then to a free mount gets z 6 back.
    keep_free_pose();
    camera.mount = mount;
    if (!is_seated(mount)) {
        camera.x = free_pose_.x;
        camera.y = free_pose_.y;
        camera.z = free_pose_.z;
        camera.yaw = free_pose_.yaw;
        camera.pitch = free_pose_.pitch;
        camera.roll = free_pose_.roll;
        return;
    }
    // These zeros stand when there is no preset source; body roll and field of view then keep
    // their values.
    camera.x = camera.y = camera.z = 0;
    camera.yaw = camera.pitch = camera.roll = 0;
    if (mount_preset_) {
        take_preset_view(camera, mount_preset_(mount));
    }
}

void CameraEdit::apply_preset() {
    if (mount_preset_) {
        take_preset_view(camera, mount_preset_(camera.mount));
    }
    keep_free_pose();
}

void CameraEdit::undo_changes() {
    const race::CustomCamera now = camera;
    // The whole original returns, its mount included, before the present mirror is put back.
    camera = original_;
    camera.mirror = now.mirror;
    camera.mirror_x = now.mirror_x;
    camera.mirror_y = now.mirror_y;
    camera.mirror_size = now.mirror_size;
    keep_free_pose();
}

}  // namespace trov::race_screen
