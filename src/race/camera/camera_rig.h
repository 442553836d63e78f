#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "race/camera/custom_camera.h"
#include "race/camera/director/replay_director.h"
#include "race/camera/hood_camera_profile.h"
#include "race/camera/procedural_camera.h"
#include "render/math/matrix.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"

union SDL_Event;

namespace trov {
struct PadState;
}

namespace trov::race {

enum class CameraMode : std::uint8_t {
    chase,      ///< Behind the car on sprung heading and pitch.
    far_chase,  ///< Far behind and above.
    bumper,     ///< Fixed at the car's front mount, with an optional shake.
    roof,
    free_orbit,  ///< Around the car by pad, mouse and wheel.
    replay_tv,   ///< The replay director's shots, else trackside posts.
    custom,      ///< The selected custom camera.
};

/// "?" beyond the modes.
const char* camera_mode_name(CameraMode mode);

/// Where the in-car and chase views sit on a car that has no camera points of its own.
inline constexpr Vec3 kInCarMountFallback{0, -0.8f, 0};
inline constexpr Vec3 kChaseMountFallback{0, -1.5f, -6};

/// A trackside post that the replay camera falls back on.
struct TvCamera {
    Vec3 position;
    float distance = 0;  ///< Along the course.
    float zoom = 1;
};

/// The camera of a small car icon.
struct IconCamera {
    Vec3 eye;
    Vec3 target;
    float fov = 0;
    float distance_scale = 2.0f;
};

/// The race camera. The race screen owns one for each player and, every drawn frame, hands it the
/// followed car's interpolated state; it answers with an eye, a view, a vertical field of view and
/// a focus distance. All in host floats, on the main thread; nothing feeds back into the race.
class CameraRig {
public:
    float near = 0.1f;
    float far = 6000;
    /// The course's own reach for what the race view draws: items farther than it, scaled by
    /// their size, are left out. 0 or less: none, and the view's plain distance applies.
    float cull_distance = 0;
    CameraMode mode = CameraMode::bumper;
    Vec3 eye{0, 2, 5};
    render::Mat4 view;
    float fov = 0.8f;   ///< Vertical, radians.
    float focus = 100;  ///< Metres.

    bool look_back = false;        ///< Written by the race screen.
    float look_stick[2] = {0, 0};  ///< The look-around stick, -1..1; zero when it does not apply.
    bool shake_enabled = true;
    bool console_views = false;  ///< The button cycles only the console's own views.
    bool intro = false;          ///< The fly-in at the start of a race.
    float intro_progress = 0;    ///< 0 as the fly-in begins, 1 as it ends.
    std::optional<ZvrcRecord> intro_record;

    std::vector<TvCamera> tv_cameras;
    float course_length = 0;
    float course_distance = 0;  ///< The followed car's, written each frame.
    int lap = 0;
    int tv_camera = 0;
    ReplayDirector* director = nullptr;  ///< Not owned; may be null.
    int director_shot = -1;
    bool shot_flag = false;

    ProceduralCamera procedural;
    bool onboard_hides_car = false;
    bool onboard_latched = false;
    bool onboard = false;
    GroundProbe ground_query;
    /// The followed car's camera points for one frame; not owned.
    const std::vector<CarMount>* followed_mounts = nullptr;

    std::vector<CustomCamera> custom_cameras;  ///< The enabled ones.
    int custom_id = 0;
    HoodCameraProfile hood_profile;
    std::array<float, 6> body_box{};  ///< Min x, y, z and max x, y, z in the car's frame.
    bool body_box_valid = false;

    Vec3 velocity;  ///< Of the eye, for motion effects.

    void next_mode();
    void set_mode(CameraMode m);
    void set_view(CameraMode m, bool variant, int id);
    std::string_view view_name() const;
    bool bumper_variant() const { return bumper_variant_; }
    /// How far the look-around stick has turned the view, in radians.
    float look_angle() const { return look_angle_; }
    /// Which way the camera faces about the vertical, in radians; a snap turns it to the car's.
    float heading() const { return heading_; }

    void snap(const sim::VehicleState& car);
    void update(const sim::VehicleState& car, const sim::VehicleSetup& setup, const PadState& pad,
                double dt);
    void set_free_view(Vec3 eye, const render::Mat4& view, float fov, float focus);
    void clear_free_view();
    bool free_view() const { return free_view_; }
    void set_car_mounts(const std::vector<CarMount>& mounts);
    void set_replay_aim(Vec3 aim, const ReplayDirector::Pair* pair, const sim::VehicleState* state,
                        float car_length);
    bool handle_event(const SDL_Event& event);

