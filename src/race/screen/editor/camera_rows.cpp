// The editor's rows: what each shows and what it changes in the camera.

#include "race/screen/editor/camera_rows.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/text/strings.h"
#include "race/screen/editor/camera_edit.h"
#include "race/screen/editor/camera_moves.h"

namespace trov::race_screen {
namespace {

using Mount = race::CustomCamera::Mount;

constexpr float kPositionStep = 0.05f;
constexpr float kUsualMirrorX = 0.5f;
constexpr float kUsualMirrorY = 0.116071425f;

/// The anchor row's options, in the order the row shows them.
constexpr Mount kAnchors[] = {Mount::follow, Mount::body, Mount::hood, Mount::roof, Mount::incar};
// The order has to match kAnchors, since one index serves both arrays.
constexpr const char* kAnchorNames[] = {"Follows the car", "Fixed to the car", "Hood", "Roof",
                                        "Driver's seat"};

struct Range {
    float low = 0;
    float high = 0;
};

// The seat's reach is the fallback here and the hood's is in lateral_range(), so neither helper
// reports a mount it has no case for. build_camera_rows() calls them for seated mounts.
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
    // The grid starts at low: for a range from -90 in steps of 1, a tilt of 12.4 gives k =
    // round(102.4) = 102 and so 12. Clamping last keeps a rounded-up step from passing high.
    const float k = std::round((value - low) / step);
    return std::clamp(low + k * step, low, high);
}

// The plus sign is always printed, so 0.1 reads +0.10 m and shows which side of zero the camera is
// on.
std::string metres(float value) {
    return strprintf("%+.2f m", value);
}

std::string degrees_text(float value) {
    return strprintf("%d deg", static_cast<int>(std::lround(value)));
}

std::string percent(float value) {
    return strprintf("%d%%", static_cast<int>(std::lround(value * 100)));
}

// For a mount that is not listed this is the length of kAnchors; add_choice() clamps it when
// picking the text to show.
int anchor_index(Mount mount) {
    return static_cast<int>(std::ranges::find(kAnchors, mount) - std::begin(kAnchors));
}

void add_choice(std::vector<CameraRow>& rows, std::string label, std::vector<std::string> options,
                int index, std::function<void(int)> choose) {
    // Must be at least 1, as the clamp and the remainder below depend on it. With two options,
    // activating flips between them, while stepping on from the second leaves it chosen.
    const int count = static_cast<int>(options.size());
    CameraRow row;
    row.kind = CameraRow::Kind::choice;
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

void add_slider(std::vector<CameraRow>& rows, std::string label, float value, float low, float high,
                float step, std::string text, std::function<void(float)> set, bool rocks = false) {
    CameraRow row;
    row.kind = CameraRow::Kind::slider;
    row.label = std::move(label);
    row.value = std::move(text);
    // Where the handle stands along the track: a field of view of 49 in 15 to 100 is 34 / 85 =
    // 0.4. A value outside the range is drawn at the nearer end.
    row.position = high > low ? std::clamp((value - low) / (high - low), 0.0f, 1.0f) : 0;
    row.rocks = rocks;
    // Starts from the value at build time, so a second step on the same row repeats the first
    // result until build() has run again. A value off the grid joins it: 0.12 plus a step of 0.05
    // from a low of -0.5 lands on 0.15.
    row.step = [=](int direction) {
        set(snapped(value + static_cast<float>(direction) * step, low, high, step));
    };
    row.set = [=](float fraction) {
        set(snapped(low + std::clamp(fraction, 0.0f, 1.0f) * (high - low), low, high, step));
    };
    rows.push_back(std::move(row));
}

void add_button(std::vector<CameraRow>& rows, std::string label, std::function<void()> run) {
    CameraRow row;
    row.kind = CameraRow::Kind::button;
    row.label = std::move(label);
    row.activate = std::move(run);
    rows.push_back(std::move(row));
}

}  // namespace

// Guards lookups by index; the cast keeps the comparison signed, and a negative index such as -1
// is refused.
bool CameraRows::has(std::int32_t index) const {
    return index >= 0 && index < static_cast<std::int32_t>(rows_.size());
}

// The rows refer to edit, which has to outlive them or be replaced by another build(). Clearing
// destroys the closures, so call this after a row's action has returned, not from within it. The
// selection is kept where it still fits: 8 on the camera page becomes 3 on the mirror page, which
// has 4 rows.
void CameraRows::build(CameraEdit& edit, bool mirror_page) {
    rows_.clear();
    if (mirror_page) {
        build_mirror_rows(edit);
    } else {
        build_camera_rows(edit);
    }
    selected_ = std::clamp(selected_, 0, std::max(static_cast<std::int32_t>(rows_.size()) - 1, 0));
}

void CameraRows::build_camera_rows(CameraEdit& edit) {
    // Sliders and switches write through this reference directly, while the anchor, orbit, reset
    // and undo rows go through the methods of edit.
    race::CustomCamera& c = edit.camera;
    std::vector<std::string> anchors(std::begin(kAnchorNames), std::end(kAnchorNames));
    add_choice(rows_, "Anchor", anchors, anchor_index(c.mount),
               [&edit](int index) { edit.change_mount(kAnchors[index]); });
    // A camera that is not seated gets the choice of turning here in place of the three position
    // sliders, so later rows sit two places lower in a seated list.
    if (!is_seated(c.mount)) {
        add_choice(rows_, "Rotate", {"Around the car", "In place"}, edit.orbit() ? 0 : 1,
                   [&edit](int index) { edit.set_orbit(index == 0); });
    } else {
        const Range forward = forward_range(c.mount);
        const Range lateral = lateral_range(c.mount);
        const Range height = height_range(c.mount);
        add_slider(rows_, "Fore/aft", c.z, forward.low, forward.high, kPositionStep, metres(c.z),
                   [&c](float v) { c.z = v; });
        add_slider(rows_, "Sideways", c.x, lateral.low, lateral.high, kPositionStep, metres(c.x),
                   [&c](float v) { c.x = v; });
        add_slider(rows_, "Height", c.y, height.low, height.high, kPositionStep, metres(c.y),
                   [&c](float v) { c.y = v; });
    }
    if (c.mount == Mount::follow) {
        add_slider(
            rows_, "Body roll", 0, 0, 1, 0.1f, "Level", [](float) {}, true);
        // Applies to the row just added, so it has to follow add_slider() directly. Keeping a
        // disabled row holds the place of the body roll slider for the other mounts.
        rows_.back().enabled = false;
    } else {
        add_slider(
            rows_, "Body roll", c.body_roll, 0, 1, 0.1f, percent(c.body_roll),
            [&c](float v) { c.body_roll = v; }, true);
    }
    add_slider(rows_, "Tilt", c.roll, -90, 90, 1, degrees_text(c.roll),
               [&c](float v) { c.roll = v; });
    add_slider(rows_, "Field of view", c.fov, 15, 100, 1, degrees_text(c.fov),
               [&c](float v) { c.fov = v; });
    add_choice(rows_, "Your car", {"Shown", "Hidden"}, c.car_hidden ? 1 : 0,
               [&c](int index) { c.car_hidden = index == 1; });
    add_choice(rows_, "HUD layout", {"Chase", "In-car"}, c.hud_incar ? 1 : 0,
               [&c](int index) { c.hud_incar = index == 1; });
    // Levels the camera and faces it straight ahead in yaw, but keeps its pitch.
    add_button(rows_, "Reset rotation", [&c] {
        c.yaw = 0;
        c.roll = 0;
    });
    add_button(rows_, "Reset", [&edit] { edit.apply_preset(); });
    add_button(rows_, "Undo changes", [&edit] { edit.undo_changes(); });
}

void CameraRows::build_mirror_rows(CameraEdit& edit) {
    race::CustomCamera& c = edit.camera;
    add_choice(rows_, "Mirror", {"Hidden", "Shown"}, c.mirror ? 1 : 0,
               [&c](int index) { c.mirror = index == 1; });
    // Shares its limits with camera_moves.h, and shows the usual size of 1 as 100%.
    add_slider(rows_, "Size", c.mirror_size, kMirrorSizeLow, kMirrorSizeHigh, 0.05f,
               percent(c.mirror_size), [&c](float v) { c.mirror_size = v; });
    // Changes the place and leaves the size, while the button after it does the opposite.
    add_button(rows_, "Usual place", [&c] {
        c.mirror_x = kUsualMirrorX;
        c.mirror_y = kUsualMirrorY;
    });
    add_button(rows_, "Usual size", [&c] { c.mirror_size = 1; });
}

}  // namespace trov::race_screen
