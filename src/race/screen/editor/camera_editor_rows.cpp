// The editor's rows: what each shows and what it changes in the camera.

#include <algorithm>
#include <cmath>

#include "core/text/strings.h"
#include "race/screen/editor/camera_editor.h"

namespace trov::race_screen {
namespace {

using Mount = race::CustomCamera::Mount;

constexpr float kPositionStep = 0.05f;
constexpr float kMirrorSizeLow = 0.4f;
constexpr float kMirrorSizeHigh = 3;
constexpr float kUsualMirrorX = 0.5f;
constexpr float kUsualMirrorY = 0.116071425f;

/// The anchor row's options, in the order the row shows them.
constexpr Mount kAnchors[] = {Mount::follow, Mount::body, Mount::hood, Mount::roof, Mount::incar};
// Matched to kAnchors by position, so both lists must change together.
constexpr const char* kAnchorNames[] = {"Follows the car", "Fixed to the car", "Hood", "Roof",
                                        "Driver's seat"};

// Seated mounts are placed by sliders within limits; follow and body are placed by dragging, and
// their pose is kept in free_pose.
bool is_seated(Mount mount) {
    return mount == Mount::hood || mount == Mount::incar || mount == Mount::roof;
}

struct Range {
    float low = 0;
    float high = 0;
};

// Symmetric about 0, like the lateral range, while heights have a separate minimum and maximum.
// The last branch of each helper takes whatever mount is left, so call them for seated mounts.
Range forward_range(Mount mount) {
    const float reach = mount == Mount::roof   ? race::kRoofForward
                        : mount == Mount::hood ? race::kHoodForward
                                               : race::kSeatForward;
    return {-reach, reach};
}

Range lateral_range(Mount mount) {
    const float reach = mount == Mount::incar  ? race::kSeatLateral
                        : mount == Mount::roof ? race::kRoofLateral
                                               : race::kHoodLateral;
    return {-reach, reach};
}

Range height_range(Mount mount) {
    if (mount == Mount::hood) {
        return {race::kHoodHeightMin, race::kHoodHeightMax};
    }
    if (mount == Mount::roof) {
        return {race::kRoofHeightMin, race::kRoofHeightMax};
    }
    return {race::kSeatHeightMin, race::kSeatHeightMax};
}

/// min + k * step, kept in the range.
float snapped(float value, float low, float high, float step) {
    // Steps are counted from low, not from 0: with low -0.5 and step 0.05, a value of 0.12 gives k
    // = round(12.4) = 12 and so 0.10. The clamp matters where the range is not a whole number of
    // steps and the last one would pass high.
    const float k = std::round((value - low) / step);
    return std::clamp(low + k * step, low, high);
}

std::string metres(float value) {
    return strprintf("%+.2f m", value);
}

std::string degrees_text(float value) {
    return strprintf("%d deg", static_cast<int>(std::lround(value)));
}

std::string percent(float value) {
    return strprintf("%d%%", static_cast<int>(std::lround(value * 100)));
}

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

int anchor_index(Mount mount) {
    return static_cast<int>(std::ranges::find(kAnchors, mount) - std::begin(kAnchors));
}

// Needs at least one option. The row's step stops at the ends while activate wraps: at index 4 of
// 5, stepping on does nothing and activating chooses 0. Both keep the index from build time, so
// the rows must be rebuilt after a choice.
void add_choice(std::vector<CameraEditor::Row>& rows, std::string label,
                std::vector<std::string> options, int index, std::function<void(int)> choose) {
    const int count = static_cast<int>(options.size());
    CameraEditor::Row row;
    row.kind = CameraEditor::Row::Kind::choice;
    row.label = std::move(label);
    row.value = options[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
    row.step = [choose, index, count](int direction) {
        const int next = std::clamp(index + direction, 0, count - 1);
        if (next != index) {
            choose(next);
        }
    };
    row.activate = [choose, index, count] { choose((index + 1) % count); };
    rows.push_back(std::move(row));
}

void add_slider(std::vector<CameraEditor::Row>& rows, std::string label, float value, float low,
                float high, float step, std::string text, std::function<void(float)> set,
                bool rocks = false) {
    CameraEditor::Row row;
    row.kind = CameraEditor::Row::Kind::slider;
    row.label = std::move(label);
    row.value = std::move(text);
    // An empty range puts the handle at 0 and avoids dividing by zero.
    row.position = high > low ? std::clamp((value - low) / (high - low), 0.0f, 1.0f) : 0;
    row.rocks = rocks;
    row.step = [=](int direction) {
        set(snapped(value + static_cast<float>(direction) * step, low, high, step));
    };
    // Half way along a range of 15 to 100 is 57.5, which snaps to 58. Clamping the fraction lets a
    // drag run past either end of the track.
    row.set = [=](float fraction) {
        set(snapped(low + std::clamp(fraction, 0.0f, 1.0f) * (high - low), low, high, step));
    };
    rows.push_back(std::move(row));
}

void add_button(std::vector<CameraEditor::Row>& rows, std::string label,
                std::function<void()> run) {
    CameraEditor::Row row;
    row.kind = CameraEditor::Row::Kind::button;
    row.label = std::move(label);
    row.activate = std::move(run);
    rows.push_back(std::move(row));
}

}  // namespace

// The snapshot in original is what changed() compares with and undo_changes() returns to. A camera
// that hides the car starts with orbit off.
CameraEditor::CameraEditor(race::CustomCamera edited, bool is_new_camera, MountPreset preset)
    : camera(std::move(edited)), is_new(is_new_camera), mount_preset_(std::move(preset)) {
    original = camera;
    keep_free_pose();
    orbit = !camera.car_hidden;
    build_rows();
}

// Replaces a new camera with the follow preset, keeping its id, name and enabled state. Resetting
// original as well makes the preset the state that undoing returns to. Without a preset function
// the camera stays as constructed.
void CameraEditor::begin() {
    if (!is_new || !mount_preset_) {
        return;
    }
    race::CustomCamera preset = mount_preset_(Mount::follow);
    preset.id = camera.id;
    preset.name = camera.name;
    preset.enabled = camera.enabled;
    camera = preset;
    original = camera;
    orbit = !camera.car_hidden;
    keep_free_pose();
    build_rows();
}

void CameraEditor::keep_free_pose() {
    if (!is_seated(camera.mount)) {
        free_pose = {camera.x, camera.y, camera.z, camera.yaw, camera.pitch, camera.roll};
    }
}

// A new camera counts as changed even before its first edit.
bool CameraEditor::changed() const {
    return camera != original || is_new;
}

// Must not run inside a row's closure, since clearing rows would destroy it mid-call;
// change_mount(), apply_preset() and undo_changes() therefore leave the rebuild to their caller.
// Seated mounts have 12 rows and the others 10, so a selection of 11 becomes 9 after going from
// hood to follow.
void CameraEditor::build_rows() {
    rows.clear();
    if (mirror_page) {
        build_mirror_rows();
    } else {
        build_camera_rows();
    }
    selected = std::clamp(selected, 0, std::max(static_cast<std::int32_t>(rows.size()) - 1, 0));
}

void CameraEditor::build_camera_rows() {
    // The closures below hold this reference or the editor's own pointer, so the rows are valid
    // for this object alone and write straight into its camera.
    race::CustomCamera& c = camera;
    std::vector<std::string> anchors(std::begin(kAnchorNames), std::end(kAnchorNames));
    add_choice(rows, "Anchor", anchors, anchor_index(c.mount),
               [this](int index) { change_mount(kAnchors[index]); });
    if (!is_seated(c.mount)) {
        add_choice(rows, "Rotate", {"Around the car", "In place"}, orbit ? 0 : 1,
                   [this](int index) { orbit = index == 0; });
    } else {
        const Range forward = forward_range(c.mount);
        const Range lateral = lateral_range(c.mount);
        const Range height = height_range(c.mount);
        add_slider(rows, "Fore/aft", c.z, forward.low, forward.high, kPositionStep, metres(c.z),
                   [&c](float v) { c.z = v; });
        add_slider(rows, "Sideways", c.x, lateral.low, lateral.high, kPositionStep, metres(c.x),
                   [&c](float v) { c.x = v; });
        add_slider(rows, "Height", c.y, height.low, height.high, kPositionStep, metres(c.y),
                   [&c](float v) { c.y = v; });
    }
    if (c.mount == Mount::follow) {
        add_slider(
            rows, "Body roll", 0, 0, 1, 0.1f, "Level", [](float) {}, true);
        // The row stays in the list at a fixed level with an empty setter, and pointer_down()
        // starts no slider drag on a row that is not enabled.
        rows.back().enabled = false;
    } else {
        add_slider(
            rows, "Body roll", c.body_roll, 0, 1, 0.1f, percent(c.body_roll),
            [&c](float v) { c.body_roll = v; }, true);
    }
    add_slider(rows, "Tilt", c.roll, -90, 90, 1, degrees_text(c.roll),
               [&c](float v) { c.roll = v; });
    add_slider(rows, "Field of view", c.fov, 15, 100, 1, degrees_text(c.fov),
               [&c](float v) { c.fov = v; });
    add_choice(rows, "Your car", {"Shown", "Hidden"}, c.car_hidden ? 1 : 0,
               [&c](int index) { c.car_hidden = index == 1; });
    add_choice(rows, "HUD layout", {"Chase", "In-car"}, c.hud_incar ? 1 : 0,
               [&c](int index) { c.hud_incar = index == 1; });
    // Pitch is left as it is.
    add_button(rows, "Reset rotation", [&c] {
        c.yaw = 0;
        c.roll = 0;
    });
    add_button(rows, "Reset", [this] { apply_preset(); });
    add_button(rows, "Undo changes", [this] { undo_changes(); });
}

void CameraEditor::build_mirror_rows() {
    race::CustomCamera& c = camera;
    add_choice(rows, "Mirror", {"Hidden", "Shown"}, c.mirror ? 1 : 0,
               [&c](int index) { c.mirror = index == 1; });
    add_slider(rows, "Size", c.mirror_size, kMirrorSizeLow, kMirrorSizeHigh, 0.05f,
               percent(c.mirror_size), [&c](float v) { c.mirror_size = v; });
    add_button(rows, "Usual place", [&c] {
        c.mirror_x = kUsualMirrorX;
        c.mirror_y = kUsualMirrorY;
    });
    add_button(rows, "Usual size", [&c] { c.mirror_size = 1; });
}

void CameraEditor::change_mount(Mount mount) {
    if (mount == camera.mount) {
        return;
    }
    // Has to come before the mount changes, because keep_free_pose() tests the current one. Going
    // from follow to hood saves the pose; going back saves nothing, and the pose from before the
    // seat returns.
    keep_free_pose();
    camera.mount = mount;
    if (!is_seated(mount)) {
        camera.x = free_pose.x;
        camera.y = free_pose.y;
        camera.z = free_pose.z;
        camera.yaw = free_pose.yaw;
        camera.pitch = free_pose.pitch;
        camera.roll = free_pose.roll;
        return;
    }
    // These zeros remain when there is no preset function; otherwise the preset overwrites them.
    camera.x = camera.y = camera.z = 0;
    camera.yaw = camera.pitch = camera.roll = 0;
    if (mount_preset_) {
        take_preset_view(camera, mount_preset_(mount));
    }
}

void CameraEditor::apply_preset() {
    if (mount_preset_) {
        take_preset_view(camera, mount_preset_(camera.mount));
    }
    // Makes the reset pose the one that change_mount() later returns to, unless the camera is
    // seated.
    keep_free_pose();
}

void CameraEditor::undo_changes() {
    const race::CustomCamera now = camera;
    camera = original;
    // The mirror is edited on its own page, so its four settings survive an undo made on the
    // camera page.
    camera.mirror = now.mirror;
    camera.mirror_x = now.mirror_x;
    camera.mirror_y = now.mirror_y;
    camera.mirror_size = now.mirror_size;
    keep_free_pose();
}

void CameraEditor::switch_page(bool mirror) {
    mirror_page = mirror;
    // Row indexes and scroll offsets refer to other rows on the other page, so both start again at
    // the top.
    selected = 0;
    scroll = 0;
    build_rows();
}

}  // namespace trov::race_screen
