#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/camera/photo_camera.h"
#include "race/scene/course/clut_animations.h"
#include "race/scene/course/course_scene.h"
#include "race/screen/capture/photo/lens_focus.h"
#include "race/screen/capture/photo_race.h"
#include "race/screen/capture/sample_source.h"
#include "render/math/matrix.h"
#include "sim/view/vehicle_state.h"

struct SDL_Renderer;

namespace trov {
class Ui;
class TouchControls;
class MenuInput;
struct PadState;
}  // namespace trov

namespace trov::test {
struct PhotoStage;
}

namespace trov::race_screen {

/// What one frame of photo mode reads of the player.
struct PhotoControls {
    const PadState& pad;    ///< Player one's pad.
    const MenuInput& menu;  ///< The menus' presses.
    TouchControls* touch = nullptr;
    float canvas_height = 360;
    double dt = 0;
};

/// The toast of a save asked for before the photo is finished.
inline constexpr std::string_view kPhotoSavedWhenFinished =
    "The photo is saved when it is finished";

/// What a frame of photo mode asks of the screen.
struct PhotoStep {
    bool closed = false;              ///< Photo mode has ended; the pause menu is back.
    std::vector<std::string> toasts;  ///< In order; the last one stays up.
    /// A save that was asked for will not be made (the camera moved or photo mode closed), so
    /// the toast that promised it comes down.
    bool save_dropped = false;
    /// The application's hold on dynamic resolution, when it changes.
    std::optional<bool> hold_resolution;
};

/// Photo mode: the race frozen on one frame, a free camera flown through it, shutter, aperture,
/// frame and grid chosen, focus on what lies under the crosshair, and a still made of 64 samples
/// spread over the shutter (the last ticks of the race, from the cars' history) and the lens. It
/// owns the camera, the menu, the focus (a `LensFocus`), the follow rules and the course's
/// animation snapshot; `PhotoOverlay` draws what it shows. The screen hands it the race each time
/// and carries out its steps.
/// Main thread only.
class PhotoMode : public SampleSource {
public:
    static constexpr int kSamples = 64;

    bool open() const { return camera_.has_value(); }
    const race::PhotoCamera* camera() const { return camera_ ? &*camera_ : nullptr; }
    /// The camera has stood still for a second: samples accumulate.
    bool steady() const;

    /// Enters photo mode over the race as it is drawn now. `buttons` are player one's held ones.
    void begin(const CaptureRace& race, std::uint16_t buttons);
    /// Leaves it, dropping a save not yet made; `step` gets the release of the resolution hold.
    /// The caller then drops the 3D view's accumulation.
    void close(const CaptureRace& race, PhotoStep& step);
    /// One frame in place of the pause menu. `samples` are those accumulated in the 3D view.
    PhotoStep update(const CaptureRace& race, const PhotoControls& controls, int samples);

    // The race view's sample loop.
    SampleRequest request(const CaptureRace& race, int samples) override;
    void begin_sample(const CaptureRace& race, const race::PhotoSample& sample) override;
    void end_sample(const CaptureRace& race) override;
    std::optional<sim::VehicleState> opponent_state(const CaptureRace& race,
                                                    int opponent) const override;
    const render::Mat4& lens_matrix() const override { return lens_matrix_; }
    /// The picture should be written: asked for, and 64 samples are in.
    bool save_due(int samples) const { return save_requested_ && open() && samples > 63; }
    /// Writes the finished picture, read from the 3D view (null when it could not be), as a PNG
    /// file at `path`; the toast to show.
    std::string save(const std::vector<std::uint32_t>* pixels, int width, int height,
                     const std::string& path);

    /// "Roadside, 1/60 s, f/5.6 25 mm, 16:9" and what else is set.
    std::string status(float ratio) const;
    /// The same, added to the end of `text`.
    void append_status(float ratio, std::string& text) const;
    /// The six rows' values of the camera menu.
    std::vector<std::string> menu_values() const;
    /// The same, written over `values`, whose room is reused.
    void fill_menu_values(std::vector<std::string>& values) const;
    bool legend_shown(int samples) const;
    /// Where the photo frames the race view: its aspect and orientation.
    float frame_ratio() const;
    /// The focal length for a view of width over height `ratio` (none: the photo's frame).
    float focal_mm(float ratio) const;
    /// The heat haze's lenses stay on, as the replay camera had them.
    bool keeps_haze() const { return keeps_haze_; }

