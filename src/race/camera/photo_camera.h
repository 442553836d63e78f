#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "race/camera/procedural_camera.h"
#include "render/math/matrix.h"
#include "sim/view/vehicle_state.h"

// What photo mode, video export and the super-sampled replay picture share: the free camera, the
// menus' vocabularies, the shutter and its samples, the lens, and the recent states of the cars.
// Positions in metres, angles in radians, sample times in ticks before the newest one. Main thread.
namespace trov::race {

enum class PhotoFollow : std::int32_t { roadside, fixed_to_car };
enum class PhotoMode : std::int32_t { still, panning, fixed_to_car };
enum class PhotoAspect : std::int32_t { wide, classic };
enum class PhotoOrientation : std::int32_t { landscape, portrait };
enum class PhotoGrid : std::int32_t { off, thirds, square_diagonals, golden_triangle };

inline constexpr std::array<int, 8> kShutterDenominators = {1000, 500, 250, 125, 60, 30, 15, 8};
inline constexpr std::array<float, 9> kFStops = {1.4f, 2, 2.8f, 4, 5.6f, 8, 11, 16, 22};

std::string_view photo_follow_name(PhotoFollow follow);
PhotoMode photo_follow_mode(PhotoFollow follow, bool has_subject);
std::string_view photo_aspect_name(PhotoAspect aspect);
float photo_aspect_ratio(PhotoAspect aspect);
std::string_view photo_orientation_name(PhotoOrientation orientation);
/// Width over height of the picture.
float photo_frame_ratio(PhotoAspect aspect, PhotoOrientation orientation);
std::string_view photo_grid_name(PhotoGrid grid);

/// A segment (x0, y0, x1, y1) of a composition guide, in picture fractions.
using GridLine = std::array<float, 4>;
std::vector<GridLine> photo_grid_lines(PhotoGrid grid, float ratio);

/// One frame of the camera's controls.
struct PhotoInput {
    float move_x = 0;  ///< Right.
    float move_y = 0;  ///< Forward.
    float look_x = 0;  ///< Turn right.
    float look_y = 0;  ///< Tilt up.
    float rise = 0;
    float zoom = 0;  ///< Positive narrows the view.
    float roll = 0;
    bool fast = false;
};

/// The camera that photo mode flies.
struct PhotoCamera {
    Vec3 position;
    Vec3 anchor;  ///< The camera stays within 200 m of it.
    float yaw = 0;
    float pitch = 0;
    float roll = 0;
    float zoom = 1;         ///< Of the field of view, 0.1..1.75.
    double still_time = 0;  ///< Seconds since the camera last changed.
    std::int32_t follow = 0;
    std::int32_t shutter = 0;  ///< Into kShutterDenominators.
    GroundProbe ground;        ///< Empty for no ground limit.

    void begin(Vec3 eye, const render::Mat4& view, float zoom, Vec3 anchor);
    bool update(const PhotoInput& input, double dt);
    /// Pointer and touch drags; `factor` divides the zoom.
    bool aim(float dyaw, float dpitch, float factor);
    void step_follow(int step);
    void step_shutter(int step);
    Vec3 forward() const;
    render::Mat4 view() const;
};

struct PhotoShutter {
    float open = 0;
    float close = 0;
};

struct PhotoSample {
    float time = 0;
    float jitter_x = 0;  ///< Sub-pixel, -0.5..0.5.
    float jitter_y = 0;
    float lens_u = 0;  ///< A point of the unit disc.
    float lens_v = 0;
};

PhotoShutter photo_shutter(float close, float exposure, float earliest);
/// Bit-reversed order for powers of two, so that a render that stops early still spans the shutter.
int photo_sample_in_time(int i, int n);
PhotoSample photo_sample(int i, int n, PhotoShutter shutter);

struct PhotoView {
    Vec3 eye;
    render::Mat4 view;
};

/// The camera at a sample's time, given the subject car's model matrix then and at the frame.
PhotoView photo_view(PhotoMode mode, Vec3 eye, const render::Mat4& view, const render::Mat4& ref,
                     const render::Mat4& now);
PhotoView photo_view_between(Vec3 eye_a, const render::Mat4& view_a, Vec3 eye_b,
                             const render::Mat4& view_b, float t);
/// Too far apart in place or direction to blend.
bool photo_camera_cut(Vec3 eye_a, const render::Mat4& view_a, Vec3 eye_b,
                      const render::Mat4& view_b);

float photo_focal_mm(float fov, float aspect);
float photo_aperture_radius(float focal_mm, float f_number);
float replay_dof_aperture_radius(float focal_mm, float f_number, float scale);

struct PhotoLens {
    Vec3 eye;
    render::Mat4 view;
    render::Mat4 skew;  ///< Brings the focus plane back to where the unshifted camera sees it.
};

PhotoLens photo_lens(Vec3 eye, const render::Mat4& view, float u, float v, float focus);

/// The cars' last twelve ticks: the player first, then each opponent.
class PhotoHistory {
public:
    static constexpr std::size_t kEntries = 12;

    void push(std::uint32_t tick, std::vector<sim::VehicleState> states);
    /// As `push`, handing back in `states` the storage of the entry it replaces, so that a
    /// caller that records every tick reuses it.
    void push_reusing(std::uint32_t tick, std::vector<sim::VehicleState>& states);
    /// Room in every entry for the states of `cars` cars, so that a caller that records every
    /// tick with `push_reusing` allocates nothing from its first tick on.
    void make_room(std::size_t cars);
    /// `time` in ticks before the newest; clamped to what is held.
    std::optional<sim::VehicleState> at(std::size_t car, float time) const;
    std::size_t count() const { return count_; }

private:
    struct Entry {
        std::uint32_t tick = 0;
        std::vector<sim::VehicleState> states;
    };
    const Entry& entry(std::size_t k) const { return entries_[(first_ + k) % kEntries]; }

    std::array<Entry, kEntries> entries_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

}  // namespace trov::race