    /// 0 the listener sits on the car, 1 behind it, 2 apart from it.
    int sound_kind() const;
    bool body_blocks_view() const;
    CustomCamera preset(CameraMode m, const sim::VehicleSetup& setup) const;
    render::Mat4 custom_seat(bool level, Vec3 offset) const;
    render::Mat4 projection(float aspect) const;
    float shake_random();
    CameraCar camera_car(const sim::VehicleState& car, const sim::VehicleSetup& setup) const;

    /// The bumper placement made beside a custom camera.
    Vec3 bumper_eye;
    render::Mat4 bumper_view;
    float bumper_fov = 0.8f;
    render::Mat4 custom_frame;  ///< Columns right, up, back of the custom camera's car frame.

private:
    struct VelocityKey {
        CameraMode mode = CameraMode::bumper;
        int custom_id = 0;
        int tv_camera = 0;
        int director_shot = -1;
        int procedural_shot = -1;
        bool intro = false;
        bool look_back = false;
        int cut_count = -1;
        bool operator==(const VelocityKey&) const = default;
    };

    /// What the placements share in one frame.
    struct Car {
        const sim::VehicleState* state;
        const sim::VehicleSetup* setup;
        Vec3 position;
        Vec3 forward;
        Vec3 up;
        float heading;
        float pitch;
        float centre_height;
    };

    void place(const sim::VehicleState& state, const sim::VehicleSetup& setup, const PadState& pad,
               double dt);
    Car car_of(const sim::VehicleState& state, const sim::VehicleSetup& setup) const;
    void smooth_far_chase(const Car& car, float dtc);
    void step_springs(const Car& car, double dt);
    void ease_look(float dtc);
    void step_shake(const sim::VehicleState& state, double dt);
    void clear_shake();
    void place_mount(const Car& car, Vec3 mount, bool bumper);
    void apply_shake();
    void place_far_chase(const Car& car);
    void place_roof(const Car& car);
    void place_free_orbit(const Car& car, const PadState& pad, float dtc);
    void place_intro(const Car& car);
    void place_replay(const Car& car, double dt);
    bool place_procedural(const Car& car, const ReplayDirector::Shot& shot, double dt);
    void place_trackside(const Car& car, Vec3 look_point);
    void place_custom(const Car& car);
    void chase_axes(Vec3& forward, Vec3& up, bool with_look) const;
    void look_from(Vec3 from, Vec3 target, Vec3 up, float view_fov);
    void go_to_custom_cameras();
    const CustomCamera* selected_custom() const;
    VelocityKey velocity_key() const;

    std::optional<Vec3> replay_aim_;
    std::optional<ReplayDirector::Pair> replay_pair_;
    std::optional<sim::VehicleState> replay_state_;
    float replay_car_length_ = 4.5f;
    const std::vector<CarMount>* frame_mounts_ = nullptr;

    Vec3 saved_eye_;
    render::Mat4 saved_view_;
    float saved_fov_ = 0.8f;
    float saved_focus_ = 100;
    bool free_view_ = false;

    bool snapped_ = false;
    float heading_ = 0;
    float height_ = 0;
    float spring_heading_ = 0;
    float spring_heading_rate_ = 0;
    float spring_heading_accel_ = 0;
    float spring_pitch_ = 0;
    float spring_pitch_rate_ = 0;
    double spring_clock_ = 0;
    std::array<Vec3, 2> mounts_{Vec3{0, -0.8f, 0}, Vec3{0, -1.5f, -6}};  ///< Bumper, chase.

    float look_angle_ = 0;
    bool bumper_variant_ = true;

    float shake_yaw_rate_ = 0;
    float shake_yaw_ = 0;
    float shake_yaw_kick_ = 0;
    float shake_pitch_rate_ = 0;
    float shake_pitch_ = 0;
    float shake_pitch_kick_ = 0;
    float shake_scale_ = 0.083333336f;
    std::uint32_t shake_seed_ = 0x87654321;
    double shake_clock_ = 0;

    float orbit_yaw_ = 0.6f;
    float orbit_pitch_ = 0.25f;
    float orbit_distance_ = 7.0f;
    bool orbit_dragging_ = false;

    int procedural_shot_ = -1;
    double procedural_clock_ = 0;

    bool body_blocks_ = false;

    Vec3 prev_eye_;
    VelocityKey velocity_key_;
    bool velocity_valid_ = false;
};

/// The up vector that follows `share` of the car's roll about `axis`.
Vec3 roll_share_up(Vec3 axis, Vec3 up, float share);
IconCamera car_icon_camera(float chassis_height_mm);

}  // namespace trov::race