    // Read by the overlay and the tests.
    race::PhotoGrid grid() const { return grid_; }
    bool menu_open() const { return menu_open_; }
    int menu_row() const { return menu_row_; }
    bool save_requested() const { return save_requested_; }
    race::PhotoMode follow_mode() const { return follow_mode_; }
    int followed_car() const { return followed_car_; }
    const LensFocus& lens_focus() const { return focus_; }
    bool fast() const { return fast_; }
    bool sampling() const { return sampling_; }

    /// A hit of the crosshair's ray: how far, and which car (-1 the course).
    struct Hit {
        float distance = 0;
        int car = -1;
    };
    std::optional<Hit> hit(const CaptureRace& race) const;
    /// Focuses on what the crosshair finds; the toast to show.
    std::string focus_on_hit(const CaptureRace& race);
    float focus_distance(const CaptureRace& race) const;

private:
    friend struct trov::test::PhotoStage;

    // The settings, remembered from one use of photo mode to the next.
    race::PhotoAspect aspect_ = race::PhotoAspect::wide;
    race::PhotoGrid grid_ = race::PhotoGrid::off;
    race::PhotoOrientation orientation_ = race::PhotoOrientation::landscape;
    int aperture_ = 4;  ///< Into `race::kFStops`: f/5.6.
    bool legend_ = true;
    bool menu_open_ = false;
    int menu_row_ = 0;

    /// Room for the menu's values that each frame hands the touch controls.
    std::vector<std::string> values_room_;
    struct Animations {
        race::CourseScene::AnimationState course;
        std::vector<ClutPlayer> wet_road;
        std::vector<ClutPlayer> billboards;
    };

    static sim::VehicleState car_at(const CaptureRace& race, int car, float t);
    void place_start(const CaptureRace& race);
    void apply_view(const CaptureRace& race) const;
    int followed(const CaptureRace& race) const;
    sim::VehicleState followed_state(const CaptureRace& race) const;
    sim::VehicleState opponent_now(const CaptureRace& race, int opponent) const;
    void resolve_follow(const CaptureRace& race);
    race::PhotoShutter shutter(const CaptureRace& race) const;
    void animate(const CaptureRace& race, float seconds) const;
    void put_back_animations(const CaptureRace& race) const;
    /// Whether Triangle, let go, leaves: not after it was held to roll the camera.
    bool triangle_leaves(const PhotoControls& controls, std::uint16_t fresh, std::uint16_t before);
    /// Start shows the legend, L3 the fast move and Select (or its touch button) the menu.
    void take_switches(const PhotoControls& controls, std::uint16_t fresh, PhotoStep& step);
    /// A finished photo that has stood a while hides the menu, and a steady camera holds the
    /// resolution.
    void settle_menu(const PhotoControls& controls, int samples, PhotoStep& step);
    void step_rows(const CaptureRace& race, const PhotoControls& controls, PhotoStep& step);
    /// The frame's drag and pinch of the touch controls.
    struct Gesture {
        Vec2 pan;
        float pinch = 1;

        bool any() const { return pan.x != 0 || pan.y != 0 || pinch != 1; }
    };

    /// Takes the frame's gesture from the touch controls, which start the next one afresh.
    static Gesture take_gesture(const PhotoControls& controls);
    /// Aims by the gesture and flies by the sticks; whether the camera changed.
    bool move_camera(const CaptureRace& race, const PhotoControls& controls, const Gesture& gesture,
                     bool triangle);
    void hold_focus(const CaptureRace& race, const PhotoControls& controls, PhotoStep& step);

    std::optional<race::PhotoCamera> camera_;
    float photo_alpha_ = 0;
    sim::VehicleState frozen_player_state_;
    std::optional<float> sample_alpha_;
    bool save_requested_ = false;
    bool sampling_ = false;
    float sample_time_ = 0;
    std::uint16_t prev_buttons_ = 0;
    render::Mat4 lens_matrix_;
    bool fast_ = false;
    bool roll_latch_ = false;
    LensFocus focus_;
    double legend_idle_ = 0;
    race::PhotoMode follow_mode_ = race::PhotoMode::still;
    int followed_car_ = 0;
    std::optional<Animations> animations_;
    bool keeps_haze_ = false;
    bool resolution_held_ = false;
};

/// "trov-photo-" + the local time's `stamp` ("YYYYMMDD-hhmmss") + "-mmm.png", or "trov-photo.png"
/// without a stamp.
std::string photo_file_name(const std::string& stamp, int millisecond);

}  // namespace trov::race_screen
